// Where each screen lies in a portal's screenshot of the whole desktop, and which device pixel a
// pointer position on a screen picks there, for outputs at scale 1, 2 and 1.5 and side by side.

#include "PortalSnapshot.h"
#include "CaptureGeometry.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using capture::ScreenGeometry;

struct Layout
{
    const char* name;
    std::vector<ScreenGeometry> screens; // logical geometry as Qt reports it on Wayland
    QSize image; // what the portal returned
    std::vector<QRect> device; // expected place of each screen in the image
    QPointF pointer; // on the last screen, relative to its corner (logical)
    QPoint picked; // the image pixel it picks
    std::vector<double> ratio = {}; // device pixels per surface unit, when not all the same
};

TEST(PortalSnapshot, ScreensPlacedInTheScreenshotAndPointerMappedToItsPixels)
{
    const Layout layouts[] = {
        { "one output at scale 1", { { "A", QRect(0, 0, 1280, 1024), 1, true } }, QSize(1280, 1024),
            { QRect(0, 0, 1280, 1024) }, QPointF(1279.5, 0), QPoint(1279, 0) },
        { "one output at scale 2", { { "A", QRect(0, 0, 640, 512), 2, true } }, QSize(1280, 1024),
            { QRect(0, 0, 1280, 1024) }, QPointF(320.5, 511.75), QPoint(641, 1023) },
        // sway rounds 1280x1024 / 1.5 to 853x682 logical; grim's image is 1280x1023.
        { "one output at scale 1.5", { { "A", QRect(0, 0, 853, 682), 2, true } }, QSize(1280, 1023),
            { QRect(0, 0, 1280, 1023) }, QPointF(852.9, 681.9), QPoint(1279, 1022) },
        // mutter's default layout is in device pixels: it reports the output's device size as
        // its logical size, while a full-screen surface on it is 960 × 540 units of 2 pixels.
        { "one output at scale 2, laid out in device pixels",
            { { "A", QRect(0, 0, 1920, 1080), 2, true } }, QSize(1920, 1080),
            { QRect(0, 0, 1920, 1080) }, QPointF(700.5, 400.25), QPoint(1401, 800) },
        { "scale 2 beside scale 1, laid out in device pixels",
            { { "A", QRect(0, 0, 1920, 1080), 2, true },
                { "B", QRect(1920, 0, 1280, 1024), 1, false } },
            QSize(3200, 1080), { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024) },
            QPointF(10.5, 20.5), QPoint(1930, 20), { 2, 1 } },
        // A scale 2 output beside a scale 1 one: the screenshot has every output at scale 2.
        { "scale 1 left of scale 2",
            { { "A", QRect(0, 0, 800, 600), 1, false }, { "B", QRect(800, 0, 640, 512), 2, true } },
            QSize(2880, 1200), { QRect(0, 0, 1600, 1200), QRect(1600, 0, 1280, 1024) },
            QPointF(0.5, 0.5), QPoint(1601, 1) },
        // The primary on the right and the other left of the origin, lower down.
        { "left of the origin",
            { { "B", QRect(0, 0, 1280, 1024), 1, true },
                { "A", QRect(-1024, 200, 1024, 768), 1, false } },
            QSize(2304, 1024), { QRect(1024, 0, 1280, 1024), QRect(0, 200, 1024, 768) },
            QPointF(1023.9, 767.9), QPoint(1023, 967) },
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const auto places = capture::placeScreensInScreenshot(layout.screens, layout.image);
        ASSERT_EQ(places.size(), layout.device.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].device, layout.device[i]) << "screen " << i;
            EXPECT_EQ(places[i].logical, layout.screens[i].logical);
            EXPECT_EQ(places[i].primary, layout.screens[i].primary);
            EXPECT_EQ(places[i].dpr, layout.ratio.empty() ? places[0].dpr : layout.ratio[i]);
        }
        const auto picked = capture::pixelAt(places.back(), layout.pointer);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(*picked, layout.picked);
        // Each device pixel maps back onto itself (the keys move by device pixels).
        const QPointF back = capture::logicalPointOf(places.back(), layout.picked);
        EXPECT_EQ(
            capture::pixelAt(places.back(), back - places.back().logical.topLeft()), layout.picked);
    }
}

TEST(PortalSnapshot, NothingToPlaceWithoutScreensOrImage)
{
    EXPECT_TRUE(capture::placeScreensInScreenshot({}, QSize(10, 10)).empty());
    EXPECT_TRUE(
        capture::placeScreensInScreenshot({ { "A", QRect(0, 0, 10, 10), 1, true } }, QSize())
            .empty());
}

} // namespace
