// A whole capture from the main window, with a generated snapshot, on the offscreen platform.

#include "CaptureSession.h"
#include "ColorCodes.h"
#include "FakeSnapshot.h"
#include "FormFixture.h"
#include "frmScreen.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

using testsupport::FakeSnapshot;

// The first message box must show exactly this text, compared as it stands.
const QString kInstruction
    = QStringLiteral("在扫描到的屏幕颜色上点击一下鼠标，该位置的颜色代码即被捕获完成！");

// Formats a colour through modColor::HexCode, the same form the main window's hex field shows, so
// the text comparisons match.
QString hexOf(std::int32_t c)
{
    return QString::fromStdString(modColor::HexCode(c));
}

class CaptureTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The form takes ownership of the back end, and fake stays a non-owning pointer to it for
        // as long as the form lives.
        auto backend = std::make_unique<FakeSnapshot>();
        fake = backend.get();
        form->setSnapshotBackend(std::move(backend));
    }
    // btPick pressed, the instruction box answered, the surface showing.
    capture::frmScreen* pick()
    {
        form->btPick->click();
        capture::CaptureSession* session = form->captureSession();
        // The offscreen platform has one screen, so one surface is expected. Failure is recorded
        // and nullptr returned because gtest's ASSERT macros work only in functions returning
        // void.
        if (!session || session->surfaces().size() != 1) {
            ADD_FAILURE() << "no capture surface";
            return nullptr;
        }
        capture::frmScreen* surface = session->surfaces()[0];
        EXPECT_TRUE(QTest::qWaitForWindowExposed(surface));
        return surface;
    }
    // Unlike pick, this starts nothing and only reports the current session's first surface, or
    // nullptr.
    capture::frmScreen* surface() const
    {
        capture::CaptureSession* session = form->captureSession();
        return session && !session->surfaces().empty() ? session->surfaces()[0] : nullptr;
    }
    FakeSnapshot* fake = nullptr;
};

TEST_F(CaptureTest, PickShowsTheInstructionThenLaysTheSnapshotOverTheScreen)
{
    // This captures the state at the moment the back end snaps; surfaces stays −1 when no session
    // exists then.
    struct AtSnap
    {
        int surfaces = -1;
        bool busy = false;
        std::size_t messages = 0;
    } atSnap;
    fake->onSnap = [&] {
        const capture::CaptureSession* session = form->captureSession();
        atSnap.surfaces = session ? static_cast<int>(session->surfaces().size()) : -1;
        const QCursor* pointer = QGuiApplication::overrideCursor();
        atSnap.busy = pointer && pointer->shape() == Qt::WaitCursor;
        atSnap.messages = messages.size();
    };

    capture::frmScreen* surface = pick();
    ASSERT_NE(surface, nullptr);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Colvane"));
    EXPECT_EQ(messages[0].text, kInstruction);
    // The order matters: the instruction box is answered before the snap, no surface is up to
    // appear in it, and the wait cursor shows only while snapping.
    EXPECT_EQ(atSnap.messages, 1u) << "the box comes first";
    EXPECT_EQ(atSnap.surfaces, 0) << "the snapshot must not show the surface";
    EXPECT_TRUE(atSnap.busy);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is back";
    EXPECT_EQ(fake->snapCount(), 1);

    EXPECT_TRUE(surface->isVisible());
    EXPECT_EQ(surface->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(surface->Picture1->geometry(), surface->rect());
    EXPECT_EQ(surface->Picture1->picture().size(), surface->size());
    // The surface uses the same bitmap cursor as lbColor, with the same image and hot spot.
    EXPECT_EQ(surface->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(surface->cursor().hotSpot(), form->lbColor->cursor().hotSpot());
    EXPECT_TRUE(surface->cursor().pixmap().toImage() == form->lbColor->cursor().pixmap().toImage());
    // btPick stays disabled while a capture runs, so a second one cannot start over it.
    EXPECT_FALSE(form->btPick->isEnabled());
}

// Moves show the colour under the pointer in the main window; a right click with Shift takes the
// colour at its point as any click does, and the next capture starts afresh.
TEST_F(CaptureTest, MovesShowAndAClickTakesTheColour)
{
    capture::frmScreen* surface = pick();
    ASSERT_NE(surface, nullptr);
    // QPointer becomes null once the surface is deleted, which shows below whether the session let
    // it go.
    QPointer<capture::frmScreen> alive = surface;

    QTest::mouseMove(surface->Picture1, QPoint(611, 333));
    const std::int32_t moved = FakeSnapshot::colorAt(611, 333);
    EXPECT_EQ(form->txCol[1]->text(), hexOf(moved)) << "the first move shows at once";
    EXPECT_EQ(form->lCurColor, moved);
    // The displays follow a run of moves once per frame: the last move shows when it ends.
    QTest::mouseMove(surface->Picture1, QPoint(40, 50));
    QTest::mouseMove(surface->Picture1, QPoint(41, 52));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form->txCol[1]->text() == hexOf(FakeSnapshot::colorAt(41, 52)); }, 1000));

    // A click within the frame of a move shows what it takes all the same.
    QTest::mouseMove(surface->Picture1, QPoint(611, 333));
    // The press point, not the last move, decides the colour taken, whatever button or modifier is
    // used.
    QTest::mousePress(surface->Picture1, Qt::RightButton, Qt::ShiftModifier, QPoint(17, 590));
    const std::int32_t taken = FakeSnapshot::colorAt(17, 590);
    EXPECT_EQ(form->txCol[1]->text(), hexOf(taken));
    EXPECT_EQ(form->lCurColor, taken);
    EXPECT_TRUE(form->btPick->isEnabled());
    // Surfaces are removed by deferred deletion, so posted deletes must run before checking that
    // they are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_EQ(form->captureSession(), nullptr);

    // A second capture again shows the instruction box and takes a fresh snapshot.
    capture::frmScreen* again = pick();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(fake->snapCount(), 2);
    EXPECT_FALSE(form->btPick->isEnabled());
}

