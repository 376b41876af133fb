// The capture surface with a generated snapshot, on the offscreen platform.

#include "frmScreen.h"
#include "ScreenAPI.h"
#include "Twips.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Recorder
{
    std::vector<std::string> calls;
    // The three lambdas capture this, so the Recorder must outlive every surface built from them;
    // SurfaceTest keeps it as a member for that. Their order follows the braced initialisation of
    // Callbacks: colour shown, capture ended, activation.
    capture::frmScreen::Callbacks callbacks()
    {
        return {
            [this](std::int32_t c) { calls.push_back("show " + std::to_string(c)); },
            [this] { calls.push_back("ended"); },
            [this] { calls.push_back("activate"); },
        };
    }
};

// The text the first callback records, so expectations are written in the same form as the calls.
std::string shown(std::int32_t c)
{
    return "show " + std::to_string(c);
}

// A surface prepared as a capture prepares it: sized to the screen, Picture1 over all of it, the
// snapshot in Picture1. A snapshot of dpr 2 stands for a screen scaled by 2.
capture::frmScreen* makeSurface(Recorder& recorder, double dpr = 1.0)
{
    // The surface is always 400 by 300 logical pixels; the snapshot has dpr times as many device
    // pixels, so dpr 2 gives an 800 by 600 snapshot.
    const QSize logical(400, 300);
    capture::FakeScreenAPI api(
        static_cast<int>(logical.width() * dpr), static_cast<int>(logical.height() * dpr), dpr);
    auto* surface = new capture::frmScreen(recorder.callbacks());
    surface->setGeometry(QRect(QPoint(0, 0), logical));
    // Picture1 covers the whole surface, so a point on Picture1 is the same point on the surface.
    surface->Picture1->setGeometry(0, 0, surface->width(), surface->height());
    surface->Picture1->setPicture(api.SnapScreen());
    return surface;
}

void processDeferredDeletes()
{
    // Delivers queued deleteLater requests now, so a test can see a surface disappear without
    // running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class SurfaceTest : public ::testing::Test
{
protected:
    // Deletes the surface only if it still exists (deleting null does nothing), then flushes
    // deletes it queued itself.
    void TearDown() override
    {
        delete alive.data();
        processDeferredDeletes();
    }
    capture::frmScreen* make(double dpr = 1.0)
    {
        capture::frmScreen* surface = makeSurface(recorder, dpr);
        alive = surface;
        return surface;
    }
    Recorder recorder;
    QPointer<capture::frmScreen> alive; // null once the surface is deleted
};

// Twips give the logical position; the snapshot pixel read is the device pixel under it.
struct PreviewCase
{
    const char* name;
    double dpr;
    double logicalX, logicalY; // in logical pixels
    int deviceX, deviceY; // -1: outside the snapshot
};

class PreviewAtTest : public SurfaceTest, public ::testing::WithParamInterface<PreviewCase>
{
};

// As the rows expect, the device pixel is the logical coordinate times dpr, rounded down: 10.5 and
// 20.75 at dpr 2 give 21 and 41.5, so pixel (21, 41). Points outside the surface record -1.
TEST_P(PreviewAtTest, ShowsThePixelUnderThePoint)
{
    const PreviewCase& c = GetParam();
    capture::frmScreen* surface = make(c.dpr);
    const double tx = toolkit::TwipsPerPixelX();
    const double ty = toolkit::TwipsPerPixelY();
    // Multiplying by the twips per pixel turns each logical coordinate into the twips that
    // PreviewAt takes.
    surface->PreviewAt(c.logicalX * tx, c.logicalY * ty);
    const std::int32_t expected
        = c.deviceX < 0 ? -1 : capture::FakeScreenAPI::colorAt(c.deviceX, c.deviceY);
    EXPECT_EQ(recorder.calls, std::vector<std::string> { shown(expected) });
}

// The rows bracket the edges: 399.99 is still the last pixel, 400 and -0.01 fall outside. The last
// argument names each instantiation after its row.
INSTANTIATE_TEST_SUITE_P(Snapshot, PreviewAtTest,
    ::testing::Values(PreviewCase { "origin", 1, 0, 0, 0, 0 },
        PreviewCase { "insideAPixel", 1, 10.9, 20.5, 10, 20 },
        PreviewCase { "beyondTheFirstLine", 1, 300.2, 256.0, 300, 256 },
        PreviewCase { "lastPixel", 1, 399.99, 299.99, 399, 299 },
        PreviewCase { "rightOfIt", 1, 400, 10, -1, -1 },
        PreviewCase { "belowIt", 1, 10, 300, -1, -1 },
        PreviewCase { "leftOfIt", 1, -0.01, 10, -1, -1 },
        PreviewCase { "scaledEvenDevicePixel", 2, 10.0, 20.25, 20, 40 },
        PreviewCase { "scaledOddDevicePixel", 2, 10.5, 20.75, 21, 41 },
        PreviewCase { "scaledBeyond255", 2, 150.5, 149.5, 301, 299 },
        PreviewCase { "scaledLastPixel", 2, 399.99, 299.99, 799, 599 },
        PreviewCase { "scaledOutside", 2, 400, 0, -1, -1 }),
    [](const auto& row) { return std::string(row.param.name); });

// At dpr 1 a pointer position on Picture1 reads the same coordinates in the snapshot. The calls
// are cleared after exposure, so only the two moves count, in order, and the surface must still
// exist afterwards.
TEST_F(SurfaceTest, PointerMovesShowTheColourUnderThePointer)
{
    capture::frmScreen* surface = make();
    surface->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(surface));
    recorder.calls.clear();
    QTest::mouseMove(surface->Picture1, QPoint(37, 261));
    QTest::mouseMove(surface->Picture1, QPoint(290, 3));
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string> { shown(capture::FakeScreenAPI::colorAt(37, 261)),
            shown(capture::FakeScreenAPI::colorAt(290, 3)) }));
    EXPECT_TRUE(alive);
}

