#pragma once
// The history of colours taken from the screen or copied: newest first, at most kCapacity, never
// the same colour twice in a row. Its file holds one "#RRGGBB" a line, newest first, as a person
// would write the colours down; this is its text, without any file system access.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace history {

constexpr std::size_t kCapacity = 50;
// Fifty entries take 400 bytes; a file many times that size is no history of ours.
constexpr std::size_t kMaxFileSize = 16 * 1024;

using Colors = std::vector<std::int32_t>; // colour values, newest first

// colors with color at the front, and the oldest dropped past kCapacity. Nothing changes when
// color is at the front already, or is no plain colour (negative, or above 0xFFFFFF).
void add(Colors& colors, std::int32_t color);

struct Reading
{
    Colors colors;
    std::size_t skipped = 0; // lines that are neither blank nor an entry
};

// nullopt when the bytes are not text as a whole (a NUL or another control character than tab,
// carriage return and line feed). Otherwise each line that is one "#RRGGBB" (either case, blanks
// around it allowed) is an entry, in the file's order; a line that repeats the entry before it
// and entries past kCapacity are dropped, and any other line that is not blank costs only itself.
std::optional<Reading> read(std::string_view text);

// "#RRGGBB\n" for each colour, in order.
std::string write(const Colors& colors);

} // namespace history
