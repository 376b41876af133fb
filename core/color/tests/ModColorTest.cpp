/*
 * Tests the colour-value helpers: channel and colour reduction at the three depth steps,
 * SplitBytes' bytes and errors, channel inversion, and conversion to and from Qt's word. Reduction
 * is checked input by input against ranges built by ExpectedReduction. SplitBytes cases carry the
 * list before and after, so a failing call is seen to leave the list unchanged.
 */
#include "modColor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using modColor::ByteList;

// Every input from first to last reduces to reduced.
struct Range
{
    int first;
    int last;
    int reduced;
};

// The reductions as the depth options promise them, written as input ranges.
std::vector<Range> ExpectedReduction(int step)
{
    std::vector<Range> ranges;
    if (step == 1) {
        for (int c = 0; c < 256; ++c)
            ranges.push_back({ c, c, c });
    } else if (step == 8) {
        for (int k = 0; k <= 30; ++k)
            ranges.push_back({ 8 * k, 8 * k + 7, 8 * k });
        // ReduceChannel adds one to inputs above 255 - 8 = 247. So 254 becomes 255, and 8 * (255 /
        // 8) = 248. 255 becomes 256, which is brought back to 255. That is why 248..254 stay at
        // 248 and only 255 reaches 255.
        ranges.push_back({ 248, 254, 248 });
        ranges.push_back({ 255, 255, 255 });
    } else {
        // At step 51, 253 becomes 254, and 51 * 4 = 204. But 254 becomes 255, exactly 51 * 5, so
        // 254 and 255 both give 255.
        ranges = { { 0, 50, 0 }, { 51, 101, 51 }, { 102, 152, 102 }, { 153, 203, 153 },
            { 204, 253, 204 }, { 254, 255, 255 } };
    }
    return ranges;
}

TEST(DepthStep, ReduceChannelMapsEveryInputAtEachStep)
{
    for (const int step : { 1, 8, 51 }) {
        const auto iColorStep = static_cast<std::int16_t>(step);
        int covered = 0;
        for (const Range& range : ExpectedReduction(step)) {
            for (int c = range.first; c <= range.last; ++c, ++covered) {
                SCOPED_TRACE("step " + std::to_string(step) + ", c " + std::to_string(c));
                EXPECT_EQ(modColor::ReduceChannel(c, iColorStep), range.reduced);
            }
        }
        // The ranges for a step must together span 256 inputs, one for each channel value.
        EXPECT_EQ(covered, 256) << "step " << step;
    }
}

TEST(DepthStep, ReduceChannelClampsInputOutsideTheChannelRange)
{
    for (const int step : { 1, 8, 51 }) {
        const auto iColorStep = static_cast<std::int16_t>(step);
        EXPECT_EQ(modColor::ReduceChannel(-1, iColorStep), 0) << "step " << step;
        EXPECT_EQ(modColor::ReduceChannel(INT32_MIN, iColorStep), 0) << "step " << step;
        EXPECT_EQ(modColor::ReduceChannel(256, iColorStep), 255) << "step " << step;
        // INT32_MIN and INT32_MAX test the clamp at the far ends of the argument's range.
        EXPECT_EQ(modColor::ReduceChannel(INT32_MAX, iColorStep), 255) << "step " << step;
    }
}

TEST(DepthStep, ReduceColorReducesEachChannelAndDropsTheTopByte)
{
    // At step 51, 254 goes to 255, 101 to 51 and 50 to 0.
    EXPECT_EQ(modColor::ReduceColor(modColor::RGB(254, 101, 50), 51), modColor::RGB(255, 51, 0));
    EXPECT_EQ(modColor::ReduceColor(0x7FFFFFFF, 51), 0xFFFFFF);
    EXPECT_EQ(modColor::ReduceColor(modColor::RGB(247, 248, 254), 8), modColor::RGB(240, 248, 248));
    // Step 1 keeps every channel, so only the top byte 0x12 is lost.
    EXPECT_EQ(modColor::ReduceColor(0x12345678, 1), 0x345678);
}

enum class Outcome { Bytes, Overflow, InvalidArgument };

struct SplitCase
{
    const char* name;
    std::int32_t value;
    unsigned n;
    bool resize;
    ByteList before;
    Outcome outcome;
    ByteList after; // for errors: the list must be left as it was
};

