// Keyboard use of the classic controls: keys that click, the focus cell of a picture box, and a
// row of controls walked with the arrows as one Tab stop.

#include "Keyboard.h"
#include "ColorLabel.h"
#include "PictureBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using toolkit::PictureBox;

namespace {

// One key press and the click it should give; held is the modifier set the click carries, which
// can differ from the key's own.
struct KeyCase
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButton button; // NoButton: no click
    Qt::KeyboardModifiers held; // the click's
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
// Keypad Enter clicks like Return, with KeypadModifier dropped; Shift+F10 gives a right click
// whose Shift is used up by the key; F10 alone, Ctrl+Shift+F10 and letters do not click.
const KeyCase kKeys[] = {
    { "Return", Qt::Key_Return, kNone, Qt::LeftButton, kNone },
    { "KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, Qt::LeftButton, kNone },
    { "Space", Qt::Key_Space, kNone, Qt::LeftButton, kNone },
    { "ShiftReturn", Qt::Key_Return, Qt::ShiftModifier, Qt::LeftButton, Qt::ShiftModifier },
    { "CtrlShiftSpace", Qt::Key_Space, Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton,
        Qt::ShiftModifier | Qt::ControlModifier },
    { "Menu", Qt::Key_Menu, kNone, Qt::RightButton, kNone },
    { "ShiftF10", Qt::Key_F10, Qt::ShiftModifier, Qt::RightButton, kNone },
    { "F10Alone", Qt::Key_F10, kNone, Qt::NoButton, kNone },
    { "CtrlShiftF10", Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, Qt::NoButton, kNone },
    { "Letter", Qt::Key_A, kNone, Qt::NoButton, kNone },
};

TEST(KeyClick, EnterAndSpaceClickLeftWithTheirModifiersMenuAndShiftF10Right)
{
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(k.name);
        // A bare event, so keyClick is tested without any widget.
        const QKeyEvent event(QEvent::KeyPress, k.key, k.modifiers);
        const auto click = toolkit::keyClick(event);
        // A click must come exactly when a button is expected.
        ASSERT_EQ(click.has_value(), k.button != Qt::NoButton);
        if (click) {
            EXPECT_EQ(click->button, k.button);
            EXPECT_EQ(click->modifiers, k.held);
        }
    }
}

// A 16 x 14 grid on a 256 x 256 area, as the grid palette lies.
std::unique_ptr<PictureBox> makeGridBox()
{
    auto box = std::make_unique<PictureBox>();
    // 260 pixels square; the tests take the area as 256 pixels from (2, 2), so a column is 16
    // pixels and a row 256 / 14, about 18.29.
    box->resize(260, 260);
    box->setBackColor(0x336699);
    box->setCells(16, 14);
    box->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    // With focus, moves of the focus cell are also told to screen readers.
    box->setFocus();
    return box;
}

TEST(PictureBoxKeys, ArrowsMoveTheFocusCellWithinTheGrid)
{
    const auto box = makeGridBox();
    // A box with cells takes both Tab and click focus.
    EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
    QSignalSpy moved(box.get(), &PictureBox::FocusCellChanged);
    // Shift+Down steps ten rows, from row 0 to 10, and then 20 clamps to 13; End, PageUp, Home and
    // PageDown jump to the last column, the first row, the first column and the last row.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint cell;
    } steps[] = {
        { Qt::Key_Left, Qt::NoModifier, { 0, 0 } }, // already at the edge: no change
        { Qt::Key_Right, Qt::NoModifier, { 1, 0 } },
        { Qt::Key_Down, Qt::ShiftModifier, { 1, 10 } },
        { Qt::Key_Down, Qt::ShiftModifier, { 1, 13 } }, // stops at the last row
        { Qt::Key_End, Qt::NoModifier, { 15, 13 } },
        { Qt::Key_PageUp, Qt::NoModifier, { 15, 0 } },
        { Qt::Key_Home, Qt::NoModifier, { 0, 0 } },
        { Qt::Key_PageDown, Qt::NoModifier, { 0, 13 } },
    };
    for (const auto& step : steps) {
        QTest::keyClick(box.get(), step.key, step.modifiers);
        EXPECT_EQ(box->focusCell(), step.cell) << QKeySequence(step.key).toString().toStdString();
    }
    // Eight steps, of which only the first changes nothing, give seven signals.
    EXPECT_EQ(moved.count(), 7);
}

