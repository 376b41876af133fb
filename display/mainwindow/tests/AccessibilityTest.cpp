// The window by keyboard and through accessibility interfaces: the Tab order over every control,
// the slots used and named by keys, the palette area's cells following the palette on show.

#include "FormFixture.h"
#include "Language.h"
#include "SlotStore.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <vector>

namespace {

constexpr std::int32_t kRed = modColor::RGB(255, 0, 0);

class AccessibilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(QFileInfo(slotstore::filePath()).absolutePath()).removeRecursively();
        translations::install(translations::Language::English);
        form = std::make_unique<frmColorPicker>();
        form->Form_Load();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        translations::install(translations::Language::Chinese);
        QDir(QFileInfo(slotstore::filePath()).absolutePath()).removeRecursively();
    }
    QString nameOf(QObject* object) const
    {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    }

    MessageRecorder recorder;
    std::unique_ptr<frmColorPicker> form;
};

TEST_F(AccessibilityTest, TabReachesEveryControlInOrder)
{
    form->btPalette_Click();
    frmColorPicker& f = *form;
    // The slot row is one stop, and so is each group of options (at its first option).
    const std::vector<QWidget*> expected { f.txCol[0], f.btCopy[0], f.txCol[1], f.btCopy[1],
        f.txCol[2], f.btCopy[2], f.cbWeb, f.scColor[0], f.scColor[1], f.scColor[2], f.opModify[0],
        f.btPick, f.btDialog, f.btPalette, f.btExit, f.pcMain, f.pcVertical, f.opPal[0],
        f.btNotations, f.lbColor, f.pcSmall[0], f.pcSmall[1], f.pcSmall[2], f.pcSmall[3],
        f.lbSlot[0] };
    ASSERT_EQ(QApplication::focusWidget(), f.txCol[0]);
    std::vector<QWidget*> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        seen.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(QApplication::focusWidget(), f.txCol[0]); // round again
}