// Any button, with or without Shift, Ctrl or Alt, takes the colour at the press and ends the
// capture, also when no move came before the press.
struct PressCase
{
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
};

class PressTest : public SurfaceTest, public ::testing::WithParamInterface<PressCase>
{
};

// The press alone must produce the colour and then the end, in that order, with no prior move.
TEST_P(PressTest, TakesTheColourAndClosesTheSurface)
{
    capture::frmScreen* surface = make();
    surface->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(surface));
    recorder.calls.clear();
    const QPoint at(123, 45);
    QTest::mousePress(surface->Picture1, GetParam().button, GetParam().modifiers, at);
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string> { shown(capture::FakeScreenAPI::colorAt(123, 45)), "ended" }));
    ASSERT_TRUE(alive); // deleted later, not inside its own handler
    // The surface is hidden at once, while its deletion waits for the deferred delete below.
    EXPECT_FALSE(surface->isVisible());
    processDeferredDeletes();
    EXPECT_FALSE(alive) << "the surface and its snapshot are gone";
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressTest,
    ::testing::Values(PressCase { "left", Qt::LeftButton, Qt::NoModifier },
        PressCase { "right", Qt::RightButton, Qt::NoModifier },
        PressCase { "middle", Qt::MiddleButton, Qt::NoModifier },
        PressCase { "shiftLeft", Qt::LeftButton, Qt::ShiftModifier },
        PressCase { "ctrlAltRight", Qt::RightButton, Qt::ControlModifier | Qt::AltModifier }),
    [](const auto& row) { return std::string(row.param.name); });

// Activating must report exactly one activation and no colour, since no pointer moved.
TEST_F(SurfaceTest, ActivationBringsTheMainWindowForward)
{
    capture::frmScreen* surface = make();
    surface->show();
    surface->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(surface));
    EXPECT_EQ(recorder.calls, std::vector<std::string> { "activate" });
}

// Checks the surface is a parentless, frameless tool window that deletes itself on close and does
// not end the application when closed.
TEST_F(SurfaceTest, IsAFramelessToolWindowThatNeitherStaysOnTopNorQuits)
{
    capture::frmScreen* surface = make();
    const Qt::WindowFlags flags = surface->windowFlags();
    EXPECT_EQ(surface->windowType(), Qt::Tool);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::X11BypassWindowManagerHint);
    EXPECT_EQ(surface->parentWidget(), nullptr);
    EXPECT_TRUE(surface->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(surface->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(surface->Picture1->borderStyle(), toolkit::BorderStyle::None);
    EXPECT_EQ(surface->Picture1->scaleMode(), toolkit::ScaleMode::Twip);
}

} // namespace
