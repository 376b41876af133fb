/*
 * Checks contrast ratios against figures the guidelines publish, compared as RatioText strings. It
 * also checks that the pass and fail verdicts follow the unrounded ratio, at each threshold and
 * just below it.
 */
#include "Contrast.h"
#include "modColor.h"

#include <gtest/gtest.h>

namespace {

using modColor::RGB;

TEST(Contrast, MatchesPublishedFigures)
{
    struct Case
    {
        const char* what;
        std::int32_t first;
        std::int32_t second;
        const char* ratio;
    };
    // On white, #777777 and #767676 fall on either side of AA's 4.5, at 4.48 and 4.54.
    const Case cases[] = {
        { "black on white", 0, RGB(255, 255, 255), "21.00:1" },
        { "white on black, either order", RGB(255, 255, 255), 0, "21.00:1" },
        { "#777777 on white", RGB(0x77, 0x77, 0x77), RGB(255, 255, 255), "4.48:1" },
        { "#767676 on white", RGB(0x76, 0x76, 0x76), RGB(255, 255, 255), "4.54:1" },
        { "a colour on itself", RGB(12, 200, 99), RGB(12, 200, 99), "1.00:1" },
        { "pure red on white", RGB(255, 0, 0), RGB(255, 255, 255), "4.00:1" },
        { "pure blue on black", RGB(0, 0, 255), 0, "2.44:1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(modColor::RatioText(modColor::ContrastRatio(c.first, c.second)), c.ratio);
    }
    // Only the low three bytes are a colour.
    EXPECT_DOUBLE_EQ(modColor::ContrastRatio(0x7F000000, RGB(255, 255, 255)), 21.0);
}

TEST(Contrast, VerdictsUseTheUnroundedRatio)
{
    // 4.4999 is shown as 4.50 yet fails AA; each threshold itself passes.
    EXPECT_EQ(modColor::ContrastReport(4.4999), "4.50:1  AA large text: pass  AA: fail  AAA: fail");
    EXPECT_EQ(modColor::ContrastReport(4.5), "4.50:1  AA large text: pass  AA: pass  AAA: fail");
    // 2.9999 is also displayed as 3.00, yet it fails the large-text threshold of 3.
    EXPECT_EQ(modColor::ContrastReport(2.9999), "3.00:1  AA large text: fail  AA: fail  AAA: fail");
    EXPECT_EQ(modColor::ContrastReport(7.0), "7.00:1  AA large text: pass  AA: pass  AAA: pass");
    // A ratio computed from colours, rather than typed in, gives the same report line as the table
    // above.
    EXPECT_EQ(modColor::ContrastReport(modColor::ContrastRatio(RGB(0x77, 0x77, 0x77), 0xFFFFFF)),
        "4.48:1  AA large text: pass  AA: fail  AAA: fail");
}

} // namespace
