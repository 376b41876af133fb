// The history file's reader on any bytes. Whatever it accepts is a history by its rules (capped,
// no colour twice in a row, only plain colours), its text reads back as the same history with
// nothing skipped, and adding a colour to it keeps those rules.

#include "ColorHistory.h"
#include "modColor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void RequireHistory(const history::Colors& colors)
{
    Require(colors.size() <= history::kCapacity);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        Require(modColor::IsColorValue(colors[i]));
        Require(i == 0 || colors[i] != colors[i - 1]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > history::kMaxFileSize)
        return 0; // never read: the store refuses such a file before parsing it
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<history::Reading> reading = history::read(text);
    if (!reading)
        return 0;
    RequireHistory(reading->colors);

    const std::optional<history::Reading> reread = history::read(history::write(reading->colors));
    Require(reread.has_value() && reread->skipped == 0 && reread->colors == reading->colors);

    history::Colors added = reading->colors;
    const std::int32_t color = size >= 3 ? modColor::RGB(data[0], data[1], data[2]) : 0;
    history::add(added, color);
    RequireHistory(added);
    Require(added.front() == color);
    return 0;
}
