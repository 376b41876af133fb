#include "ColorSpace.h"
#include "GamutMap.h"
#include "ReadColor.h"
#include "modColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using modColor::RGB;

TEST(ReadColor, ReadsEveryNotation)
{
    struct Case
    {
        const char* text;
        std::int32_t expected;
        bool alphaDropped = false;
    };
    const Case cases[] = {
        // The code boxes' forms, as before.
        { "#FF8000", RGB(255, 128, 0) },
        { "255,128,0", RGB(255, 128, 0) },
        { "33023", RGB(255, 128, 0) },
        { "fuchia", RGB(255, 0, 255) }, // the name list's spelling
        // Hex of every length; the short forms repeat each digit.
        { "#f80", RGB(255, 136, 0) },
        { "#F808", RGB(255, 136, 0), true },
        { "#ff800080", RGB(255, 128, 0), true },
        { "#FF8000FF", RGB(255, 128, 0) },
        // rgb(): modern and legacy syntax, percentages, none, alpha, out-of-range clamped.
        { "rgb(255 128 0)", RGB(255, 128, 0) },
        { "rgb(255, 128, 0)", RGB(255, 128, 0) },
        { "RGBA(255,128,0,0.5)", RGB(255, 128, 0), true },
        { "rgb(100% 50% 0%)", RGB(255, 128, 0) },
        { "rgb(255 none 0 / 50%)", RGB(255, 0, 0), true },
        { "rgb(300 -20 0)", RGB(255, 0, 0) },
        { "rgb(+255 .5e2 0 / 1)", RGB(255, 50, 0) },
        { "rgb(255 0 0 / 120%)", RGB(255, 0, 0) },
        { "rgb(255 0 0 / none)", RGB(255, 0, 0), true },
        // hsl(), hwb() and every angle unit.
        { "hsl(30 100% 50%)", RGB(255, 128, 0) },
        { "hsl(30 100 50)", RGB(255, 128, 0) },
        { "hsla(30deg, 100%, 50%, 1)", RGB(255, 128, 0) },
        { "hsl(0.5turn 100% 50%)", RGB(0, 255, 255) },
        { "hsl(200grad 100% 50%)", RGB(0, 255, 255) },
        { "hsl(3.14159265rad 100% 50%)", RGB(0, 255, 255) },
        { "hsl(-180 100% 50%)", RGB(0, 255, 255) },
        { "hsl(540 100% 50%)", RGB(0, 255, 255) },
        { "hsl(none 0% 50%)", RGB(128, 128, 128) },
        { "hsl(120 100% 150%)", RGB(255, 255, 255) },
        { "hwb(120 0% 0%)", RGB(0, 255, 0) },
        { "hwb(0 60% 60%)", RGB(128, 128, 128) }, // whiteness + blackness above 100%: a grey
        // Lab, LCH, OKLab and OKLCH, with numbers and percentages.
        { "lab(54.29 80.8 69.89)", RGB(255, 0, 0) },
        { "lab(54.29% 64.64% 55.91%)", RGB(255, 0, 0) },
        { "lch(54.29 106.84 40.86)", RGB(255, 0, 0) },
        { "oklab(62.8% 0.22486 0.12585)", RGB(255, 0, 0) },
        { "oklch(0.628 0.25768 29.23)", RGB(255, 0, 0) },
        { "oklch(0.628 64.42% 29.23deg)", RGB(255, 0, 0) },
        { "lab(100 0 0)", RGB(255, 255, 255) },
        { "lab(-10 0 0)", 0 },
        { "oklch(0.5999 0 none)", RGB(128, 128, 128) },
        { "oklch(63.7% 0.237 25.331)", RGB(251, 44, 54) },
        // color() in every predefined space.
        { "color(srgb 1 0.502 0)", RGB(255, 128, 0) },
        { "color(srgb 100% 50% 0%)", RGB(255, 128, 0) },
        { "color(srgb-linear 1 0 0)", RGB(255, 0, 0) },
        { "color(display-p3 0.9175 0.2003 0.1386)", RGB(255, 0, 0) },
        { "color(a98-rgb 1 1 1)", RGB(255, 255, 255) },
        { "color(prophoto-rgb 1 1 1)", RGB(255, 255, 255) },
        { "color(rec2020 0 0 0)", 0 },
        { "color(xyz 0.9505 1 1.089)", RGB(255, 255, 255) },
        { "color(xyz-d65 0.4124 0.2126 0.0193)", RGB(255, 0, 0) },
        { "color(xyz-d50 0.9642 1 0.8251)", RGB(255, 255, 255) },
        // The designers' forms beyond the web's syntax.
        { "hsv(30.1 100% 100%)", RGB(255, 128, 0) },
        { "cmyk(0% 49.8% 100% 0%)", RGB(255, 128, 0) },
        { "cmyk(0%, 50%, 100%, 0%)", RGB(255, 128, 0) },
        { "device-cmyk(0 0 0 1)", 0 },
        // Names in any case; transparent is black without alpha.
        { "RebeccaPurple", RGB(102, 51, 153) },
        { "fuchsia", RGB(255, 0, 255) },
        { "grey", RGB(128, 128, 128) },
        { "transparent", 0, true },
        // Whitespace and comments wherever the syntax allows them.
        { "  rgb( 255/*red*/ 0 0 )\n", RGB(255, 0, 0) },
        { "\trgb(\f255\r\n0 0/1)", RGB(255, 0, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const notation::ColorReading reading = notation::readColor(c.text);
        EXPECT_EQ(reading.problem, "");
        EXPECT_EQ(reading.value, c.expected);
        EXPECT_EQ(reading.alphaDropped, c.alphaDropped);
        EXPECT_FALSE(reading.mapped);
    }
}

TEST(ReadColor, RefusesWithWhereAndWhy)
{
    struct Case
    {
        const char* text;
        std::size_t at;
        const char* problemHas;
    };
    const Case cases[] = {
        { "", 0, "no colour" },
        { "   ", 3, "no colour" },
        // Not one fixed colour.
        { "currentColor", 0, "currentcolor" },
        { "Canvas", 0, "system colour" },
        { "var(--brand)", 0, "var()" },
        { "color-mix(in srgb, red, blue)", 0, "color-mix()" },
        { "rgb(calc(255) 0 0)", 4, "calc()" },
        { "rgb(from red r g b)", 4, "relative" },
        { "color(from red srgb r g b)", 6, "relative" },
        // Broken syntax, pointing at the part.
        { "rgb(1, 2 3)", 9, "\",\"" },
        { "rgb(255 0 0", 11, "\")\" is missing" },
        { "rgb(255 0 0 0)", 12, "too many values" },
        { "rgb(255, 0, none)", 12, "expected a number" },
        { "rgb(10%, 0, 0)", 0, "three numbers or three percentages" },
        { "hsl(30, 100, 50)", 0, "in percent" },
        { "lab(50, 20, 30)", 6, "comma" },
        { "hsl(30% 100% 50%)", 4, "hue" },
        { "hsl(30px 100% 50%)", 4, "angle unit" },
        { "rgb(255deg 0 0)", 4, "unit" },
        { "#12345", 0, "3, 4, 6 or 8 digits" },
        { "#ggg", 1, "not a hex digit" },
        { "rgb(255 0 0) red", 13, "after the colour" },
        { "notacolour", 0, "not a colour name" },
        { "foo(1 2 3)", 0, "not a colour function" },
        { "color(cmyk 1 2 3)", 6, "colour space" },
        { "rgb(1e999 0 0)", 4, "too large" },
        { "color(srgb 1e300 0 0)", 0, "out of range" },
        { "rgb(255 0 0) /* open", 13, "never closed" },
        { "rgb(\\66 0 0)", 4, "unexpected character" },
        { "rgb(255 0 0 /)", 13, "missing" },
        { "rgb(1 2 3 4 5 6 7 8 9 10 11 12 13 14)", 37, "too long to be one colour" },
        // The code boxes' forms keep their own limits.
        { "256,0,0", 0, "r,g,b" },
        { "16777216", 0, "decimal" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const notation::ColorReading reading = notation::readColor(c.text);
        EXPECT_EQ(reading.value, std::nullopt);
        EXPECT_EQ(reading.at, c.at);
        EXPECT_NE(reading.problem.find(c.problemHas), std::string::npos) << reading.problem;
    }
}

// rec2020 is display-referred: gamma 2.4 both ways, mirrored for negative channels. A grey is
// the same linear light in every D65 RGB space, so sRGB-linear shows the curve alone. The
// colours were worked out with another implementation of the current definition; the camera
// curve that rec2020 once had gives the colour in the comment.
TEST(ReadColor, Rec2020HasGamma24)
{
    using notation::Space;
    struct Grey
    {
        double encoded;
        double linear;
    };
    const Grey greys[] = {
        { 0, 0 },
        { 0.018, 6.496119602234375e-05 }, // within the camera curve's linear toe
        { 0.5, 0.18946457081379978 },
        { 1, 1 },
        { -0.5, -0.18946457081379978 },
        { 1.5, 2.6461778006805154 },
    };
    for (const Grey& g : greys) {
        SCOPED_TRACE(g.encoded);
        const notation::Coords linear = notation::convert(
            Space::Rec2020, Space::SrgbLinear, { g.encoded, g.encoded, g.encoded });
        const notation::Coords encoded = notation::convert(
            Space::SrgbLinear, Space::Rec2020, { g.linear, g.linear, g.linear });
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(linear[k], g.linear, 1e-9);
            EXPECT_NEAR(encoded[k], g.encoded, 1e-9);
        }
    }

    struct Case
    {
        const char* text;
        std::int32_t expected;
        bool mapped = false;
    };
    const Case cases[] = {
        { "color(rec2020 0.5 0.2 0.1)", RGB(149, 1, 0), true }, // #A93121
        { "color(rec2020 0.5 0.5 0.5)", RGB(120, 120, 120) }, // #8B8B8B
        { "color(rec2020 0.7 0.6 0.5)", RGB(191, 144, 116) }, // #C9A088
        { "color(rec2020 0.3 0.4 0.6)", RGB(17, 96, 152) }, // #3D76A8
        { "color(rec2020 50% 40% 30%)", RGB(136, 90, 62) }, // #9A7057
        { "color(rec2020 0.02 0.02 0.02)", 0 }, // #0E0E0E
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const notation::ColorReading reading = notation::readColor(c.text);
        EXPECT_EQ(reading.value, c.expected);
        EXPECT_EQ(reading.mapped, c.mapped);
    }
}

// Colours outside sRGB keep their OKLCH lightness and hue; only chroma gives way, and the user
// is told.
TEST(GamutMap, ReducesChromaKeepingLightnessAndHue)
{
    using notation::Space;
    struct Case
    {
        Space space;
        notation::Coords coords;
    };
    const Case cases[] = {
        { Space::Oklch, { 0.7, 0.4, 150 } },
        { Space::DisplayP3, { 0, 1, 0 } },
        { Space::Rec2020, { 0, 1, 0 } },
        { Space::Lab, { 50, 120, -120 } },
        { Space::Oklch, { 0.9, 0.3, 60 } },
        { Space::Oklch, { 0.2, 0.3, 300 } },
    };
    for (const Case& c : cases) {
        const notation::Coords origin = notation::convert(c.space, Space::Oklch, c.coords);
        SCOPED_TRACE(testing::Message() << origin[0] << " " << origin[1] << " " << origin[2]);
        const notation::GamutMapped fitted = notation::mapToSrgb(c.space, c.coords);
        EXPECT_TRUE(fitted.mapped);
        EXPECT_TRUE(notation::inSrgbGamut(fitted.srgb));
        const notation::Coords result = notation::convert(Space::Srgb, Space::Oklch, fitted.srgb);
        EXPECT_LT(result[1], origin[1]);
        // Within a just noticeable difference of the original's lightness and hue at the
        // chroma it kept.
        const notation::Coords target { origin[0], result[1], origin[2] };
        EXPECT_LE(notation::deltaEOK(notation::convert(Space::Oklch, Space::Oklab, target),
                      notation::convert(Space::Oklch, Space::Oklab, result)),
            0.02);
    }
}

TEST(GamutMap, LeavesSrgbAloneAndEndsAtWhiteAndBlack)
{
    using notation::Space;
    const notation::GamutMapped inside = notation::mapToSrgb(Space::Srgb, { 0.2, 0.4, 0.6 });
    EXPECT_FALSE(inside.mapped);
    EXPECT_DOUBLE_EQ(inside.srgb[1], 0.4);
    // Half an 8-bit step outside is a rounding, not a mapping.
    const notation::GamutMapped rounding = notation::mapToSrgb(Space::Srgb, { 1.001, 0, -0.001 });
    EXPECT_FALSE(rounding.mapped);
    EXPECT_EQ(notation::colorValueOf(rounding.srgb), RGB(255, 0, 0));
    const notation::GamutMapped light = notation::mapToSrgb(Space::Oklch, { 1.2, 0.3, 100 });
    EXPECT_TRUE(light.mapped);
    EXPECT_EQ(notation::colorValueOf(light.srgb), 0xFFFFFF);
    const notation::GamutMapped dark = notation::mapToSrgb(Space::Lab, { -5, 40, 0 });
    EXPECT_EQ(notation::colorValueOf(dark.srgb), 0);
    EXPECT_TRUE(notation::readColor("oklch(70% 0.4 150)").mapped);
    EXPECT_TRUE(notation::readColor("color(display-p3 0 1 0)").mapped);
}

} // namespace

namespace {

// Each space's way there and back is the identity: a wrong figure in one of a pair of matrices,
// or a transfer curve that does not undo its inverse, shows here. Values outside 0..1 go through
// the extended curves too. OKLab's published matrices have ten digits and are inverses of each
// other only to about 1e-7.
TEST(ColorSpace, EverySpaceConvertsThereAndBack)
{
    using notation::Space;
    const Space spaces[] = { Space::Srgb, Space::SrgbLinear, Space::DisplayP3, Space::A98Rgb,
        Space::ProphotoRgb, Space::Rec2020, Space::XyzD50, Space::XyzD65, Space::Lab, Space::Lch,
        Space::Oklab, Space::Oklch, Space::Hsl, Space::Hwb, Space::Hsv };
    const notation::Coords colours[] = { { 0.2, 0.4, 0.6 }, { 1, 0.5, 0 }, { 0.9, 0.1, 0.8 },
        { 0.01, 0.02, 0.03 }, { 1, 1, 1 }, { 0.5, 0.5, 0.5 }, { 1.2, -0.1, 0.3 } };
    for (const Space space : spaces) {
        for (const notation::Coords& srgb : colours) {
            const bool cylinder = space == Space::Hsl || space == Space::Hwb || space == Space::Hsv;
            if (cylinder && !notation::inSrgbGamut(srgb))
                continue; // the cylinders hold sRGB only
            const notation::Coords there = notation::convert(Space::Srgb, space, srgb);
            const notation::Coords back = notation::convert(space, Space::Srgb, there);
            const double tolerance = space == Space::Oklab || space == Space::Oklch ? 1e-6 : 1e-9;
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(back[k], srgb[k], tolerance) << static_cast<int>(space) << " " << k;
        }
    }
    // White is white in every space's own terms.
    const auto white = [](Space space) {
        return notation::convert(Space::Srgb, space, { 1, 1, 1 });
    };
    EXPECT_NEAR(white(Space::Lab)[0], 100, 1e-6);
    EXPECT_NEAR(white(Space::Lab)[1], 0, 1e-3);
    EXPECT_NEAR(white(Space::Oklab)[0], 1, 1e-6);
    EXPECT_NEAR(white(Space::XyzD65)[1], 1, 1e-12);
    EXPECT_NEAR(white(Space::XyzD50)[0], 0.3457 / 0.3585, 1e-4);
    for (const Space rgb : { Space::DisplayP3, Space::A98Rgb, Space::ProphotoRgb, Space::Rec2020 })
        for (const double c : white(rgb))
            EXPECT_NEAR(c, 1, 1e-6) << static_cast<int>(rgb);
}

} // namespace
