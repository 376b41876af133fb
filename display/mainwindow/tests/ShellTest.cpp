// The window as it opens: controls in place, the palette toggle, F1 and the usage box.

#include "FormFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// One row of the layout table: a name for the failure trace, a function that finds the control on
// a given form, and the rectangle its geometry must equal.
struct Placement
{
    const char* name;
    // A captureless lambda converts to this plain function pointer. The table can then stay a
    // constant array built before any form exists, and each row reaches its widget only when
    // called with one.
    QWidget* (*control)(frmColorPicker&);
    QRect pixels; // relative to the control's parent (the window or its frame)
};

// Design positions in twips at 15 twips per pixel.
const Placement kPlacements[] = {
    { "lbColor", [](frmColorPicker& f) -> QWidget* { return f.lbColor; }, { 39, 3, 260, 43 } },
    { "lbSlot(0)", [](frmColorPicker& f) -> QWidget* { return f.lbSlot[0]; }, { 40, 54, 20, 19 } },
    { "lbSlot(9)", [](frmColorPicker& f) -> QWidget* { return f.lbSlot[9]; }, { 256, 54, 20, 19 } },
    { "lbSlot(10)", [](frmColorPicker& f) -> QWidget* { return f.lbSlot[10]; },
        { 279, 54, 20, 19 } },
    { "Frame2", [](frmColorPicker& f) -> QWidget* { return f.Frame2; }, { 3, 81, 148, 157 } },
    { "lbCol(2)", [](frmColorPicker& f) -> QWidget* { return f.lbCol[2]; }, { 6, 72, 43, 22 } },
    { "txCol(0)", [](frmColorPicker& f) -> QWidget* { return f.txCol[0]; }, { 39, 15, 73, 22 } },
    { "txCol(2)", [](frmColorPicker& f) -> QWidget* { return f.txCol[2]; }, { 39, 69, 73, 22 } },
    { "btCopy(1)", [](frmColorPicker& f) -> QWidget* { return f.btCopy[1]; }, { 113, 42, 28, 22 } },
    { "cbWeb", [](frmColorPicker& f) -> QWidget* { return f.cbWeb; }, { 39, 96, 103, 21 } },
    { "Frame1", [](frmColorPicker& f) -> QWidget* { return f.Frame1; }, { 156, 81, 148, 157 } },
    { "lbRGB(0)", [](frmColorPicker& f) -> QWidget* { return f.lbRGB[0]; }, { 6, 21, 34, 16 } },
    { "scColor(2)", [](frmColorPicker& f) -> QWidget* { return f.scColor[2]; },
        { 42, 81, 100, 16 } },
    { "opModify(2)", [](frmColorPicker& f) -> QWidget* { return f.opModify[2]; },
        { 6, 138, 133, 16 } },
    { "btPick", [](frmColorPicker& f) -> QWidget* { return f.btPick; }, { 3, 240, 145, 25 } },
    { "btDialog", [](frmColorPicker& f) -> QWidget* { return f.btDialog; }, { 3, 267, 145, 25 } },
    { "btPalette", [](frmColorPicker& f) -> QWidget* { return f.btPalette; },
        { 171, 240, 133, 25 } },
    { "btExit", [](frmColorPicker& f) -> QWidget* { return f.btExit; }, { 171, 267, 133, 25 } },
    { "pcMain", [](frmColorPicker& f) -> QWidget* { return f.pcMain; }, { 309, 3, 260, 260 } },
    { "pcVertical", [](frmColorPicker& f) -> QWidget* { return f.pcVertical; },
        { 576, 3, 22, 260 } },
    { "opPal(0)", [](frmColorPicker& f) -> QWidget* { return f.opPal[0]; }, { 312, 271, 94, 21 } },
    { "opPal(2)", [](frmColorPicker& f) -> QWidget* { return f.opPal[2]; }, { 480, 271, 103, 21 } },
};

using ShellTest = FormTest;