TEST(SplitBytes, WritesLittleEndianBytesOrRejects)
{
    // 19778 is 66 + 77 * 256, so its two bytes are 66 then 77. Each failing case expects after to
    // equal before, because the checks run before the list is touched, even when resize is set.
    const SplitCase cases[] = {
        { "BM", 19778, 2, true, {}, Outcome::Bytes, { 66, 77 } },
        { "resize drops old content", 0x123456, 3, true, { 9, 9, 9, 9, 9 }, Outcome::Bytes,
            { 0x56, 0x34, 0x12 } },
        { "no resize keeps bytes past n", 0x123456, 3, false, { 9, 9, 9, 9, 9 }, Outcome::Bytes,
            { 0x56, 0x34, 0x12, 9, 9 } },
        { "largest for 1", 255, 1, true, {}, Outcome::Bytes, { 255 } },
        { "largest for 4", INT32_MAX, 4, true, {}, Outcome::Bytes, { 0xFF, 0xFF, 0xFF, 0x7F } },
        { "zero", 0, 4, true, { 1 }, Outcome::Bytes, { 0, 0, 0, 0 } },
        { "256 in 1", 256, 1, true, { 7 }, Outcome::Overflow, { 7 } },
        { "past 3 bytes", 0x1000000, 3, false, { 7, 7, 7 }, Outcome::Overflow, { 7, 7, 7 } },
        { "negative", -1, 3, true, {}, Outcome::Overflow, {} },
        { "most negative", INT32_MIN, 4, true, {}, Outcome::Overflow, {} },
        { "n 0", 1, 0, true, {}, Outcome::InvalidArgument, {} },
        { "n 5", 1, 5, true, {}, Outcome::InvalidArgument, {} },
        { "list too short", 1, 3, false, { 7, 7 }, Outcome::InvalidArgument, { 7, 7 } },
    };
    for (const SplitCase& test : cases) {
        SCOPED_TRACE(test.name);
        ByteList bytes = test.before;
        switch (test.outcome) {
        case Outcome::Bytes:
            modColor::SplitBytes(test.value, test.n, bytes, test.resize);
            break;
        case Outcome::Overflow:
            EXPECT_THROW(modColor::SplitBytes(test.value, test.n, bytes, test.resize),
                modColor::ColorOverflow);
            break;
        case Outcome::InvalidArgument:
            EXPECT_THROW(modColor::SplitBytes(test.value, test.n, bytes, test.resize),
                std::invalid_argument);
            break;
        }
        // Runs for every outcome, so a call that throws is also held to its original list.
        EXPECT_EQ(bytes, test.after);
    }
}

TEST(InvertColor, InvertsEachChannel)
{
    EXPECT_EQ(modColor::InvertColor(0xFFFFFF), 0);
    EXPECT_EQ(modColor::InvertColor(0), 0xFFFFFF);
    // 128 inverts to 255 - 128 = 127, and each channel stays in its own byte.
    EXPECT_EQ(modColor::InvertColor(modColor::RGB(255, 128, 0)), modColor::RGB(0, 127, 255));
    EXPECT_EQ(modColor::InvertColor(modColor::RGB(1, 2, 3)), modColor::RGB(254, 253, 252));
}

TEST(InvertColor, RejectsValuesThatAreNoColour)
{
    // Neither -1 nor 0x1000000 fits the three bytes that InvertColor splits the value into.
    EXPECT_THROW(modColor::InvertColor(-1), modColor::ColorOverflow);
    EXPECT_THROW(modColor::InvertColor(0x1000000), modColor::ColorOverflow);
}

// Qt keeps blue in the low byte, a colour value red: the byte order is what this pins down.
TEST(ColorValue, ConvertsToAndFromQtsRgbWord)
{
    struct Case
    {
        std::int32_t value;
        std::uint32_t rgb;
    };
    // 0x123456 has red 0x56 and blue 0x12. In Qt's word those two bytes trade places, and 0xFF is
    // added as alpha.
    for (const Case& c :
        { Case { 0, 0xFF000000u }, Case { 0x0000FF, 0xFFFF0000u }, Case { 0xFF0000, 0xFF0000FFu },
            Case { 0x123456, 0xFF563412u }, Case { 0xFFFFFF, 0xFFFFFFFFu } }) {
        EXPECT_EQ(modColor::ToQRgb(c.value), c.rgb) << std::hex << c.value;
        EXPECT_EQ(modColor::FromQRgb(c.rgb), c.value) << std::hex << c.rgb;
    }
    EXPECT_EQ(modColor::FromQRgb(0x00563412u), 0x123456); // alpha ignored
    EXPECT_EQ(modColor::ToQRgb(0x7F123456), 0xFF563412u); // bits past blue dropped
}

TEST(ColorValue, IsAColourExactlyFromBlackToWhite)
{
    for (const std::int32_t value : { 0, 1, 0x123456, 0xFFFFFF })
        EXPECT_TRUE(modColor::IsColorValue(value)) << value;
    // These are the first values past each end: just below 0, just above 0xFFFFFF, and the two
    // extremes of the type.
    for (const std::int32_t value : { INT32_MIN, -1, 0x1000000, INT32_MAX })
        EXPECT_FALSE(modColor::IsColorValue(value)) << value;
}

} // namespace
