// The geometry of a capture as pure functions: layouts of screens into the snapshot, pointer
// positions into device pixels, key steps and the loupe's place.

#include "CaptureGeometry.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using capture::ScreenGeometry;
using capture::ScreenPlace;

struct LayoutCase
{
    const char* name;
    std::vector<ScreenGeometry> screens;
    QRect limit; // the root window; invalid for none
    std::vector<QRect> device; // expected, per screen
    QRect bounds; // expected, native
};

class PlaceScreensTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(PlaceScreensTest, PutsEveryScreenAtItsDevicePixels)
{
    const LayoutCase& c = GetParam();
    QRect bounds;
    // placeScreens fills bounds as an out-parameter with the union of the readable screens in
    // native coordinates, and each device rectangle is measured from that union's top-left: in
    // primaryNotLeftmost the union starts at x −1280, so the primary screen at native 0 lands at
    // device x 1280.
    const std::vector<ScreenPlace> places = capture::placeScreens(c.screens, c.limit, &bounds);
    ASSERT_EQ(places.size(), c.screens.size());
    EXPECT_EQ(bounds, c.bounds);
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(c.screens[i].name.toStdString());
        EXPECT_EQ(places[i].device, c.device[i]);
        EXPECT_EQ(places[i].logical, c.screens[i].logical);
        EXPECT_EQ(places[i].primary, c.screens[i].primary);
    }
}

// Each case's device rectangle is the native top-left minus the union's top-left, with the logical
// size times the scale: in scale1_5, 1280 × 720 at 1.5 gives 1920 × 1080. Within a root window, a
// screen is cut to it, and one wholly outside gets an empty rectangle and adds nothing to the
// bounds.
INSTANTIATE_TEST_SUITE_P(Layouts, PlaceScreensTest,
    ::testing::Values(LayoutCase { "one", { { "A", QRect(0, 0, 1920, 1080), 1, true } }, QRect(),
                          { QRect(0, 0, 1920, 1080) }, QRect(0, 0, 1920, 1080) },
        LayoutCase { "primaryOnTheRight",
            { { "L", QRect(0, 0, 1920, 1080), 1, false },
                { "R", QRect(1920, 0, 1920, 1080), 1, true } },
            QRect(0, 0, 3840, 1080), { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080) },
            QRect(0, 0, 3840, 1080) },
        // A screen left of and below the origin: the image starts at the bounding box.
        LayoutCase { "primaryNotLeftmost",
            { { "P", QRect(0, 0, 1920, 1080), 1, true },
                { "S", QRect(-1280, 200, 1280, 1024), 1, false } },
            QRect(), { QRect(1280, 0, 1920, 1080), QRect(0, 200, 1280, 1024) },
            QRect(-1280, 0, 3200, 1224) },
        // Qt keeps each screen's native top-left corner and divides only its size.
        LayoutCase { "scale2And1",
            { { "L", QRect(0, 0, 960, 540), 2, false },
                { "R", QRect(1920, 0, 1920, 1080), 1, true } },
            QRect(0, 0, 3840, 1080), { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080) },
            QRect(0, 0, 3840, 1080) },
        LayoutCase { "scale1_5",
            { { "L", QRect(0, 0, 1280, 720), 1.5, false },
                { "R", QRect(1920, 0, 1280, 720), 1.5, true } },
            QRect(0, 0, 3840, 1080), { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080) },
            QRect(0, 0, 3840, 1080) },
        LayoutCase { "scale1_25", { { "A", QRect(0, 0, 1536, 864), 1.25, true } }, QRect(),
            { QRect(0, 0, 1920, 1080) }, QRect(0, 0, 1920, 1080) },
        // Sizes differ: the strip below the smaller screen is a gap.
        LayoutCase { "differentHeights",
            { { "L", QRect(0, 0, 1280, 1024), 1, true },
                { "R", QRect(1280, 0, 1920, 1200), 1, false } },
            QRect(0, 0, 3200, 1200), { QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1200) },
            QRect(0, 0, 3200, 1200) },
        // What lies beyond the root window cannot be read.
        LayoutCase { "clippedToTheRoot",
            { { "A", QRect(0, 0, 1920, 1080), 1, true },
                { "B", QRect(1920, 0, 1920, 1080), 1, false } },
            QRect(0, 0, 2560, 1080), { QRect(0, 0, 1920, 1080), QRect(1920, 0, 640, 1080) },
            QRect(0, 0, 2560, 1080) },
        LayoutCase { "whollyOutsideTheRoot",
            { { "A", QRect(0, 0, 1920, 1080), 1, true },
                { "B", QRect(4000, 0, 1920, 1080), 1, false } },
            QRect(0, 0, 3840, 1080), { QRect(0, 0, 1920, 1080), QRect() },
            QRect(0, 0, 1920, 1080) }),
    [](const auto& row) { return std::string(row.param.name); });

