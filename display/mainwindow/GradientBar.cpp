// The colour bar's gradient with its scale, the four swatches in its corner, and taking a colour
// out of the bar with a click.

#include "frmColorPicker.h"

#include "Application.h"
#include "modColor.h"

#include <QRadioButton>

#include <cmath>

void frmColorPicker::wireGradientBar()
{
    for (int i = 0; i < static_cast<int>(pcSmall.size()); ++i) {
        connect(pcSmall[i], &toolkit::PictureBox::MouseDown, this,
            [this, i](int Button, int Shift, double x, double y) {
                pcSmall_MouseDown(i, Button, Shift, x, y);
            });
    }
    connect(lbColor, &toolkit::PictureBox::MouseDown, this, &frmColorPicker::lbColor_MouseDown);
}

void frmColorPicker::ShowGradient(std::int32_t lMinCol, std::int32_t lMaxCol)
{
    // A negative end is "no colour" (a read outside a picture); a value above 0xFFFFFF has no three
    // channels to split. Either way nothing changes, the pointer included.
    if (!modColor::IsColorValue(lMinCol) || !modColor::IsColorValue(lMaxCol))
        return;
    const toolkit::BusyPointer busy;

    modColor::ByteList bytes;
    modColor::SplitBytes(lMaxCol, 3, bytes, true);
    const int R2 = bytes[0], G2 = bytes[1], B2 = bytes[2];
    modColor::SplitBytes(lMinCol, 3, bytes, true);
    const int R1 = bytes[0], G1 = bytes[1], B1 = bytes[2];

    lbColor->Cls();
    lbColor->setDrawMode(toolkit::DrawMode::CopyPen);
    ShowColors(lMaxCol);
    showGradientContrast(lMinCol, lMaxCol);

    const float H = static_cast<float>(lbColor->ScaleHeight());
    const float W = static_cast<float>(lbColor->ScaleWidth());
    lbColor->setDrawMode(toolkit::DrawMode::CopyPen);
    for (int i = 0; i <= 255; ++i) {
        const double f = i / 255.0;
        const double g = (255 - i) / 255.0;
        // The weights sum to 1 and 255 is odd, so no channel lands on an exact half.
        const auto mix
            = [f, g](int to, int from) { return static_cast<int>(std::lround(f * to + g * from)); };
        const std::int32_t c = modColor::ReduceColor(
            modColor::RGB(mix(R2, R1), mix(G2, G1), mix(B2, B1)), iColorStep);
        lbColor->Line(i, 0, i, H, c);
    }

    // The scale is inverted so that it shows on any gradient. Lines cover both end points, so the
    // pixel where a tick meets the base line is inverted twice and shows the gradient again.
    lbColor->setDrawMode(toolkit::DrawMode::Invert);
    const float b = H * 2 / 3;
    lbColor->Line(0, b, W, b);
    const float s = std::round(W / 10);
    std::uint8_t n = 0;
    for (float x = 0; s > 0 && x <= W; x += s) {
        lbColor->Line(x - 1, b - 5, x - 1, b);
        lbColor->setCurrentX(x - 6);
        lbColor->setCurrentY(b + 1);
        lbColor->setFontSize(7);
        lbColor->setFontName(QStringLiteral("Arial"));
        // The first tick lies just left of the drawing area and carries no label.
        if (n > 0)
            lbColor->PrintNumber(n);
        ++n;
    }
    lbColor->setDrawMode(toolkit::DrawMode::CopyPen);
}

void frmColorPicker::ArrangeSmall()
{
    // In the bar's pixels: left to right current, inverse, white, black against its right edge,
    // one row higher so that each swatch's top border row sits under the bar's border.
    const QRect area = lbColor->drawingArea();
    for (int i = 1; i <= 4; ++i) {
        const int k = 4 - i;
        pcSmall[k]->move(area.left() + area.width() - i * pcSmall[k]->width(), area.top() - 1);
    }
}

void frmColorPicker::pcSmall_MouseDown(int Index, int, int Shift, double, double)
{
    if (Shift == 1) {
        ShowGradient(lCurColor, pcSmall[Index]->backColor());
        return;
    }
    lCurColor = pcSmall[Index]->backColor();
    ShowColors(lCurColor);
}

void frmColorPicker::lbColor_MouseDown(int, int, double x, double y)
{
    // A press on the bar's two-pixel border lies off the drawing area and reads -1; it takes
    // nothing rather than leave the window with no selected colour.
    const std::int32_t pixel = lbColor->Point(x, y);
    if (pixel < 0)
        return;
    lCurColor = pixel;
    ShowColors(lCurColor);
    if (isExpanded() && opPal[0]->isChecked())
        ShowGradientPalette(lCurColor);
}
