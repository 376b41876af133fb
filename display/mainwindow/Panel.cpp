// The palette panel: the three palette options, picking from the palette area by press and
// drag, and the hue strip, which acts on release only.

#include "frmColorPicker.h"

#include "Application.h"

#include <QButtonGroup>
#include <QRadioButton>

void frmColorPicker::wirePanel()
{
    // Qt 6.4 gathers an auto-exclusive radio button's siblings from all descendants of its
    // parent, so the options on the window would count the depth options inside Frame1 among
    // theirs and never uncheck one another. An explicit group keeps the three together.
    auto* palettes = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        palettes->addButton(opPal[i], i);
        connect(opPal[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                opPal_Click(i);
        });
    }
    connect(pcMain, &toolkit::PictureBox::MouseDown, this, &frmColorPicker::pcMain_MouseDown);
    connect(pcMain, &toolkit::PictureBox::MouseMove, this, &frmColorPicker::pcMain_MouseMove);
    connect(pcMain, &toolkit::PictureBox::MouseUp, this, &frmColorPicker::pcMain_MouseUp);
    connect(pcVertical, &toolkit::PictureBox::MouseUp, this, &frmColorPicker::pcVertical_MouseUp);
}

void frmColorPicker::opPal_Click(int Index)
{
    // A freshly chosen grid marks no cell; ShowColors marks the selected colour next time.
    switch (Index) {
    case 0:
        ShowGradientPalette(lCurColor);
        break;
    case 1:
        ShowPcPalette(-1);
        break;
    case 2:
        ShowWebPalette(-1);
        break;
    default:
        break;
    }
}

void frmColorPicker::pcMain_MouseDown(int, int Shift, double x, double y)
{
    bDragging = true;
    const std::int32_t c = pcMain->Point(x, y);
    // Shift alone makes a gradient; Shift with Ctrl or Alt picks like a plain press.
    if (Shift == 1)
        ShowGradient(lCurColor, c);
    else
        ShowColors(c);
}

void frmColorPicker::pcMain_MouseMove(int, int, double x, double y)
{
    // A drag that leaves the area reads -1 there, which ShowColors ignores.
    if (bDragging)
        ShowColors(pcMain->Point(x, y));
}

void frmColorPicker::pcMain_MouseUp(int, int, double, double)
{
    bDragging = false;
}

void frmColorPicker::pcVertical_MouseUp(int, int Shift, double x, double y)
{
    const std::int32_t c = pcVertical->Point(x, y);
    // Unlike the palette area, any modifier here makes a gradient.
    if (Shift == 0)
        ShowColors(c);
    else
        ShowGradient(lCurColor, c);
    // The square follows the strip's colour, not the selected one.
    if (opPal[0]->isChecked())
        ShowGradientPalette(c);
    toolkit::DoEvents();
}
