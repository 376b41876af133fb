/*
 * Tests the palette reader and writer against fixed texts: each format's output reads back to the
 * same colours, the exact bytes written for two colours, files as other programs write them, and
 * malformed files. Every malformed case must give no colours, the expected line (0 for a problem
 * of the whole file) and a problem sentence that starts with the expected words. The last test
 * checks that a suffix picks a format in any case, while a command-line name must be lower case.
 */
#include "PaletteFile.h"
#include "modColor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using modColor::RGB;
using palettefile::Format;

// Eleven colours, the limit each reading here passes, with black and white at both ends of the
// channels and 1 2 3 and 254 1 128, so a swapped or dropped channel would show.
const std::vector<std::int32_t> kSlots { RGB(255, 128, 0), 0, 0xFFFFFF, RGB(1, 2, 3),
    RGB(0x8F, 0xBC, 0x8B), RGB(10, 0, 171), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
    RGB(119, 119, 119), RGB(254, 1, 128) };

TEST(PaletteFile, EachFormatReadsBackWhatItWrote)
{
    for (const Format format : { Format::Hex, Format::Gimp, Format::Css }) {
        SCOPED_TRACE(palettefile::SuffixOf(format));
        const std::string text = palettefile::WritePalette(kSlots, format);
        // A limit of 11 equals the size of kSlots, so the round trip also checks that exactly the
        // most colours allowed are accepted.
        const palettefile::Reading reading = palettefile::ReadPalette(text, 11);
        EXPECT_EQ(reading.problem, "");
        EXPECT_EQ(reading.colors, kSlots);
    }
}

TEST(PaletteFile, WritesTheFormatsOtherProgramsRead)
{
    const std::vector<std::int32_t> two { RGB(255, 128, 0), RGB(0, 10, 200) };
    // Hex is upper case with a hash; in the GIMP text each channel is right-aligned to three
    // characters, so 0 is written as two spaces and 0.
    EXPECT_EQ(palettefile::WritePalette(two, Format::Hex), "#FF8000\n#000AC8\n");
    EXPECT_EQ(palettefile::WritePalette(two, Format::Gimp),
        "GIMP Palette\nName: Colvane slots\nColumns: 2\n#\n"
        "255 128   0\tSlot 1\n  0  10 200\tSlot 2\n");
    EXPECT_EQ(palettefile::WritePalette(two, Format::Css),
        ":root {\n  --slot-1: #FF8000;\n  --slot-2: #000AC8;\n}\n");
}

TEST(PaletteFile, ReadsWhatOtherProgramsWrite)
{
    struct Case
    {
        const char* what;
        const char* text;
        std::vector<std::int32_t> colors;
    };
    // Each expected list holds the colours in file order; names, comments, blank lines and the
    // GIMP header give none.
    const Case cases[] = {
        { "GIMP palette with comments, Windows line ends and unnamed entries",
            "GIMP Palette\r\nName: Web\r\nColumns: 4\r\n# a comment\r\n\r\n255 0 0 Red\r\n"
            "0\t255\t0\r\n  0   0 255\tdeep blue sky\r\n",
            { RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255) } },
        { "hex list of bare codes with a byte order mark",
            "\xEF\xBB\xBF"
            "ff8000\n\n#00ff00\n",
            { RGB(255, 128, 0), RGB(0, 255, 0) } },
        { "CSS with comments, rgb() and a name, on one line",
            "/* brand */ :root{--a:#FF0000;--b: rgb(0, 255, 0) ; /* x */ --c: Navy}\n",
            { RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 128) } },
        { "CSS as frameworks write their palettes: oklch(), hsl(), short hex, modern rgb()",
            ":root {\n  --red-500: oklch(63.7% 0.237 25.331);\n  --sky: hsl(210 40% 50%);\n"
            "  --x: #f80;\n  --y: rgb(0 255 0 / 50%);\n  --z: rebeccapurple;\n}\n",
            { RGB(251, 44, 54), RGB(77, 128, 179), RGB(255, 136, 0), RGB(0, 255, 0),
                RGB(102, 51, 153) } },
        { "eleven colours, the most the slots hold",
            "#000001\n#000002\n#000003\n#000004\n"
            "#000005\n#000006\n#000007\n#000008\n#000009\n#00000A\n#00000B\n",
            { RGB(0, 0, 1), RGB(0, 0, 2), RGB(0, 0, 3), RGB(0, 0, 4), RGB(0, 0, 5), RGB(0, 0, 6),
                RGB(0, 0, 7), RGB(0, 0, 8), RGB(0, 0, 9), RGB(0, 0, 10), RGB(0, 0, 11) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const palettefile::Reading reading = palettefile::ReadPalette(c.text, 11);
        EXPECT_EQ(reading.problem, "");
        EXPECT_EQ(reading.colors, c.colors);
    }
}