TEST_F(AccessibilityTest, KeysOnASlotStoreSelectAndDrawAndItsNameFollowsItsColour)
{
    toolkit::ColorLabel* slot = form->lbSlot[2];
    EXPECT_EQ(nameOf(slot), QStringLiteral("Slot 3: white"));
    form->lCurColor = kRed;
    form->ShowColors(kRed);
    slot->setFocus();
    QTest::keyClick(slot, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(slot->backColor(), kRed);
    EXPECT_EQ(nameOf(slot), QStringLiteral("Slot 3: red"));
    EXPECT_EQ(slotstore::load().colors[2], kRed);

    form->lCurColor = 0xFFFFFF;
    form->ShowColors(0xFFFFFF);
    QTest::keyClick(slot, Qt::Key_Return, Qt::ShiftModifier);
    // A gradient: white at its left end, red (shown in the codes) at its right.
    EXPECT_EQ(form->lbColor->Point(0, 10), 0xFFFFFF);
    EXPECT_EQ(form->lbColor->Point(255, 10), kRed);
    QTest::keyClick(slot, Qt::Key_Space);
    EXPECT_EQ(form->lbColor->Point(0, 10), kRed);
    EXPECT_EQ(nameOf(form->lbColor), QStringLiteral("Color bar: red"));
}

// The colours of a slot as painted, 4 pixels in from each corner.
std::vector<QColor> innerCorners(QWidget* slot)
{
    const QImage painted = slot->grab().toImage();
    const int right = painted.width() - 1 - 4;
    const int bottom = painted.height() - 1 - 4;
    return { painted.pixelColor(4, 4), painted.pixelColor(right, 4), painted.pixelColor(4, bottom),
        painted.pixelColor(right, bottom) };
}

TEST_F(AccessibilityTest, AClickedSlotShowsItsColourAndTabMarksItAroundIt)
{
    const QColor red(Qt::red);
    const std::vector<QColor> allRed(4, red);
    form->lCurColor = kRed;
    form->ShowColors(kRed);
    toolkit::ColorLabel* slot = form->lbSlot[2];
    ASSERT_EQ(slot->size(), QSize(20, 19));
    // Right to store, middle to store, left to select: each press gives the slot the focus and
    // leaves its colour in sight, with no mark inside its border.
    for (const Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton, Qt::LeftButton }) {
        SCOPED_TRACE(button);
        QTest::mouseClick(slot, button, {}, QPoint(10, 9));
        ASSERT_TRUE(slot->hasFocus());
        EXPECT_EQ(slot->backColor(), kRed);
        EXPECT_EQ(innerCorners(slot), allRed);
        EXPECT_EQ(slot->grab().toImage().pixelColor(1, 1), red);
    }
    // Back by Shift+Tab from the first box: the row is entered at the slot clicked, marked in its
    // outer ring (border, white, black) with its colour inside.
    QTest::keyClick(slot, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->txCol[0]);
    QTest::keyClick(form->txCol[0], Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(slot->hasFocus());
    const QImage marked = slot->grab().toImage();
    EXPECT_EQ(marked.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(marked.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(marked.pixelColor(3, 3), red);
    EXPECT_EQ(innerCorners(slot), allRed);
    // A click takes the mark away; an arrow key brings it to the next slot.
    QTest::mouseClick(slot, Qt::LeftButton, {}, QPoint(10, 9));
    EXPECT_EQ(slot->grab().toImage().pixelColor(1, 1), red);
    QTest::keyClick(slot, Qt::Key_Left);
    ASSERT_TRUE(form->lbSlot[1]->hasFocus());
    EXPECT_EQ(form->lbSlot[1]->grab().toImage().pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(form->lbSlot[1]->grab().toImage().pixelColor(2, 2), QColor(Qt::black));
}

TEST_F(AccessibilityTest, PaletteCellsFollowThePaletteOnShowNamedByTheirColours)
{
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(form->pcMain);
    const auto cellName = [&](int index) { return area->child(index)->text(QAccessible::Name); };
    ASSERT_EQ(area->childCount(), 16 * 14); // the grid palette, chosen at start
    EXPECT_EQ(cellName(0), QStringLiteral("white"));
    EXPECT_EQ(cellName(2), QStringLiteral("#FFFF99"));

    form->opPal[2]->setChecked(true);
    ASSERT_EQ(area->childCount(), 12 * 12);
    EXPECT_EQ(cellName(2), QStringLiteral("aqua")); // #00FFFF is aqua, never cyan
    EXPECT_EQ(cellName(20), QStringLiteral("aqua"));
    EXPECT_EQ(cellName(139), QStringLiteral("yellowgreen"));

    form->opPal[0]->setChecked(true);
    ASSERT_EQ(area->childCount(), 1); // the square's focus cell
    form->pcMain->setFocusCell({ 0, 0 });
    EXPECT_EQ(cellName(0), QStringLiteral("white"));
    area->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form->txCol[1]->text(), QStringLiteral("#FFFFFF"));
}

TEST_F(AccessibilityTest, ControlsWithoutTextAreNamed)
{
    const std::pair<QObject*, const char*> names[] = {
        { form->btCopy[0], "Copy the Long code" },
        { form->btCopy[2], "Copy the RGB code" },
        { form->scColor[1], "Green" },
        { form->pcVertical, "Hue strip" },
        { form->pcSmall[1], "Invert color" },
        { form->txCol[1], "Hex:" },
    };
    for (const auto& [object, name] : names)
        EXPECT_EQ(nameOf(object), QString::fromLatin1(name));
    // The name list's drop-down, made when first asked for and named by the list's caption once
    // the events of its making are through.
    QAbstractItemView* dropDown = form->cbWeb->view();
    QCoreApplication::processEvents();
    EXPECT_EQ(nameOf(dropDown), QStringLiteral("IE 4+"));
}

} // namespace
