// The whole window by keyboard: every control a Tab stop with a visible focus, and the picture
// boxes and the slot row walked cell by cell with the arrow keys, where Enter or Space click the
// focus cell, Shift+Enter Shift-clicks it and the Menu key or Shift+F10 right-click it. The keys
// raise the same pointer events as the mouse, so the handlers do not know the difference.

#include "frmColorPicker.h"

#include "Keyboard.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include <vector>

namespace {

// The palette area's cells for each palette option: the gradient square pixel by pixel, the
// grid palette's 16 x 14 cells and the name grid's 12 x 12.
constexpr int kPaletteCells[3][2] = { { 256, 256 }, { 16, 14 }, { 12, 12 } };

} // namespace

void frmColorPicker::wireKeyboard()
{
    lbColor->setCells(lbColor->drawingArea().width(), 1);
    for (toolkit::PictureBox* swatch : pcSmall)
        swatch->setCells(1, 1);
    new toolkit::FocusRow(std::vector<QWidget*>(lbSlot.begin(), lbSlot.end()), this);
    for (QScrollBar* slider : scColor)
        slider->setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < 3; ++i) {
        connect(opPal[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (!checked)
                return;
            pcMain->setCells(kPaletteCells[i][0], kPaletteCells[i][1]);
            // The square's 65536 pixels are too many to list: its focus cell stands for them.
            pcMain->setCellsListed(i != 0);
        });
    }
    pcMain->setCells(kPaletteCells[0][0], kPaletteCells[0][1]);
    pcMain->setCellsListed(false);
    pcVertical->setCells(1, pcVertical->drawingArea().height());
    toolkit::installFocusFrame(this);
    // The Long box keeps the first focus, as before the picture boxes took the focus at all.
    txCol[0]->setFocus(Qt::OtherFocusReason);
}