// Every device pixel, at every scale Qt may use, comes back as itself from the logical position
// that Qt reports for a pointer on it; nothing outside the screen is a pixel.
TEST(PixelAt, EveryDevicePixelMapsBackToItself)
{
    for (const double dpr : { 1.0, 1.25, 1.5, 1.75, 2.0, 3.0 }) {
        SCOPED_TRACE(dpr);
        // The fields run name, logical rectangle, scale, device rectangle, primary. The device
        // rectangle sits at 100,40 rather than at the logical corner, so a result that ignored it
        // would miss, and its size is the logical size times the scale, for example 1250 × 750 at
        // 1.25.
        const ScreenPlace screen { "S", QRect(1920, 0, 1000, 600), dpr,
            QRect(100, 40, static_cast<int>(std::lround(1000 * dpr)),
                static_cast<int>(std::lround(600 * dpr))),
            false };
        int mismatches = 0;
        for (int n = 0; n < screen.device.width(); ++n) {
            // Positions are relative to the screen's logical top-left. Only x is compared, and y
            // at half of x just keeps the point on the screen. At scale 1.5, n = 3 gives logical
            // 2.0, which must come back as device x 103.
            const auto p = capture::pixelAt(screen, QPointF(n / dpr, n / dpr * 0.5));
            const QPoint expected = screen.device.topLeft() + QPoint(n, static_cast<int>(n * 0.5));
            if (!p || (p->x() != expected.x()))
                ++mismatches;
            // And the centre of the pixel, as logicalPointOf gives it, is that pixel too.
            const QPointF centre
                = capture::logicalPointOf(screen, screen.device.topLeft() + QPoint(n, 0))
                - QPointF(screen.logical.topLeft());
            const auto q = capture::pixelAt(screen, centre);
            if (!q || q->x() != screen.device.left() + n)
                ++mismatches;
        }
        EXPECT_EQ(mismatches, 0);
        // A point a hundredth past any of the four logical edges of the 1000 × 600 screen gives no
        // pixel.
        EXPECT_FALSE(capture::pixelAt(screen, QPointF(-0.01, 5)));
        EXPECT_FALSE(capture::pixelAt(screen, QPointF(5, -0.01)));
        EXPECT_FALSE(capture::pixelAt(screen, QPointF(1000.01, 5)));
        EXPECT_FALSE(capture::pixelAt(screen, QPointF(5, 600.01)));
        // Qt rounds a pointer on the last device column or row of a scaled screen to its edge.
        EXPECT_EQ(capture::pixelAt(screen, QPointF(1000, 600)).has_value(), dpr > 1);
        // A NaN coordinate gives no pixel rather than some clamped one.
        EXPECT_FALSE(capture::pixelAt(screen, QPointF(std::nan(""), 5)));
        // Just inside the far corner is the last device pixel at every scale: at 1.5, 999.99 × 1.5
        // = 1499.985 gives column 1499, so device x 1599 of a 1500-wide screen starting at 100.
        EXPECT_EQ(capture::pixelAt(screen, QPointF(999.99, 599.99)), screen.device.bottomRight());
    }
}