TEST_F(CaptureTest, TheSurfaceGoesWithTheMainWindow)
{
    QPointer<capture::frmScreen> closed = pick();
    ASSERT_TRUE(closed);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closed) << "closing the main window closes the surface";

    // StartCapture is called directly, not through btPick, to get a live surface for the
    // destruction check.
    form->StartCapture();
    QPointer<capture::frmScreen> destroyed = surface();
    ASSERT_TRUE(destroyed);
    form.reset();
    EXPECT_FALSE(destroyed) << "a main window destroyed without closing takes it along";
}

// Esc: every display shows the colour from before the capture again, and nothing was taken.
TEST_F(CaptureTest, EscShowsTheColourFromBeforeAgain)
{
    // A known colour is set first so that the restore after Esc can be compared with it.
    form->ShowColors(0x123456);
    const QString before = form->txCol[1]->text();
    const std::int32_t selected = form->lCurColor;
    capture::frmScreen* surface = pick();
    ASSERT_NE(surface, nullptr);
    QTest::mouseMove(surface->Picture1, QPoint(40, 50));
    ASSERT_NE(form->txCol[1]->text(), before);
    QTest::keyClick(form.get(), Qt::Key_Escape); // the main window is active; the capture takes it
    EXPECT_EQ(form->txCol[1]->text(), before);
    // The first field holds the colour as a decimal number.
    EXPECT_EQ(form->txCol[0]->text(), QString::number(selected));
    EXPECT_EQ(form->lCurColor, selected);
    EXPECT_TRUE(form->btPick->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->captureSession(), nullptr);
}

TEST_F(CaptureTest, AFailedSnapshotSaysSoAndLeavesBtPickEnabled)
{
    fake->failWith = QStringLiteral("the screen cannot be read here");
    form->btPick->click();
    // The first message is the instruction and the second is the back end's failure text, shown
    // unchanged.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, fake->failWith);
    EXPECT_TRUE(form->btPick->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->captureSession(), nullptr);
}

} // namespace
