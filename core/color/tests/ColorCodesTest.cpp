/*
 * Unit tests for the colour-code writers and readers: the text each writer gives for a value, a
 * round trip through all three codes, and, case by case, what each reader makes of odd, malformed,
 * rounded or out-of-range text. Most readers are checked through one helper that takes either the
 * expected value or the kOverflow marker, so one case table per reader holds both outcomes.
 */
#include "ColorCodes.h"
#include "modColor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using modColor::RGB;

// A reading's expected result: a value, or nullopt for ColorOverflow.
using Reading = std::optional<std::int32_t>;
// An empty expectation means "must throw ColorOverflow", so a table row can name an overflow
// beside ordinary results.
constexpr std::nullopt_t kOverflow = std::nullopt;

// Reader is deduced from the argument, so a reader function can be passed by name.
template <typename Reader>
void ExpectReading(Reader read, const std::string& text, Reading expected)
{
    // The case tables are walked in a loop, so any failure below is labelled with the text that
    // was read.
    SCOPED_TRACE("text \"" + text + "\"");
    if (expected) {
        EXPECT_EQ(read(text), *expected);
    } else {
        EXPECT_THROW(read(text), modColor::ColorOverflow);
    }
}

TEST(ColorCodes, WritersGiveTheThreeCodes)
{
    struct Case
    {
        std::int32_t value;
        const char* longCode;
        const char* hexCode;
        const char* rgbCode;
    };
    // Long codes worked out: RGB(255, 128, 0) is 255 + 128 * 256 = 33023, and RGB(10, 0, 171) is
    // 10 + 171 * 65536 = 11206666. The hex code names red first although red is the low byte.
    const Case cases[] = {
        { 0, "0", "#000000", "0,0,0" },
        { RGB(255, 128, 0), "33023", "#FF8000", "255,128,0" },
        { RGB(10, 0, 171), "11206666", "#0A00AB", "10,0,171" },
        { 0xFFFFFF, "16777215", "#FFFFFF", "255,255,255" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_EQ(modColor::LongCode(test.value), test.longCode);
        EXPECT_EQ(modColor::HexCode(test.value), test.hexCode);
        EXPECT_EQ(modColor::RgbCode(test.value), test.rgbCode);
    }
}

TEST(ColorCodes, EveryCodeReadsBackAsItsColour)
{
    // Steps by 997 and also tries the mirror 0xFFFFFF - value, so both ends of the range are
    // covered, about 33,600 values in all. ASSERT stops at the first mismatch instead of filling
    // the log.
    for (std::int32_t value = 0; value <= 0xFFFFFF; value += 997) {
        for (const std::int32_t v : { value, 0xFFFFFF - value }) {
            std::string hex = modColor::HexCode(v);
            ASSERT_EQ(modColor::LongTextToColor(modColor::LongCode(v)), v);
            ASSERT_EQ(modColor::HexTextToColor(hex), v);
            ASSERT_EQ(modColor::RgbTextToColor(modColor::RgbCode(v)), v);
        }
    }
}

TEST(ColorCodes, CondenseRemovesOnlyPlainBlanks)
{
    // Spaces are removed inside the text too, while the tab between a and b stays.
    EXPECT_EQ(modColor::Condense("1 2 3"), "123");
    EXPECT_EQ(modColor::Condense("  a\tb  "), "a\tb");
    EXPECT_EQ(modColor::Condense("\xC2\xA0"
                                 "5"),
        "\xC2\xA0"
        "5"); // no-break space stays
    EXPECT_EQ(modColor::Condense(""), "");
    EXPECT_EQ(modColor::LongTextToColor(modColor::Condense("1 2 3")), 123);
}

TEST(ColorCodes, LongTextReadsTheLeadingNumberRoundedHalfToEven)
{
    const std::string fourHundredDigits(400, '9');
    const std::string tinyFraction = "0." + std::string(400, '0') + "1";
    // Half to even: 2.5 and -2.5 go to 2 and -2, and 3.5 goes to 4. 25e-1 is 2.5, so it also gives
    // 2. Reading stops at the first character that cannot continue a decimal number, so a leading
    // tab gives 0. At the top, 2147483647.5 rounds to 2147483648 and overflows. At the bottom,
    // -2147483648.5 rounds to the even -2147483648, which fits.
    const std::pair<std::string, Reading> cases[] = {
        { "", 0 },
        { "123", 123 },
        { "12abc", 12 },
        { "-5", -5 },
        { "+7", 7 },
        { "0.5", 0 },
        { "1.5", 2 },
        { "2.5", 2 },
        { "3.5", 4 },
        { "-2.5", -2 },
        { "2.4999", 2 },
        { ".5", 0 },
        { ".51", 1 },
        { "5.", 5 },
        { ".", 0 },
        { "-", 0 },
        { "1e3", 1000 },
        { "1E+3", 1000 },
        { "15e-1", 2 },
        { "25e-1", 2 },
        { "1e", 1 },
        { "1e+", 1 },
        { "1.2.3", 1 },
        { "5\t", 5 },
        { "\t5", 0 },
        // Only plain decimal is read.
        { "0x10", 0 },
        { "&H10", 0 },
        { "inf", 0 },
        { "nan", 0 },
        // The ends of the 32-bit range.
        { "2147483647", INT32_MAX },
        { "2147483647.4", INT32_MAX },
        { "2147483647.5", kOverflow },
        { "2147483648", kOverflow },
        { "-2147483648", INT32_MIN },
        { "-2147483648.5", INT32_MIN },
        { "-2147483649", kOverflow },
        { "99999999999", kOverflow },
        { "1e308", kOverflow },
        // Past the double range: too large overflows, too small is 0.
        { "1e309", kOverflow },
        { "-1e309", kOverflow },
        { fourHundredDigits, kOverflow },
        { "1e99999999999999999999", kOverflow },
        { "1e-400", 0 },
        { tinyFraction, 0 },
        { "0.001e-99999", 0 },
        { "0e99999", 0 },
    };
    for (const auto& [text, expected] : cases)
        ExpectReading(modColor::LongTextToColor, text, expected);
}

TEST(ColorCodes, HexTextReadsPairsLowChannelFirst)
{
    const std::string zeroPairs128(256, '0');
    const std::string zeroPairs129(258, '0');
    struct Case
    {
        std::string text;
        Reading expected;
        std::string textAfter;
    };
    // Pairs run red, green, blue, then the top byte, each worth 256 times the one before. "#ABC"
    // is red 0xAB and green 0x0C. "#FFFFFF7F" puts 0x7F in the top byte, giving INT32_MAX. A
    // nonzero fifth pair, as in "#0000000001", overflows.
    const Case cases[] = {
        { "#ff8000", RGB(255, 128, 0), "FF8000" },
        { "ff8000", RGB(255, 128, 0), "FF8000" },
        { "#FF8000", RGB(255, 128, 0), "FF8000" },
        { "#ABC", RGB(0xAB, 0x0C, 0), "ABC" },
        { "#GG0000", 0, "GG0000" },
        { "#00GG00", 0, "00GG00" },
        { "#", 0, "" },
        { "", 0, "" },
        { "##ff", 0xF00, "#FF" }, // one '#' removed; "#F" is a bad pair, "F" is green 15
        { "#FFFFFF7F", INT32_MAX, "FFFFFF7F" },
        { "#00000080", kOverflow, "00000080" },
        { "#0000000000", 0, "0000000000" },
        { "#0000000001", kOverflow, "0000000001" },
        { zeroPairs128, 0, zeroPairs128 },
        { zeroPairs129, kOverflow, zeroPairs129 }, // 256^128 is no finite double
        // Pairs are counted in characters; a non-ASCII one spoils only its own pair and is
        // not upper-cased.
        { "#1\xC3\xA9"
          "2345",
            RGB(0, 0x23, 0x45),
            "1\xC3\xA9"
            "2345" },
        { "#ab\xC3\xA9", RGB(0xAB, 0, 0), "AB\xC3\xA9" },
        // A malformed byte is a character of its own.
        { "#\xFF"
          "a1234",
            RGB(0, 0x12, 0x34),
            "\xFF"
            "A1234" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("text \"" + test.text + "\"");
        // HexTextToColor rewrites the text it is given: one leading '#' is dropped and letters are
        // upper-cased. The reader therefore works on a copy, and textAfter checks the rewrite.
        std::string text = test.text;
        if (test.expected) {
            EXPECT_EQ(modColor::HexTextToColor(text), *test.expected);
        } else {
            EXPECT_THROW(modColor::HexTextToColor(text), modColor::ColorOverflow);
        }
        EXPECT_EQ(text, test.textAfter);
    }
}

TEST(ColorCodes, HexToLongReadsARunOrGivesZero)
{
    const std::string nine(9, 'F');
    // Hex digits are read from the right, so the nine F digits pass 32 bits before the G is
    // reached. The length limit counts characters: in the last case the two-byte é counts once, so
    // 256 bytes make 255 characters, and the text is still read.
    const std::pair<std::string, Reading> cases[] = {
        { "", 0 },
        { "ff", 255 },
        { "Ab", 0xAB },
        { "7FFFFFFF", INT32_MAX },
        { "80000000", kOverflow },
        { "0G", 0 },
        { std::string(254, '0') + "1", 1 },
        { std::string(255, '0') + "1", 0 }, // more than 255 characters
        // Read from the right: the overflow comes before the bad digit at the left.
        { "G" + nine, kOverflow },
        // 255 characters in 256 bytes: within the limit, so the digits are read.
        { "\xC3\xA9" + std::string(245, '0') + nine, kOverflow },
    };
    for (const auto& [text, expected] : cases)
        ExpectReading(modColor::HexToLong, text, expected);
}

TEST(ColorCodes, RgbTextAddsPartsThatCarry)
{
    std::string parts128 = "0";
    for (int k = 1; k < 128; ++k)
        parts128 += ",0";
    // Parts split at commas, each multiplied by 256 to the power of its position. "256,0,0"
    // carries into green, and "255,0,256" is 255 + 256 * 65536 = 0x10000FF. A fourth part of 128
    // gives 128 << 24, which is past INT32_MAX.
    const std::pair<std::string, Reading> cases[] = {
        { "255,255,255", 0xFFFFFF }, { "10,20", RGB(10, 20, 0) }, { "256,0,0", RGB(0, 1, 0) },
        { "255,0,256", 0x10000FF }, { "", 0 }, { ",,5", RGB(0, 0, 5) }, { "12x,3", RGB(12, 3, 0) },
        { "-1,0,0", -1 }, { "1.5", 2 },
        { "0.5,0.5", 128 }, // each part as read, the sum rounded per part
        { "0,0,0,127", 127 << 24 }, { "0,0,0,128", kOverflow }, { "1e309", kOverflow },
        { "0,1e300", kOverflow }, { parts128, 0 },
        { parts128 + ",0", kOverflow }, // 256^128 is no finite double
    };
    for (const auto& [text, expected] : cases)
        ExpectReading(modColor::RgbTextToColor, text, expected);
}

} // namespace
