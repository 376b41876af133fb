// A capture surface with a generated snapshot, on the offscreen platform.

#include "frmScreen.h"
#include "FakeSnapshot.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::FakeSnapshot;

// Writes each surface callback as a string in call order, so a test checks a whole run of input
// against one vector.
struct Recorder
{
    std::vector<std::string> calls;
    capture::frmScreen::Callbacks callbacks()
    {
        capture::frmScreen::Callbacks c;
        c.moved = [this](QPoint p) { calls.push_back(at("move", p)); };
        // A press that arrives without a point is written as "press none".
        c.pressed = [this](std::optional<QPoint> p) {
            calls.push_back(p ? at("press", *p) : "press none");
        };
        c.key = [this](int key, Qt::KeyboardModifiers m) {
            // Of the modifiers, only Shift is written, which is the only one these tests send.
            calls.push_back("key " + std::to_string(key) + (m & Qt::ShiftModifier ? "+shift" : ""));
        };
        c.wheel = [this](int steps) { calls.push_back("wheel " + std::to_string(steps)); };
        c.activated = [this] { calls.push_back("activate"); };
        return c;
    }
    static std::string at(const char* what, QPoint p)
    {
        return std::string(what) + " " + std::to_string(p.x()) + "," + std::to_string(p.y());
    }
};

