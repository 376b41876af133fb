// A whole capture without any main window: two screens from a fake back end, on the offscreen
// platform, driven through the surfaces and the session's own entry points.

#include "CaptureSession.h"
#include "CaptureGeometry.h"
#include "FakeSnapshot.h"
#include "Loupe.h"
#include "QtPrinters.h"
#include "frmScreen.h"
#include "modColor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::FakeSnapshot;

// Left 800 × 600 at scale 1, right (primary) 600 × 400 logical at scale 1.5: 900 × 600 device.
std::vector<capture::ScreenGeometry> twoScreens()
{
    return { { "L", QRect(0, 0, 800, 600), 1.0, false },
        { "R", QRect(800, 0, 600, 400), 1.5, true } };
}

class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        capture::CaptureSession::Callbacks c;
        c.preview = [this](std::int32_t col) { calls.push_back("preview " + hex(col)); };
        c.picked = [this](std::int32_t col) { calls.push_back("picked " + hex(col)); };
        c.cancelled = [this] { calls.push_back("cancelled"); };
        c.failed = [this](capture::ResultKind, const QString& m) {
            calls.push_back("failed " + m.toStdString());
        };
        c.shown = [this] { calls.push_back("shown"); };
        session = std::make_unique<capture::CaptureSession>(backend, std::move(c));
    }
    void TearDown() override
    {
        session.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static std::string hex(std::int32_t c)
    {
        return c < 0 ? "none" : QStringLiteral("%1").arg(c, 6, 16, QLatin1Char('0')).toStdString();
    }
    static std::string colourOf(QPoint p) { return hex(FakeSnapshot::colorAt(p)); }
    void start()
    {
        session->start();
        calls.clear();
    }

    FakeSnapshot backend { twoScreens() };
    std::unique_ptr<capture::CaptureSession> session;
    std::vector<std::string> calls;
};

