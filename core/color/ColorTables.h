#pragma once
// The program's colour vocabulary: the browser colour names and the 224-cell grid palette.

#include <array>
#include <cstdint>

namespace modColor {

// A grid palette's shape in cells, as it is laid out in the palette area.
struct GridShape
{
    int columns;
    int rows;
    constexpr int cells() const { return columns * rows; }
};

constexpr int kNamedColorCount = 140;
constexpr GridShape kPcGrid { 16, 14 }; // 224 cells, each a colour of aGridColors
constexpr GridShape kNameGrid { 12, 12 }; // the named colours row by row; 4 cells stay empty

struct NamedColor
{
    const char* name;
    std::int32_t value; // colour value 0x00BBGGRR; -1 for entry 0
};

// Entry 0 is "[not in the list]" (-1); entries 1..140 are the names in list order.
extern const std::array<NamedColor, kNamedColorCount + 1> aNamedColors;

// Index of the first entry 1..140 whose value equals value, or 0 when none does.
int FindNamedColor(std::int32_t value);

// Indices 1..224 are the grid palette, column by column (index i is column (i-1)/14, row (i-1)%14);
// index 0 is unused.
extern const std::array<std::int32_t, kPcGrid.cells() + 1> aGridColors;

} // namespace modColor