TEST(PictureBoxKeys, ClickKeysRaiseDownAndUpAtTheCellCentre)
{
    const auto box = makeGridBox();
    // The bottom-right cell, whose height cellRect rounds but whose centre it does not.
    box->setFocusCell({ 15, 13 });
    QSignalSpy down(box.get(), &PictureBox::MouseDown);
    QSignalSpy up(box.get(), &PictureBox::MouseUp);
    // Shift+Return clicks left with Shift (1, 1); Menu clicks right with no modifiers (2, 0).
    QTest::keyClick(box.get(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(box.get(), Qt::Key_Menu);
    ASSERT_EQ(down.count(), 2);
    ASSERT_EQ(up.count(), 2);
    // Cell (15, 13) spans x 240..255 and y 237.7..256 of the area.
    const QList<QVariant> expected { 1, 1, 248.0, 256.0 * 13.5 / 14 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(down.at(0).at(i).toDouble(), expected[i].toDouble()) << i;
        EXPECT_DOUBLE_EQ(up.at(0).at(i).toDouble(), expected[i].toDouble()) << i;
    }
    EXPECT_EQ(down.at(1).at(0).toInt(), 2);
    EXPECT_EQ(down.at(1).at(1).toInt(), 0);
    // The centre reads the cell's own pixel.
    EXPECT_EQ(box->Point(expected[2].toDouble(), expected[3].toDouble()), 0x336699);
}

TEST(PictureBoxKeys, FocusMarkIsPaintedButNeverRead)
{
    const auto box = makeGridBox();
    box->setFocusCell({ 3, 2 });
    // image() is the kept drawing; grab() is what the widget paints.
    const QImage kept = box->image();
    const QImage painted = box->grab().toImage();
    const QRect cell = box->cellRect({ 3, 2 });
    // The mark is black on the cell's edge, with a white ring one pixel inside.
    EXPECT_EQ(painted.pixelColor(cell.topLeft()), QColor(Qt::black));
    EXPECT_EQ(painted.pixelColor(cell.topLeft() + QPoint(1, 1)), QColor(Qt::white));
    // The mark is only painted: the kept image and Point still show the back colour under it.
    EXPECT_EQ(box->image(), kept);
    const QPoint inArea = cell.topLeft() - box->drawingArea().topLeft();
    EXPECT_EQ(box->Point(inArea.x(), inArea.y()), 0x336699);
}

TEST(PictureBoxKeys, FocusMarkShowsAfterKeysAndNotAfterClicks)
{
    // A window with the box and a line edit, so focus can leave the box and come back for
    // different reasons.
    QWidget window;
    auto* box = new PictureBox(&window);
    box->setGeometry(0, 0, 260, 260);
    box->setBackColor(0x336699);
    box->setCells(16, 14);
    auto* other = new QLineEdit(&window);
    other->setGeometry(0, 270, 100, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The mark's white ring lies one pixel inside the focus cell.
    const auto marked = [box] {
        const QPoint ring = box->cellRect(box->focusCell()).topLeft() + QPoint(1, 1);
        return box->grab().toImage().pixelColor(ring) == QColor(Qt::white);
    };
    // Each step ends with the box focused; only keyboard use, Tab and shortcut focus show the
    // mark, while clicks, Shift alone and the window regaining focus do not.
    const struct
    {
        const char* name;
        std::function<void()> step;
        bool marked;
    } steps[] = {
        { "a click gives the focus",
            [&] {
                QTest::mouseClick(box, Qt::LeftButton, {}, { 40, 40 });
            },
            false },
        { "Shift alone, as before a Shift-click", [&] { QTest::keyClick(box, Qt::Key_Shift); },
            false },
        { "an arrow key", [&] { QTest::keyClick(box, Qt::Key_Right); }, true },
        { "a right click in the box", [&] { QTest::mouseClick(box, Qt::RightButton); }, false },
        { "Enter", [&] { QTest::keyClick(box, Qt::Key_Return); }, true },
        { "a click elsewhere, then Tab",
            [&] {
                QTest::mouseClick(other, Qt::LeftButton);
                // The focus reason is given directly, as Tab would give it.
                box->setFocus(Qt::TabFocusReason);
            },
            true },
        { "a click elsewhere, then a shortcut",
            [&] {
                QTest::mouseClick(other, Qt::LeftButton);
                box->setFocus(Qt::ShortcutFocusReason);
            },
            true },
        { "a click elsewhere, then the window's focus back",
            [&] {
                QTest::mouseClick(other, Qt::LeftButton);
                // Regaining focus with the window hides the mark, even though keys showed it
                // before.
                box->setFocus(Qt::ActiveWindowFocusReason);
            },
            false },
    };
    for (const auto& step : steps) {
        step.step();
        ASSERT_TRUE(box->hasFocus()) << step.name;
        EXPECT_EQ(marked(), step.marked) << step.name;
    }
}

TEST(PictureBoxKeys, PressPutsTheFocusCellUnderThePointerAndNoCellsTakeNoFocus)
{
    const auto box = makeGridBox();
    // Area point (40, 100) is column 40 / 16 = 2 and row 100 * 14 / 256 = 5.47, so 5: a press
    // moves the focus cell under the pointer.
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(2 + 40, 2 + 100));
    EXPECT_EQ(box->focusCell(), QPoint(2, 5));
    box->setCells(0, 0);
    // Zero cells drop the focus policy.
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    QSignalSpy down(box.get(), &PictureBox::MouseDown);
    QTest::keyClick(box.get(), Qt::Key_Return);
    // Without cells Return is passed on and clicks nothing.
    EXPECT_EQ(down.count(), 0);
}

TEST(ColorLabelKeys, ClickKeysRaiseMouseDownAndLeftOnesClick)
{
    toolkit::ColorLabel label;
    label.resize(20, 19);
    label.setFocusPolicy(Qt::StrongFocus);
    QSignalSpy down(&label, &toolkit::ColorLabel::MouseDown);
    QSignalSpy click(&label, &toolkit::ColorLabel::Click);
    // Space clicks left, Shift+F10 right, and Shift+Return left with Shift 1.
    QTest::keyClick(&label, Qt::Key_Space);
    QTest::keyClick(&label, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(&label, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(down.count(), 3);
    EXPECT_EQ(down.at(0).at(0).toInt(), 1);
    EXPECT_EQ(down.at(1).at(0).toInt(), 2);
    EXPECT_EQ(down.at(2).at(1).toInt(), 1);
    // The click lands at the label's centre, 20 / 2 = 10.
    EXPECT_DOUBLE_EQ(down.at(0).at(2).toDouble(), 10.0);
    // Only the two left-button keys raise Click.
    EXPECT_EQ(click.count(), 2);
}

TEST(FocusRow, OneTabStopThatTheArrowsWalk)
{
    QWidget window;
    std::vector<QWidget*> row;
    for (int i = 0; i < 4; ++i)
        row.push_back(new toolkit::ColorLabel(QString(), &window));
    auto* after = new QWidget(&window);
    after->setFocusPolicy(Qt::StrongFocus);
    // FocusRow is created over the four labels, with the window as its parent.
    new toolkit::FocusRow(row, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    row[0]->setFocus();
    const auto policies = [&] {
        std::vector<Qt::FocusPolicy> p;
        for (QWidget* w : row)
            p.push_back(w->focusPolicy());
        return p;
    };
    QTest::keyClick(row[0], Qt::Key_Right);
    QTest::keyClick(row[1], Qt::Key_Right);
    EXPECT_TRUE(row[2]->hasFocus());
    // Only the focused member keeps StrongFocus; the others drop to ClickFocus, so Tab stops on
    // the row once.
    EXPECT_EQ(policies(),
        (std::vector<Qt::FocusPolicy> {
            Qt::ClickFocus, Qt::ClickFocus, Qt::StrongFocus, Qt::ClickFocus }));
    // End jumps to the last member and Home to the first.
    QTest::keyClick(row[2], Qt::Key_End);
    EXPECT_TRUE(row[3]->hasFocus());
    QTest::keyClick(row[3], Qt::Key_Right); // stays at the end
    EXPECT_TRUE(row[3]->hasFocus());
    QTest::keyClick(row[3], Qt::Key_Home);
    EXPECT_TRUE(row[0]->hasFocus());
    // Tab leaves the row at once, from any member.
    QTest::keyClick(row[0], Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
}

} // namespace