TEST_F(SessionTest, ShowsOneSurfaceOverEachScreenWithItsPartOfTheSnapshot)
{
    session->start();
    EXPECT_EQ(calls, std::vector<std::string> { "shown" }) << "no colour before the pointer moves";
    const auto surfaces = session->surfaces();
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(surfaces[0]->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(surfaces[1]->geometry(), QRect(800, 0, 600, 400));
    const QImage right = surfaces[1]->Picture1->picture();
    EXPECT_EQ(right.size(), QSize(900, 600));
    EXPECT_EQ(right.devicePixelRatio(), 1.5);
    EXPECT_EQ(right.pixel(0, 0), modColor::ToQRgb(FakeSnapshot::colorAt(800, 0)));
    EXPECT_EQ(right.constBits(), session->snapshot().image.constBits() + 800 * 4)
        << "a view of the snapshot, not a copy";
    ASSERT_NE(session->loupe(), nullptr);
    EXPECT_TRUE(session->loupe()->isVisible());
}

// Pointer moves over either screen show the pixel under them; a press takes it and ends all.
TEST_F(SessionTest, PointerMovesPreviewAndAPressTakes)
{
    start();
    const auto surfaces = session->surfaces();
    QTest::mouseMove(surfaces[0]->Picture1, QPoint(799, 599));
    session->pointAt(QPoint(1699, 599));
    QCoreApplication::processEvents(); // the loupe follows once per pass of the event loop
    EXPECT_EQ(session->loupe()->pick(), QPoint(1699, 599));
    QTest::mousePress(surfaces[1]->Picture1, Qt::MiddleButton, Qt::NoModifier, QPoint(2, 2));
    // Logical 2,2 at scale 1.5 is device pixel 3,3 of the right screen.
    EXPECT_EQ(calls,
        (std::vector<std::string> { "preview " + colourOf({ 799, 599 }),
            "preview " + colourOf({ 1699, 599 }), "preview " + colourOf({ 803, 3 }),
            "picked " + colourOf({ 803, 3 }) }));
    EXPECT_FALSE(session->isRunning());
    EXPECT_TRUE(session->surfaces().empty() || !session->surfaces()[0]->isVisible());
    EXPECT_EQ(session->loupe(), nullptr);
    EXPECT_TRUE(session->snapshot().isNull()) << "the session lets go of the snapshot";
    calls.clear();
    session->pointAt(QPoint(1, 1));
    session->keyPressed(Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(calls.empty()) << "nothing after the end";
}

struct KeyCase
{
    const char* name;
    QPoint from;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    QPoint pick; // where it ends
};

class SessionKeysTest : public SessionTest, public ::testing::WithParamInterface<KeyCase>
{
};

// Arrows move by one device pixel, Shift by ten, across screens, the pointer asked to follow;
// then Enter takes the colour exactly as a press there would.
TEST_P(SessionKeysTest, MoveThePickThenEnterTakesIt)
{
    const KeyCase& c = GetParam();
    start();
    session->pointAt(c.from);
    calls.clear();
    backend.warps.clear();
    for (const auto& [key, modifiers] : c.keys)
        session->keyPressed(key, modifiers);
    EXPECT_EQ(session->pickPosition(), c.pick);
    ASSERT_EQ(backend.warps.size(), c.keys.size());
    EXPECT_EQ(backend.warps.back(), c.pick);
    ASSERT_EQ(calls.size(), c.keys.size());
    EXPECT_EQ(calls.back(), "preview " + colourOf(c.pick));
    calls.clear();
    session->keyPressed(Qt::Key_Enter, Qt::NoModifier);
    EXPECT_EQ(calls,
        (std::vector<std::string> { "preview " + colourOf(c.pick), "picked " + colourOf(c.pick) }));
}

constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;

INSTANTIATE_TEST_SUITE_P(Keys, SessionKeysTest,
    ::testing::Values(
        KeyCase { "arrows", { 100, 100 },
            { { Qt::Key_Right, kNone }, { Qt::Key_Right, kNone }, { Qt::Key_Down, kNone },
                { Qt::Key_Left, kShift }, { Qt::Key_Up, kShift } },
            { 92, 91 } },
        KeyCase {
            "acrossToTheRightScreen", { 795, 300 }, { { Qt::Key_Right, kShift } }, { 805, 300 } },
        KeyCase { "backToTheLeftScreen", { 800, 599 }, { { Qt::Key_Left, kNone } }, { 799, 599 } },
        KeyCase { "edgeOfTheDesktop", { 3, 2 },
            { { Qt::Key_Left, kShift }, { Qt::Key_Up, kShift } }, { 0, 0 } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SessionTest, SpaceTakesAndEscCancels)
{
    start();
    session->pointAt(QPoint(10, 20));
    session->keyPressed(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(calls.back(), "picked " + colourOf({ 10, 20 }));

    SetUp();
    start();
    session->pointAt(QPoint(10, 20));
    session->keyPressed(Qt::Key_A, Qt::NoModifier); // ignored
    session->keyPressed(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(calls, (std::vector<std::string> { "preview " + colourOf({ 10, 20 }), "cancelled" }));
    EXPECT_FALSE(session->isRunning());
}

// A window manager or compositor that closes any of the capture's windows ends the capture as Esc
// does, once: every other window goes too.
TEST_F(SessionTest, AWindowClosedFromOutsideCancels)
{
    const std::pair<const char*, std::function<QWidget*()>> rows[] = {
        { "the first surface", [this] { return session->surfaces()[0]; } },
        { "the second surface", [this] { return session->surfaces()[1]; } },
        { "the loupe", [this] { return session->loupe(); } },
    };
    for (const auto& [name, window] : rows) {
        SCOPED_TRACE(name);
        SetUp();
        start();
        QPointer<QWidget> closed = window();
        QPointer<capture::frmScreen> other = session->surfaces()[1];
        closed->close();
        EXPECT_EQ(calls, std::vector<std::string> { "cancelled" });
        EXPECT_FALSE(session->isRunning());
        EXPECT_EQ(session->loupe(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(other.isNull()) << "the other surface stayed";
    }
}

// The keyboard is the capture's while it shows, and goes back where it was afterwards.
TEST_F(SessionTest, TakesTheKeyboardAndGivesItBack)
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    start();
    EXPECT_TRUE(QTest::qWaitFor([] {
        return qobject_cast<capture::frmScreen*>(QApplication::activeWindow()) != nullptr;
    })) << "a surface takes the focus";
    QTest::keyClick(&edit, Qt::Key_A); // not the capture's: the line edit's
    EXPECT_EQ(edit.text(), QStringLiteral("a"));
    QTest::keyClick(&edit, Qt::Key_Escape); // sent to the line edit, taken by the capture
    EXPECT_EQ(calls, std::vector<std::string> { "cancelled" });
    EXPECT_TRUE(QTest::qWaitForWindowActive(&edit));
    EXPECT_TRUE(edit.hasFocus());
}

TEST_F(SessionTest, TheWheelZoomsTheLoupe)
{
    start();
    const int before = session->loupe()->zoom();
    EXPECT_GE(before, 8);
    session->wheel(1);
    EXPECT_GT(session->loupe()->zoom(), before);
    session->wheel(-100);
    EXPECT_EQ(session->loupe()->zoom(), capture::kLoupeZoomMin);
    EXPECT_TRUE(calls.empty()) << "zooming picks nothing";
}

// A failure says why; a cancel of the desktop's dialog is the user's choice and says nothing.
TEST_F(SessionTest, AFailedOrCancelledSnapshotShowsNothing)
{
    backend.failWith = QStringLiteral("no screen here");
    session->start();
    EXPECT_EQ(calls, std::vector<std::string> { "failed no screen here" });
    EXPECT_TRUE(session->surfaces().empty());
    EXPECT_FALSE(session->isRunning());

    SetUp();
    calls.clear();
    backend.failWith.clear();
    backend.failKind = capture::ResultKind::Cancelled;
    session->start();
    EXPECT_EQ(calls, std::vector<std::string> { "cancelled" });
    EXPECT_TRUE(session->surfaces().empty());
    EXPECT_FALSE(session->isRunning());
}

// A back end that answers later, as a portal does: nothing shows until it answers, and an
// answer that comes after the session is gone changes nothing.
TEST_F(SessionTest, ALateAnswerShowsThenOrNotAtAll)
{
    backend.answerLater = true;
    session->start();
    EXPECT_TRUE(session->isRunning());
    EXPECT_TRUE(session->surfaces().empty());
    backend.answer();
    EXPECT_EQ(calls, std::vector<std::string> { "shown" });
    EXPECT_EQ(session->surfaces().size(), 2u);

    SetUp();
    calls.clear();
    session->start();
    session.reset();
    backend.answer();
    EXPECT_TRUE(calls.empty());
}

// The loupe, as drawn: each snapshot pixel one sharp block of zoom × zoom device pixels (less
// the grid line), the centre outlined.
TEST_F(SessionTest, TheLoupeDrawsEachPixelAsASharpBlock)
{
    start();
    const QPoint pick(300, 200);
    session->pointAt(pick);
    QCoreApplication::processEvents();
    capture::Loupe* loupe = session->loupe();
    const QImage shot = loupe->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int z = loupe->zoom();
    const int half = loupe->cells() / 2;
    auto rgb = [](QPoint p) { return modColor::ToQRgb(FakeSnapshot::colorAt(p)); };
    int wrong = 0;
    for (int cy = -2; cy <= 2; ++cy) {
        for (int cx = -2; cx <= 2; ++cx) {
            const QPoint block((half + cx) * z, (half + cy) * z);
            // Leave out the grid line (first row and column) and the centre's two rings.
            for (int y = 2; y < z - 1; ++y)
                for (int x = 2; x < z - 1; ++x)
                    wrong += shot.pixel(block + QPoint(x, y)) != rgb(pick + QPoint(cx, cy));
        }
    }
    EXPECT_EQ(wrong, 0);
    const QPoint centre(half * z, half * z);
    EXPECT_EQ(shot.pixel(centre + QPoint(-1, z / 2)), qRgb(0, 0, 0)) << "black ring outside";
    EXPECT_EQ(shot.pixel(centre + QPoint(0, z / 2)), qRgb(255, 255, 255)) << "white ring inside";
    EXPECT_NE(shot.pixel(centre + QPoint(z / 2, z)), rgb(pick + QPoint(0, 1))) << "grid line";
    // Beside the pick on its screen, never over it.
    EXPECT_FALSE(loupe->geometry().contains(QPoint(300, 200)));
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(loupe->geometry()));
}

} // namespace