// Geometry is compared whole, position and size together, and SCOPED_TRACE tags any failure with
// the row's name so that a mismatch points straight at the control.
TEST_F(ShellTest, ControlsSitAtTheirDesignPlaces)
{
    for (const auto& p : kPlacements) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control(*form)->geometry(), p.pixels);
    }
    // The drawing areas inside the two-pixel sunken borders.
    EXPECT_EQ(form->lbColor->drawingArea().size(), QSize(256, 39));
    // Each drawing area is four pixels smaller than its control in both directions. pcMain is 260
    // by 260 and draws on 256 by 256, pcVertical is 22 wide and draws on 18, and lbColor at 260 by
    // 43 draws on 256 by 39.
    EXPECT_EQ(form->pcMain->drawingArea().size(), QSize(256, 256));
    EXPECT_EQ(form->pcVertical->drawingArea().size(), QSize(18, 256));
}

TEST_F(ShellTest, OpensCollapsedWithTheGridPaletteChosen)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Veltrane->Colvane"));
    // Width() and size() are checked separately, so the width the form keeps for itself and the
    // window's real pixel size must both match the collapsed state.
    EXPECT_EQ(form->Width(), frmColorPicker::kCollapsedWidth);
    EXPECT_EQ(form->size(), QSize(307, 296));
    EXPECT_TRUE(form->opPal[1]->isChecked());
    EXPECT_TRUE(form->opModify[0]->isChecked());
    EXPECT_EQ(form->iColorStep, 1);
    // The list holds 141 entries: the placeholder at index 0 and 140 after it.
    EXPECT_EQ(form->cbWeb->count(), 141);
    EXPECT_EQ(form->cbWeb->itemText(0), QStringLiteral("[not in the list]"));
    EXPECT_EQ(form->lCurColor, 0xFFFFFF);
}

// The name list makes its popup only when the popup is first needed, and the popup then shows the
// names in the list's own face, not in the window's.
TEST_F(ShellTest, NameListPopupIsMadeLateInTheListsFont)
{
    // Order matters here: calling view() makes the popup, so the check that no item view exists
    // yet has to come before it.
    EXPECT_EQ(form->cbWeb->findChild<QAbstractItemView*>(), nullptr);
    const QAbstractItemView* popup = form->cbWeb->view();
    EXPECT_EQ(popup->font().family(), form->cbWeb->font().family());
    EXPECT_EQ(popup->font().pointSizeF(), form->cbWeb->font().pointSizeF());
    // Without this check, the two comparisons above could pass only because the list and the
    // window share one face.
    EXPECT_NE(popup->font().family(), form->font().family());
}

TEST_F(ShellTest, PaletteButtonTogglesWidthAndCaption)
{
    // Two clicks cover both directions. The second must bring back the collapsed width and
    // caption, not just leave the expanded ones in place.
    form->btPalette->click();
    // Each Width() value is paired with its pixel width, 9200 with 607 and 4700 with 307, so
    // neither can change alone.
    EXPECT_EQ(form->Width(), 9200);
    EXPECT_EQ(form->width(), 607);
    EXPECT_EQ(form->btPalette->text(), QStringLiteral("调色板<-"));
    form->btPalette->click();
    EXPECT_EQ(form->Width(), 4700);
    EXPECT_EQ(form->width(), 307);
    EXPECT_EQ(form->btPalette->text(), QStringLiteral("调色板->"));
}

TEST_F(ShellTest, F1ShowsAboutWhateverHasTheFocus)
{
    // The window is activated before the box takes focus so that the key press reaches a focused
    // widget. The text kept in before shows that F1 typed nothing into the box.
    form->activateWindow();
    form->txCol[1]->setFocus();
    const QString before = form->txCol[1]->text();
    QTest::keyClick(form->txCol[1], Qt::Key_F1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("About Colvane"));
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Colvane ")));
    EXPECT_EQ(form->txCol[1]->text(), before);
}

TEST_F(ShellTest, UsageBoxShowsTheUsageText)
{
    form->btDialog->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Colvane"));
    // Only the start and end of the usage text are pinned, so the wording in between may change.
    // The start includes the two CR LF pairs after the first line.
    EXPECT_TRUE(
        messages[0].text.startsWith(QStringLiteral("Veltranix--(Colvane)\r\n\r\n这是一个")));
    EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("而且添加了多种颜色的调色板。")));
}

} // namespace
