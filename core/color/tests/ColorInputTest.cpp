#include "ColorInput.h"
#include "modColor.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using modColor::RGB;

TEST(ColorInput, ReadsExactlyOneColourOrNothing)
{
    struct Case
    {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        { "#FF8000", RGB(255, 128, 0) },
        { "#ff8000", RGB(255, 128, 0) },
        { " # FF 80 00 ", RGB(255, 128, 0) }, // blanks go, as in a code box
        { "255,128,0", RGB(255, 128, 0) },
        { "0,0,0", 0 },
        { "33023", RGB(255, 128, 0) },
        { "16777215", 0xFFFFFF },
        { "0", 0 },
        { "white", 0xFFFFFF },
        { "DarkSeaGreen", RGB(0x8F, 0xBC, 0x8B) }, // the list's value, any case
        { "aqua", RGB(0, 255, 255) },
        // A code box would make something of these; a typed argument is refused instead.
        { "", std::nullopt },
        { "#ABC", std::nullopt },
        { "#GG0000", std::nullopt },
        { "#FF80001", std::nullopt },
        { "ff8000", std::nullopt },
        { "256,0,0", std::nullopt },
        { "10,20", std::nullopt },
        { "1,2,3,4", std::nullopt },
        { "1,,3", std::nullopt },
        { "-1", std::nullopt },
        { "16777216", std::nullopt },
        { "99999999999", std::nullopt },
        { "1e3", std::nullopt },
        { "fuchsia", std::nullopt }, // the list spells it "fuchia"
        { "[not in the list]", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(modColor::ReadColorText(c.text), c.expected);
    }
}

} // namespace