// Left 1280×1024 (primary) beside a right 1920×1080: a gap below the left one (y 1024..1079).
std::vector<ScreenPlace> twoScreens()
{
    // At scale 1 the logical and device rectangles coincide, so the points used below are both at
    // once.
    return { { "L", QRect(0, 0, 1280, 1024), 1, QRect(0, 0, 1280, 1024), true },
        { "R", QRect(1280, 0, 1920, 1080), 1, QRect(1280, 0, 1920, 1080), false } };
}

TEST(ScreenOf, FindsTheScreenAndNoneInAGap)
{
    const auto screens = twoScreens();
    // screenOf gives the index of the screen whose device rectangle holds the point, or −1 when
    // none does.
    EXPECT_EQ(capture::screenOf(screens, QPoint(0, 0)), 0);
    EXPECT_EQ(capture::screenOf(screens, QPoint(1279, 1023)), 0);
    EXPECT_EQ(capture::screenOf(screens, QPoint(1280, 1079)), 1);
    EXPECT_EQ(capture::screenOf(screens, QPoint(100, 1050)), -1) << "below the left screen";
    // x 3200 is one past the right screen's last column, 1280 + 1920 − 1.
    EXPECT_EQ(capture::screenOf(screens, QPoint(3200, 0)), -1);
    EXPECT_EQ(capture::screenOf(screens, QPoint(-1, 0)), -1);
}

struct StepCase
{
    const char* name;
    QPoint from;
    // The step is in device pixels and is added to the pick before any clamping.
    int dx, dy;
    QPoint to;
};

class StepPickTest : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(StepPickTest, MovesByDevicePixelsAcrossScreens)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(capture::stepPick(twoScreens(), c.from, c.dx, c.dy), c.to);
}

// A step that lands on a screen is taken as it is, even onto another screen. One that lands in the
// gap or off the desktop is clamped to the screen it started on: 1020 + 10 is cut to row 1023 of
// the left screen, and 1285 − 10 at y 1050, under the left screen, stops at column 1280 of the
// right one.
INSTANTIATE_TEST_SUITE_P(Steps, StepPickTest,
    ::testing::Values(StepCase { "right", { 10, 10 }, 1, 0, { 11, 10 } },
        StepCase { "shiftUp", { 10, 30 }, 0, -10, { 10, 20 } },
        StepCase { "acrossToTheRight", { 1275, 500 }, 10, 0, { 1285, 500 } },
        StepCase { "backToTheLeft", { 1280, 500 }, -1, 0, { 1279, 500 } },
        StepCase { "intoTheGapStaysOnItsScreen", { 100, 1020 }, 0, 10, { 100, 1023 } },
        StepCase { "pastTheTopEdge", { 5, 3 }, 0, -10, { 5, 0 } },
        StepCase { "pastTheLastPixel", { 3199, 1079 }, 1, 0, { 3199, 1079 } },
        StepCase {
            "fromTheRightScreenIntoTheGapBelowTheLeft", { 1285, 1050 }, -10, 0, { 1280, 1050 } }),
    [](const auto& row) { return std::string(row.param.name); });

struct LoupeCase
{
    const char* name;
    QPoint pick;
    QPoint topLeft; // expected
};

class PlaceLoupeTest : public ::testing::TestWithParam<LoupeCase>
{
};

const QRect kScreen(1920, 0, 1920, 1080);
const QSize kLoupe(150, 172);
// The gap is kept between the pick and the loupe's nearest corner on each axis.
constexpr int kGap = 24;

