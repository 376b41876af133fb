/*
 * Checks the two colour tables against known entries: the order and range of the named colours,
 * and which name FindNamedColor picks when names share a value. It also checks where grid cells
 * sit, and that the grid holds each web-safe colour once plus extra whites.
 */
#include "ColorTables.h"
#include "modColor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

using modColor::aGridColors;
using modColor::aNamedColors;

// Turns a web-order 0xRRGGBB literal into a colour value, which keeps red in the low byte:
// Web(0x6495ED) is RGB(0x64, 0x95, 0xED).
constexpr std::int32_t Web(std::uint32_t rrggbb)
{
    return modColor::RGB(static_cast<int>(rrggbb >> 16), static_cast<int>((rrggbb >> 8) & 0xFF),
        static_cast<int>(rrggbb & 0xFF));
}

TEST(NamedColors, EntryZeroIsNoColourAndTheNamesAreInOrder)
{
    EXPECT_STREQ(aNamedColors[0].name, "[not in the list]");
    EXPECT_EQ(aNamedColors[0].value, -1);
    EXPECT_STREQ(aNamedColors[1].name, "aliceblue");
    EXPECT_STREQ(aNamedColors[140].name, "yellowgreen");
    for (std::size_t i = 1; i < aNamedColors.size(); ++i) {
        ASSERT_NE(aNamedColors[i].name, nullptr) << i;
        EXPECT_GE(aNamedColors[i].value, 0) << aNamedColors[i].name;
        EXPECT_LE(aNamedColors[i].value, 0xFFFFFF) << aNamedColors[i].name;
        if (i > 1) {
            // Names must be strictly ascending by strcmp, so no name appears twice.
            EXPECT_LT(std::strcmp(aNamedColors[i - 1].name, aNamedColors[i].name), 0)
                << aNamedColors[i].name;
        }
    }
}

TEST(NamedColors, FindNamedColorTakesTheFirstMatch)
{
    // 0x8FBC8F differs from darkseagreen only in blue, so a value that is almost equal must not
    // match.
    const std::pair<std::uint32_t, const char*> cases[] = {
        { 0x00FFFF, "aqua" }, // not "cyan"
        { 0xFF00FF, "fuchia" }, // not "magenta"
        { 0x8FBC8B, "darkseagreen" },
        { 0x6495ED, "cornflower" },
        { 0xD3D3D3, "lightgrey" },
        { 0xA9A9A9, "darkgray" },
        { 0xF0F8FF, "aliceblue" },
        { 0x9ACD32, "yellowgreen" },
        { 0x000000, "black" },
        { 0xFFFFFF, "white" },
        { 0x8FBC8F, nullptr },
    };
    for (const auto& [rrggbb, name] : cases) {
        SCOPED_TRACE(name ? name : "none");
        const int index = modColor::FindNamedColor(Web(rrggbb));
        if (name) {
            ASSERT_GT(index, 0);
            EXPECT_STREQ(aNamedColors[static_cast<std::size_t>(index)].name, name);
        } else {
            EXPECT_EQ(index, 0);
        }
    }
    EXPECT_EQ(modColor::FindNamedColor(Web(0x00FFFF)), 3);
    EXPECT_EQ(modColor::FindNamedColor(-1), 0);
}

TEST(GridColors, CellsSitColumnByColumn)
{
    struct Cell
    {
        int row;
        int column;
        std::uint32_t rrggbb;
    };
    const Cell cells[] = {
        { 0, 0, 0xFFFFFF },
        { 0, 1, 0xFFFFCC },
        { 1, 0, 0xCC6600 },
        { 0, 15, 0xCC9966 },
        { 1, 12, 0xFF0000 },
        { 6, 15, 0x0000FF },
        { 7, 9, 0x99CCFF },
        { 11, 1, 0x00FF00 },
        { 12, 10, 0xCCCC99 },
        { 13, 0, 0x999933 },
        { 13, 7, 0x000000 },
        { 13, 15, 0xFFFFFF },
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE("row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column));
        // Cells go column by column, 14 rows each: row 13, column 15 is 1 + 15 * 14 + 13 = 224,
        // the last cell.
        const auto index = static_cast<std::size_t>(1 + cell.column * 14 + cell.row);
        EXPECT_EQ(aGridColors[index], Web(cell.rrggbb));
    }
}

TEST(GridColors, HoldEachWebSafeColourOncePlusWhites)
{
    std::map<std::int32_t, int> count;
    for (std::size_t i = 1; i < aGridColors.size(); ++i)
        ++count[aGridColors[i]];

    // Six levels give 6 * 6 * 6 = 216 colours. With white counted nine times, the grid's 224 cells
    // are 216 + 8.
    const int levels[] = { 0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF };
    for (const int red : levels) {
        for (const int green : levels) {
            for (const int blue : levels) {
                const std::int32_t value = modColor::RGB(red, green, blue);
                EXPECT_EQ(count[value], value == 0xFFFFFF ? 9 : 1) << std::hex << value;
            }
        }
    }
    // The loop above has already put every web-safe colour in the map, so a size above 216 means
    // some grid cell holds another colour.
    EXPECT_EQ(count.size(), 216u);

    for (const std::size_t index : { 1, 126, 140, 154, 168, 182, 196, 210, 224 })
        EXPECT_EQ(aGridColors[index], 0xFFFFFF) << index;
}

} // namespace
