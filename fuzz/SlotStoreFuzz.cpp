// The slot store's reader on any bytes, as a settings file may hold them. Whatever it accepts,
// the text a save makes from it must read back as the slots just saved, and saving that text
// again must change nothing.

#include "SlotFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(slotstore::kMaxFileSize))
        return 0; // never read: the store refuses such a file before parsing it
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<slotstore::SlotFile> file = slotstore::parseSlotFile(bytes);
    if (!file)
        return 0;

    slotstore::Colors colors = slotstore::readColors(*file);
    // Some slots changed as a store click changes them, including the extremes of the range.
    colors[0] = INT32_MIN;
    colors[10] = INT32_MAX;
    colors[5] = -2147483643;

    const QByteArray saved = slotstore::renderWithColors(*file, colors);
    const std::optional<slotstore::SlotFile> reread = slotstore::parseSlotFile(saved);
    Require(reread.has_value());
    Require(reread->encoding == file->encoding);
    Require(slotstore::readColors(*reread) == colors);
    Require(slotstore::renderWithColors(*reread, colors) == saved);
    return 0;
}