TEST_P(PlaceLoupeTest, GoesBesideThePickAndStaysOnTheScreen)
{
    const LoupeCase& c = GetParam();
    const QRect r = capture::placeLoupe(kScreen, c.pick, kLoupe, kGap);
    EXPECT_EQ(r.topLeft(), c.topLeft);
    EXPECT_EQ(r.size(), kLoupe);
}

// The loupe goes below and to the right at pick + 24. Where its far edge would leave the screen it
// goes to the other side instead, at pick − 24 − size. In justFitsOnTheRight the pick is at 3666,
// so the loupe is at 3690 and ends exactly on column 3839. One pixel further it would end at 3840,
// so it flips to 3667 − 24 − 150 = 3493.
INSTANTIATE_TEST_SUITE_P(Corners, PlaceLoupeTest,
    ::testing::Values(LoupeCase { "middle", { 2500, 500 }, { 2524, 524 } },
        LoupeCase { "topLeftCorner", { 1920, 0 }, { 1944, 24 } },
        LoupeCase { "topRightCorner", { 3839, 0 }, { 3839 - 24 - 150, 24 } },
        LoupeCase { "bottomLeftCorner", { 1920, 1079 }, { 1944, 1079 - 24 - 172 } },
        LoupeCase { "bottomRightCorner", { 3839, 1079 }, { 3839 - 24 - 150, 1079 - 24 - 172 } },
        LoupeCase { "justFitsOnTheRight", { 3839 - 24 - 149, 10 }, { 3839 - 149, 34 } },
        LoupeCase {
            "oneTooFarOnTheRight", { 3839 - 24 - 148, 10 }, { 3839 - 24 - 148 - 24 - 150, 34 } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PlaceLoupe, NeverCoversThePickAndNeverLeavesTheScreen)
{
    // Every seventh pixel in both directions, from corner to corner, is enough to reach each edge
    // case near the borders while keeping the run short.
    for (int y = kScreen.top(); y <= kScreen.bottom(); y += 7) {
        for (int x = kScreen.left(); x <= kScreen.right(); x += 7) {
            const QRect r = capture::placeLoupe(kScreen, QPoint(x, y), kLoupe, kGap);
            ASSERT_TRUE(kScreen.contains(r)) << x << "," << y;
            ASSERT_FALSE(r.contains(QPoint(x, y))) << x << "," << y;
        }
    }
}

TEST(LoupeZoom, WheelStepsStayWithinTheRangeAndCellsStayOdd)
{
    // From the default, one notch in gives 12 and one out gives 8. Notch counts far past the range
    // stop at the minimum and maximum, and a zoom between levels, 7, moves to the neighbouring 8
    // or 6.
    EXPECT_EQ(capture::zoomAfterWheel(capture::kLoupeZoomDefault, 1), 12);
    EXPECT_EQ(capture::zoomAfterWheel(capture::kLoupeZoomDefault, -1), 8);
    EXPECT_EQ(capture::zoomAfterWheel(capture::kLoupeZoomDefault, 100), capture::kLoupeZoomMax);
    EXPECT_EQ(capture::zoomAfterWheel(capture::kLoupeZoomDefault, -100), capture::kLoupeZoomMin);
    EXPECT_EQ(capture::zoomAfterWheel(7, 1), 8) << "between two levels, in goes to the next";
    EXPECT_EQ(capture::zoomAfterWheel(7, -1), 6);
    EXPECT_GE(capture::kLoupeZoomDefault, 8) << "blocks of at least 8 x 8 device pixels";
    for (int zoom = capture::kLoupeZoomMin; zoom <= capture::kLoupeZoomMax; ++zoom) {
        // For every zoom, the number of cells across an area of 168 device pixels must be odd, so
        // that one cell is the centre, and the cells at that zoom must fit in the area.
        const int cells = capture::loupeCells(zoom, 168);
        EXPECT_EQ(cells % 2, 1) << zoom;
        EXPECT_LE(cells * zoom, 168) << zoom;
    }
}

} // namespace
