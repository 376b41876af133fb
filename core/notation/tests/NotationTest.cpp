#include "Notation.h"
#include "ReadColor.h"
#include "modColor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using modColor::RGB;
using notation::Notation;

TEST(Notation, WritesPublishedValues)
{
    struct Case
    {
        std::int32_t color;
        Notation notation;
        const char* text;
    };
    const Case cases[] = {
        // The program's own codes stay as they were.
        { RGB(255, 128, 0), Notation::Hex, "#FF8000" },
        { RGB(255, 128, 0), Notation::Rgb, "255,128,0" },
        { RGB(255, 128, 0), Notation::Long, "33023" },
        { RGB(0, 255, 255), Notation::Name, "aqua" }, // the list's first match, never "cyan"
        { RGB(255, 0, 255), Notation::Name, "fuchia" }, // the list's own spelling
        { RGB(1, 2, 3), Notation::Name, "" },
        // sRGB primaries, as the web's colour definitions and their examples give them.
        { RGB(255, 0, 0), Notation::CssRgb, "rgb(255 0 0)" },
        { RGB(255, 0, 0), Notation::Hsl, "hsl(0 100% 50%)" },
        { RGB(255, 0, 0), Notation::Hwb, "hwb(0 0% 0%)" },
        { RGB(255, 0, 0), Notation::Hsv, "hsv(0 100% 100%)" },
        { RGB(255, 0, 0), Notation::Cmyk, "cmyk(0% 100% 100% 0%)" },
        { RGB(255, 0, 0), Notation::Lab, "lab(54.29 80.8 69.89)" },
        { RGB(255, 0, 0), Notation::Lch, "lch(54.29 106.84 40.86)" },
        { RGB(255, 0, 0), Notation::Oklab, "oklab(0.628 0.22486 0.12585)" },
        { RGB(255, 0, 0), Notation::Oklch, "oklch(0.628 0.25768 29.23)" },
        { RGB(255, 0, 0), Notation::P3, "color(display-p3 0.9175 0.2003 0.1386)" },
        { RGB(255, 0, 0), Notation::Srgb, "color(srgb 1 0 0)" },
        { RGB(0, 255, 0), Notation::P3, "color(display-p3 0.4584 0.9853 0.2983)" },
        { RGB(0, 255, 0), Notation::Lab, "lab(87.82 -79.27 80.99)" },
        { RGB(0, 0, 255), Notation::Oklch, "oklch(0.452 0.31321 264.05)" },
        { RGB(0, 0, 255), Notation::Lch, "lch(29.57 131.2 301.36)" },
        { RGB(0, 0, 255), Notation::Hsl, "hsl(240 100% 50%)" },
        { RGB(255, 128, 0), Notation::Hsl, "hsl(30.1 100% 50%)" },
        { RGB(255, 128, 0), Notation::Srgb, "color(srgb 1 0.502 0)" },
        // White, black and a grey: no hue ("none" where CSS has it), a and b exactly 0, no -0.
        { 0xFFFFFF, Notation::Hsl, "hsl(none 0% 100%)" },
        { 0xFFFFFF, Notation::Hwb, "hwb(none 100% 0%)" },
        { 0xFFFFFF, Notation::Hsv, "hsv(0 0% 100%)" },
        { 0xFFFFFF, Notation::Lab, "lab(100 0 0)" },
        { 0xFFFFFF, Notation::Lch, "lch(100 0 none)" },
        { 0xFFFFFF, Notation::Oklab, "oklab(1 0 0)" },
        { 0xFFFFFF, Notation::Oklch, "oklch(1 0 none)" },
        { 0xFFFFFF, Notation::P3, "color(display-p3 1 1 1)" },
        { 0xFFFFFF, Notation::Cmyk, "cmyk(0% 0% 0% 0%)" },
        { 0, Notation::Hsl, "hsl(none 0% 0%)" },
        { 0, Notation::Hwb, "hwb(none 0% 100%)" },
        { 0, Notation::Lch, "lch(0 0 none)" },
        { 0, Notation::Oklch, "oklch(0 0 none)" },
        { 0, Notation::Cmyk, "cmyk(0% 0% 0% 100%)" },
        { RGB(128, 128, 128), Notation::Hsl, "hsl(none 0% 50.2%)" },
        { RGB(128, 128, 128), Notation::Lab, "lab(53.59 0 0)" },
        { RGB(128, 128, 128), Notation::Oklch, "oklch(0.5999 0 none)" },
        // Just below a full turn: the hue stays under 360.
        { RGB(255, 0, 1), Notation::Hsl, "hsl(359.8 100% 50%)" },
        // A colour the top byte of which is set is written from its low three bytes.
        { static_cast<std::int32_t>(0x7F0000FF), Notation::CssRgb, "rgb(255 0 0)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(notation::nameOf(c.notation)));
        EXPECT_EQ(notation::write(c.notation, c.color), c.text);
    }
}

TEST(Notation, NamesAreTheCommandLines)
{
    const char* const names[] = { "hex", "rgb", "long", "name", "css-rgb", "hsl", "hwb", "hsv",
        "cmyk", "lab", "lch", "oklab", "oklch", "p3", "srgb" };
    ASSERT_EQ(std::size(names), notation::kAllNotations.size());
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(notation::nameOf(notation::kAllNotations[i]), names[i]);
        EXPECT_EQ(notation::notationNamed(names[i]), notation::kAllNotations[i]);
    }
    EXPECT_EQ(notation::notationNamed("HEX"), std::nullopt);
    EXPECT_EQ(notation::notationNamed("gpl"), std::nullopt);
    EXPECT_EQ(notation::notationNamed(""), std::nullopt);
}

// Each row's example is what its writer prints, and a CSS row's text reads back through the
// reader by its function's name.
TEST(Notation, RowsWriteTheirExample)
{
    const std::int32_t orange = RGB(255, 128, 0);
    for (const notation::NotationRow& row : notation::kNotations) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(notation::write(row.notation, orange), row.example);
        if (row.css) {
            EXPECT_EQ(notation::readColor(row.example).value, orange);
            if (!row.function.empty()) {
                EXPECT_NE(row.example.find(row.function), std::string_view::npos);
            }
        }
    }
    EXPECT_EQ(notation::rowOfFunction("display-p3"), &notation::rowOf(Notation::P3));
    EXPECT_EQ(notation::rowOfFunction("rgba"), nullptr);
}

} // namespace