// The second of two screens (400 × 300 logical), as a capture prepares its surface: sized to
// the screen, Picture1 over all of it, the screen's part of the snapshot in Picture1.
struct Fixture
{
    explicit Fixture(double dpr)
    {
        FakeSnapshot backend({ { "L", QRect(0, 0, 200, 300), dpr, false },
            { "R", QRect(1000, 0, 400, 300), dpr, true } });
        backend.takeSnapshot(
            [this](capture::SnapshotResult r) { snapshot = std::move(r.snapshot); });
        // Index 1 is the "R" screen at x 1000; its device rectangle comes from the dpr passed in,
        // so the same logical surface tests several scales.
        const capture::ScreenPlace& screen = snapshot.screens[1];
        surface = new capture::frmScreen(screen, recorder.callbacks());
        surface->setGeometry(screen.logical);
        surface->Picture1->setGeometry(0, 0, surface->width(), surface->height());
        // The surface shows only this screen's part of the snapshot, so Picture1 holds device
        // pixels while the widget keeps the 400 × 300 logical size.
        surface->Picture1->setPicture(snapshot.screenImage(1));
        alive = surface;
    }
    // The surface may already be gone through WA_DeleteOnClose; a null QPointer then makes the
    // delete do nothing.
    ~Fixture()
    {
        delete alive.data();
        // Posted deferred deletes run here so objects from this test do not outlive its fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    capture::DesktopSnapshot snapshot;
    Recorder recorder;
    capture::frmScreen* surface = nullptr;
    QPointer<capture::frmScreen> alive;
};

// Twips give the logical position; the pixel reported is the snapshot's device pixel under it,
// counted from the image's origin (this screen starts after the first one's device pixels).
struct PreviewCase
{
    const char* name;
    double dpr;
    double logicalX, logicalY;
    int deviceX, deviceY; // on this screen; -1: outside it, nothing reported
};

class PreviewAtTest : public ::testing::TestWithParam<PreviewCase>
{
};

TEST_P(PreviewAtTest, ReportsTheDevicePixelUnderThePoint)
{
    const PreviewCase& c = GetParam();
    Fixture f(c.dpr);
    // PreviewAt takes twips, so the logical point is scaled by twips per pixel on each axis.
    f.surface->PreviewAt(
        c.logicalX * toolkit::TwipsPerPixelX(), c.logicalY * toolkit::TwipsPerPixelY());
    const QPoint origin = f.snapshot.screens[1].device.topLeft();
    // A point off the screen must produce no move at all, not a move clamped to the edge.
    const std::vector<std::string> expected = c.deviceX < 0
        ? std::vector<std::string> {}
        : std::vector<std::string> { Recorder::at("move", origin + QPoint(c.deviceX, c.deviceY)) };
    EXPECT_EQ(f.recorder.calls, expected);
    // Previewing does not change the picture, which stays at the screen's full device size (800 ×
    // 600 at dpr 2).
    EXPECT_EQ(f.surface->Picture1->picture().size(), f.snapshot.screens[1].device.size());
}

// The device pixel is the logical point times dpr, rounded down: at dpr 2, (10.5, 20.75) gives
// (21, 41.5), so (21, 41); at 1.5, (2, 3.33) gives (3, 5). At dpr 2 the edge point (400, 300)
// still reports (799, 599), but 400.01 reports nothing.
INSTANTIATE_TEST_SUITE_P(Snapshot, PreviewAtTest,
    ::testing::Values(PreviewCase { "origin", 1, 0, 0, 0, 0 },
        PreviewCase { "insideAPixel", 1, 10.9, 20.5, 10, 20 },
        PreviewCase { "lastPixel", 1, 399.99, 299.99, 399, 299 },
        PreviewCase { "rightOfIt", 1, 400, 10, -1, -1 },
        PreviewCase { "leftOfIt", 1, -0.01, 10, -1, -1 },
        PreviewCase { "scaledEvenDevicePixel", 2, 10.0, 20.25, 20, 40 },
        PreviewCase { "scaledOddDevicePixel", 2, 10.5, 20.75, 21, 41 },
        PreviewCase { "scaledLastPixel", 2, 399.99, 299.99, 799, 599 },
        PreviewCase { "oneAndAHalfOddPixel", 1.5, 3.0 / 1.5, 5.0 / 1.5, 3, 5 },
        PreviewCase { "scaledEdgeAsQtRoundsTheLastPixel", 2, 400, 300, 799, 599 },
        PreviewCase { "scaledOutside", 2, 400.01, 0, -1, -1 }),
    [](const auto& row) { return std::string(row.param.name); });

// Pointer, buttons, keys, wheel and activation all reach the session, in order.
TEST(Surface, PassesInputOn)
{
    Fixture f(1);
    f.surface->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.surface));
    // Showing and exposing the window may already have reported calls; only the input sent after
    // this point is checked.
    f.recorder.calls.clear();
    const QPoint origin = f.snapshot.screens[1].device.topLeft();
    // At dpr 1 a widget point maps one to one onto device pixels, offset by the screen's origin in
    // the snapshot.
    QTest::mouseMove(f.surface->Picture1, QPoint(37, 261));
    QTest::mousePress(f.surface->Picture1, Qt::RightButton, Qt::ShiftModifier, QPoint(290, 3));
    for (const auto& [key, modifiers] : { std::pair { Qt::Key_Left, Qt::ShiftModifier },
             std::pair { Qt::Key_Escape, Qt::NoModifier } }) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(f.surface, &press);
    }
    // Wheel steps are 120 angle units each, and the remainder carries over: 120 gives 1; 40, 40
    // and 40 add up to one more step, reported on the third; −240 gives −2.
    for (const int angle : { 120, 40, 40, 40, -240 }) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.surface, &wheel);
    }
    EXPECT_EQ(f.recorder.calls,
        (std::vector<std::string> { Recorder::at("move", origin + QPoint(37, 261)),
            Recorder::at("press", origin + QPoint(290, 3)),
            "key " + std::to_string(Qt::Key_Left) + "+shift",
            "key " + std::to_string(Qt::Key_Escape), "wheel 1", "wheel 1", "wheel -2" }));
    // Escape is passed on as a key like any other and does not close the surface.
    EXPECT_TRUE(f.alive) << "the session closes the surface, not the surface itself";
}

TEST(Surface, ActivationIsReported)
{
    Fixture f(1);
    f.surface->show();
    f.surface->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.surface));
    // Activating the window reports "activate" and nothing else.
    EXPECT_EQ(f.recorder.calls, std::vector<std::string> { "activate" });
}

TEST(Surface, IsAFramelessToolWindowThatNeitherStaysOnTopNorQuits)
{
    Fixture f(1);
    const Qt::WindowFlags flags = f.surface->windowFlags();
    // These flags let the main window be raised above the surfaces, and closing a surface does not
    // end the application.
    EXPECT_EQ(f.surface->windowType(), Qt::Tool);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::X11BypassWindowManagerHint);
    EXPECT_EQ(f.surface->parentWidget(), nullptr);
    EXPECT_TRUE(f.surface->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(f.surface->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(f.surface->Picture1->borderStyle(), toolkit::BorderStyle::None);
    EXPECT_EQ(f.surface->Picture1->scaleMode(), toolkit::ScaleMode::Twip);
}

} // namespace
