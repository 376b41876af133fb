#pragma once
// The colour slots as the command line reads and writes them: the same store as the window's,
// with what the window shows for an entry that cannot be read.

#include <QString>

#include <array>
#include <cstdint>

namespace slotaccess {

constexpr std::size_t kCount = 11;
using Colors = std::array<std::int32_t, kCount>;

// Each slot's colour 0..0xFFFFFF; white for a slot never stored or one that cannot be read.
Colors read();

// Writes all eleven; false with error set when the store cannot be written.
bool write(const Colors& colors, QString& error);

} // namespace slotaccess
