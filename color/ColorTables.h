#pragma once
// The program's colour vocabulary: the browser colour names and the 224-cell grid palette.

#include <array>
#include <cstdint>

namespace modColor {

struct NamedColor
{
    const char* name;
    std::int32_t value; // colour value 0x00BBGGRR; -1 for entry 0
};

// Entry 0 is "[not in the list]" (-1); entries 1..140 are the names in list order.
extern const std::array<NamedColor, 141> aNamedColors;

// Index of the first entry 1..140 whose value equals value, or 0 when none does.
int FindNamedColor(std::int32_t value);

// Indices 1..224 are the grid palette, column by column (index i is column (i-1)/14, row (i-1)%14);
// index 0 is unused.
extern const std::array<std::int32_t, 225> aGridColors;

} // namespace modColor