TEST(PaletteFile, MalformedFilesGiveNoColourAndTheLineAtFault)
{
    struct Case
    {
        const char* what;
        std::string text;
        int line;
        const char* problem; // the start of it
    };
    const Case cases[] = {
        { "empty", "", 0, "the file holds no colour" },
        { "blank lines only", "\n  \n\r\n", 0, "the file holds no colour" },
        { "GIMP header only", "GIMP Palette\nName: x\n", 0, "the file holds no colour" },
        { "GIMP channel above 255", "GIMP Palette\n1 2 3\n256 0 0 too red\n", 3,
            "expected \"R G B" },
        { "GIMP two channels", "GIMP Palette\n10 20\n", 2, "expected \"R G B" },
        { "GIMP negative channel", "GIMP Palette\n-1 0 0\n", 2, "expected \"R G B" },
        { "GIMP glued name", "GIMP Palette\n1 2 3x\n", 2, "expected \"R G B" },
        { "hex list with a bad digit", "#FF0000\n#GG0000\n", 2, "expected a colour #RRGGBB" },
        { "hex list with a short code", "#FF0000\r\n\r\n#ABC\r\n", 3, "expected a colour #RRGGBB" },
        { "hex list with a prose line", "my colours\n#FF0000\n", 1, "expected a colour #RRGGBB" },
        { "twelve colours",
            "#000001\n#000002\n#000003\n#000004\n#000005\n#000006\n#000007\n#000008\n"
            "#000009\n#00000A\n#00000B\n#00000C\n",
            12, "more than 11 colours" },
        { "CSS not closed", ":root {\n  --a: #FF0000;\n", 3, "the :root rule is not closed" },
        { "CSS comment not closed", ":root {\n /* note\n --a: #FF0000; }\n", 2,
            "a comment is not closed" },
        { "CSS non-colour property", ":root {\n  --a: #FF0000;\n  --gap: 10px;\n}\n", 3,
            "--gap is not a colour" },
        { "CSS bare decimal", ":root { --a: 255; }", 1, "--a is not a colour" },
        { "CSS colour computed elsewhere", ":root {\n  --a: color-mix(in srgb, red, blue);\n}", 2,
            "--a is not a colour (color-mix() is computed where it is used" },
        { "CSS ordinary property", ":root {\n  color: red;\n}\n", 2, "expected a custom property" },
        { "CSS missing semicolon", ":root {\n  --a: #FF0000 --b: #00FF00;\n}\n", 2,
            "--a is not a colour" },
        { "CSS second rule", ":root { --a: #FF0000; }\nbody { }\n", 2, "unexpected text after" },
        { "binary data", std::string("#FF0000\n\0\x01\x02", 11), 2, "binary data" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const palettefile::Reading reading = palettefile::ReadPalette(c.text, 11);
        EXPECT_FALSE(reading.ok());
        // All or nothing: colours read before the faulty line must not be kept.
        EXPECT_TRUE(reading.colors.empty());
        EXPECT_EQ(reading.line, c.line);
        // Only the start of the sentence is compared, so the detail quoted after it may vary; the
        // stream adds the whole sentence to a failure.
        EXPECT_EQ(reading.problem.substr(0, std::string(c.problem).size()), c.problem)
            << "problem: " << reading.problem;
    }
}

TEST(PaletteFile, FormatBySuffixOrName)
{
    // Only the last suffix counts and its case is ignored, while a path or other dots before it do
    // not matter.
    EXPECT_EQ(palettefile::FormatForFileName("/tmp/My.Slots.GPL"), Format::Gimp);
    EXPECT_EQ(palettefile::FormatForFileName("a.css"), Format::Css);
    EXPECT_EQ(palettefile::FormatForFileName("a.txt"), Format::Hex);
    EXPECT_EQ(palettefile::FormatForFileName("a.hex"), Format::Hex);
    EXPECT_EQ(palettefile::FormatForFileName("palette"), std::nullopt);
    EXPECT_EQ(palettefile::FormatForFileName("a.png"), std::nullopt);
    EXPECT_EQ(palettefile::FormatNamed("gpl"), Format::Gimp);
    // FormatNamed matches exactly, unlike the suffix lookup.
    EXPECT_EQ(palettefile::FormatNamed("GPL"), std::nullopt);
}

} // namespace
