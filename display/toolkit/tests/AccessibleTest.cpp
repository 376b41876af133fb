// What screen readers get from the toolkit's controls through Qt's accessibility interfaces:
// roles, names, the cells of a picture box as children, and actions that click.

#include "ColorLabel.h"
#include "PictureBox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using toolkit::PictureBox;

namespace {

// A 68 by 36 widget; the tests place its drawing area at (2, 2) with 64 by 32 pixels, so 4 by 2
// cells are 16 pixels square. Cells are named "x,y".
std::unique_ptr<PictureBox> makeBox(int columns, int rows, bool listed)
{
    auto box = std::make_unique<PictureBox>();
    box->resize(64 + 4, 32 + 4);
    box->setBackColor(0xFFFFFF);
    box->setCells(columns, rows);
    box->setCellsListed(listed);
    box->setCellNamer(
        [](QPoint cell) { return QStringLiteral("%1,%2").arg(cell.x()).arg(cell.y()); });
    box->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    return box;
}

QAccessibleActionInterface* actionsOf(QAccessibleInterface* iface)
{
    return iface ? iface->actionInterface() : nullptr;
}

TEST(PictureBoxAccessible, ListedCellsAreNamedChildrenThatClick)
{
    const auto box = makeBox(4, 2, true);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box.get());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::List);
    ASSERT_EQ(iface->childCount(), 8);
    // Children run row by row, with index = y * columns + x: 1 * 4 + 2 = 6.
    QAccessibleInterface* cell = iface->child(6); // row by row: column 2 of row 1
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::ListItem);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("2,1"));
    EXPECT_EQ(cell->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(cell), 6);
    // Cell (2, 1) starts at 2 * 16 = 32 and 1 * 16 = 16 in the area, plus the area's offset of 2,
    // in global coordinates.
    EXPECT_EQ(cell->rect(), QRect(box->mapToGlobal(QPoint(2 + 32, 2 + 16)), QSize(16, 16)));

    QSignalSpy down(box.get(), &PictureBox::MouseDown);
    QSignalSpy up(box.get(), &PictureBox::MouseUp);
    ASSERT_NE(actionsOf(cell), nullptr);
    // Press clicks with the left button and show-menu with the right, so the first MouseDown
    // reports button 1 and the second button 2.
    actionsOf(cell)->doAction(QAccessibleActionInterface::pressAction());
    actionsOf(cell)->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_EQ(down.count(), 2);
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(down.at(0).at(0).toInt(), 1);
    EXPECT_EQ(down.at(1).at(0).toInt(), 2);
    // The centre of cell (2, 1) in area pixels: 2.5 * 16 = 40 and 1.5 * 16 = 24.
    EXPECT_DOUBLE_EQ(down.at(0).at(2).toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(down.at(0).at(3).toDouble(), 24.0);
    // Acting on a cell also moves the focus cell to it.
    EXPECT_EQ(box->focusCell(), QPoint(2, 1));

    // Fewer cells than the child stood for: it is no longer valid.
    box->setCells(2, 2);
    // Four cells leave index 6 out of range.
    EXPECT_EQ(iface->childCount(), 4);
    EXPECT_FALSE(cell->isValid());
}

TEST(PictureBoxAccessible, TooManyCellsShowTheFocusCellAlone)
{
    // 2048 cells are not listed; the single child follows the focus cell, so its name and place
    // change with setFocusCell.
    const auto box = makeBox(64, 32, false);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box.get());
    ASSERT_EQ(iface->childCount(), 1);
    QAccessibleInterface* cell = iface->child(0);
    box->setFocusCell({ 10, 20 });
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("10,20"));
    // 64 columns over 64 pixels make each cell one pixel wide.
    EXPECT_EQ(cell->rect().size(), QSize(1, 1));
    box->setFocus();
    // Once the box has focus, that child is the focus child and reports itself focused.
    EXPECT_EQ(iface->focusChild(), cell);
    EXPECT_TRUE(cell->state().focused);
}

TEST(PictureBoxAccessible, OneCellIsAButtonAndChildWidgetsComeFirst)
{
    // A 64 by 1 bar with a 1 by 1 swatch box inside it.
    const auto bar = makeBox(64, 1, false);
    auto* swatch = new PictureBox(bar.get());
    swatch->setCells(1, 1);
    QAccessibleInterface* barIface = QAccessible::queryAccessibleInterface(bar.get());
    ASSERT_EQ(barIface->childCount(), 2);
    // Child widgets are counted first: the swatch is child 0 and the bar's focus-cell child is
    // child 1.
    QAccessibleInterface* swatchIface = barIface->child(0);
    ASSERT_NE(swatchIface, nullptr);
    EXPECT_EQ(swatchIface->object(), swatch);
    // A box of one cell is a button that can be pressed and has no cell children.
    EXPECT_EQ(swatchIface->role(), QAccessible::Button);
    EXPECT_EQ(swatchIface->childCount(), 0);
    QSignalSpy down(swatch, &PictureBox::MouseDown);
    ASSERT_TRUE(
        actionsOf(swatchIface)->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actionsOf(swatchIface)->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(barIface->child(1)->role(), QAccessible::ListItem);
    EXPECT_EQ(barIface->indexOfChild(barIface->child(1)), 1);

    swatch->setCells(0, 0);
    // With its cells gone, the same interface becomes a graphic without a press action.
    EXPECT_EQ(swatchIface->role(), QAccessible::Graphic);
    EXPECT_FALSE(
        actionsOf(swatchIface)->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST(ColorLabelAccessible, AFocusableLabelIsAButtonOthersAreText)
{
    toolkit::ColorLabel label(QStringLiteral("&Hex:"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&label);
    // The & mnemonic is dropped from the name; a label without focus is static text.
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Hex:"));
    EXPECT_FALSE(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    label.setFocusPolicy(Qt::StrongFocus);
    label.setAccessibleName(QStringLiteral("Slot 1: red"));
    // Taking keyboard focus makes it a button named by its accessible name.
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Slot 1: red"));
    QSignalSpy down(&label, &toolkit::ColorLabel::MouseDown);
    QSignalSpy click(&label, &toolkit::ColorLabel::Click);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_EQ(down.count(), 2);
    EXPECT_EQ(down.at(0).at(0).toInt(), 1);
    EXPECT_EQ(down.at(1).at(0).toInt(), 2);
    // Only the left-button press also raises Click; show-menu gives a MouseDown with button 2
    // alone.
    EXPECT_EQ(click.count(), 1);
}

TEST(ColorLabelAccessible, BackColorChangedOnlyOnAChange)
{
    toolkit::ColorLabel label;
    QSignalSpy changed(&label, &toolkit::ColorLabel::BackColorChanged);
    label.setBackColor(0xFF);
    label.setBackColor(0xFF);
    // -5 is no colour, so it changes nothing and emits nothing; the repeated 0xFF emits nothing
    // either, which leaves two signals.
    label.setBackColor(-5); // refused
    label.setBackColor(0xFF00);
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
