// The history's rules (order, cap, no colour twice in a row) and its file's text: what each kind
// of line costs, and a round trip of colours across the whole cube.

#include "ColorHistory.h"
#include "modColor.h"

#include <gtest/gtest.h>

namespace {

using history::Colors;

TEST(ColorHistoryTest, NewestFirstCappedAndNeverTheSameTwiceInARow)
{
    Colors colors;
    for (const std::int32_t c : { 1, 2, 2, 3, 2, -1, 0x1000000, 0xFFFFFF, 0xFFFFFF, 0 })
        history::add(colors, c);
    EXPECT_EQ(colors, (Colors { 0, 0xFFFFFF, 2, 3, 2, 1 }));

    // The fifty-first drops the oldest, and only it.
    colors.clear();
    for (std::int32_t c = 1; c <= static_cast<std::int32_t>(history::kCapacity) + 1; ++c)
        history::add(colors, c);
    ASSERT_EQ(colors.size(), history::kCapacity);
    EXPECT_EQ(colors.front(), 51);
    EXPECT_EQ(colors.back(), 2);
    history::add(colors, 51);
    EXPECT_EQ(colors.front(), 51);
    EXPECT_EQ(colors.size(), history::kCapacity);
}

TEST(ColorHistoryTest, EachLineCostsOnlyItself)
{
    const std::int32_t red = modColor::RGB(255, 0, 0);
    const std::int32_t teal = modColor::RGB(0x12, 0xAB, 0xCD);
    struct Case
    {
        const char* name;
        std::string text;
        Colors colors;
        std::size_t skipped;
    };
    std::string tooMany;
    for (int i = 0; i < 60; ++i)
        tooMany += i % 2 ? "#FF0000\n" : "#12ABCD\n";
    const Case cases[] = {
        { "as written", "#FF0000\n#12ABCD\n", { red, teal }, 0 },
        { "empty", "", {}, 0 },
        { "CRLF, blanks, lower case, no final line end", "\r\n  #ff0000 \r\n\t#12abcd",
            { red, teal }, 0 },
        { "bad lines between good ones", "#FF0000\nred\n#12ABC\n#12ABCDE\n255,0,0\n#12ABCD\n",
            { red, teal }, 4 },
        { "a colour repeated in a row", "#FF0000\n#ff0000\n#12ABCD\n#FF0000\n", { red, teal, red },
            0 },
        { "past the cap", tooMany, Colors(), 0 },
        { "not ASCII", "#FF0000 颜色\n#12ABCD\n", { teal }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<history::Reading> reading = history::read(c.text);
        ASSERT_TRUE(reading.has_value());
        if (c.text == tooMany) {
            ASSERT_EQ(reading->colors.size(), history::kCapacity);
            EXPECT_EQ(reading->colors.front(), teal);
            EXPECT_EQ(reading->colors.back(), red);
            continue;
        }
        EXPECT_EQ(reading->colors, c.colors);
        EXPECT_EQ(reading->skipped, c.skipped);
    }

    // Not text: the file as a whole is refused, so that it is never written over.
    for (const std::string_view binary : { std::string_view("#FF0000\n\0#12ABCD\n", 17),
             std::string_view("\x89PNG\x1A\n"), std::string_view("#FF0000\x7F\n") }) {
        EXPECT_FALSE(history::read(binary).has_value()) << binary;
    }
}

TEST(ColorHistoryTest, EveryColourComesBackFromTheFile)
{
    // Every channel value meets every other in some entry; fifty colours a file.
    Colors colors;
    const auto roundTrip = [&] {
        const std::optional<history::Reading> reading = history::read(history::write(colors));
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(reading->colors, colors);
        EXPECT_EQ(reading->skipped, 0u);
        colors.clear();
    };
    for (int v = 0; v < 256; ++v) {
        for (const int other : { 0, 1, 127, 128, 254, 255 }) {
            colors.push_back(modColor::RGB(v, other, 255 - v));
            colors.push_back(modColor::RGB(other, v, other ^ 0x5A));
            if (colors.size() >= history::kCapacity - 1)
                roundTrip();
        }
    }
    roundTrip();
}

} // namespace
