// Contrast for text: how the shown colour reads against white and against black, and, after a
// Shift-click gradient, how its two colours read against each other. It sits in the empty foot of
// the codes' frame, below the name list, so no control of the window moves for it.

#include "frmColorPicker.h"

#include "ColorCodes.h"
#include "Contrast.h"
#include "Twips.h"
#include "modColor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QString verdictMarks(double ratio)
{
    const modColor::ContrastVerdicts verdicts = modColor::VerdictsFor(ratio);
    const auto mark = [](bool pass) { return pass ? QStringLiteral("✓") : QStringLiteral("✗"); };
    return frmColorPicker::tr("AA large %1  AA %2  AAA %3")
        .arg(mark(verdicts.aaLargeText), mark(verdicts.aa), mark(verdicts.aaa));
}

QString ratio(double value)
{
    return QString::fromStdString(modColor::RatioText(value));
}

// The core's report in the user's words. The command line prints the core's English instead: its
// report is data that scripts read.
QString contrastReport(double value)
{
    const modColor::ContrastVerdicts verdicts = modColor::VerdictsFor(value);
    const auto word = [](bool pass) {
        return pass ? frmColorPicker::tr("pass", "contrast")
                    : frmColorPicker::tr("fail", "contrast");
    };
    return frmColorPicker::tr("%1  AA large text: %2  AA: %3  AAA: %4")
        .arg(ratio(value), word(verdicts.aaLargeText), word(verdicts.aa), word(verdicts.aaa));
}

QString hex(std::int32_t color)
{
    return QString::fromStdString(modColor::HexCode(color));
}

} // namespace

void frmColorPicker::createContrastDisplay()
{
    lbContrast = new QLabel(Frame2);
    lbContrast->setGeometry(toolkit::twipsRect(90, 1785, 2070, 525));
    lbContrast->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbContrast->setTextFormat(Qt::PlainText);
    // The codes' compact face: three lines have to fit where one list row would.
    QFont font = txCol[0]->font();
    font.setPointSizeF(7.5);
    lbContrast->setFont(font);
    // Opaque, so that the text changing with every pointer move over a capture repaints only it.
    lbContrast->setBackgroundRole(QPalette::Window);
    lbContrast->setAutoFillBackground(true);
}

void frmColorPicker::showContrast(std::int32_t iCol)
{
    const std::int32_t color = iCol & 0xFFFFFF;
    const double onWhite = modColor::ContrastRatio(color, modColor::kMaxColor);
    const double onBlack = modColor::ContrastRatio(color, 0);
    lbContrast->setText(tr("White %1   Black %2").arg(ratio(onWhite), ratio(onBlack)));
    lbContrast->setToolTip(tr("Contrast of %1 with white: %2\nwith black: %3")
                               .arg(hex(color), contrastReport(onWhite), contrastReport(onBlack)));
}

void frmColorPicker::showGradientContrast(std::int32_t lMinCol, std::int32_t lMaxCol)
{
    // The gradient's end columns, as drawn at the current depth.
    const std::int32_t first = modColor::ReduceColor(lMinCol, iColorStep);
    const std::int32_t second = modColor::ReduceColor(lMaxCol, iColorStep);
    const double value = modColor::ContrastRatio(first, second);
    lbContrast->setText(
        lbContrast->text() + tr("\nGradient %1\n%2").arg(ratio(value), verdictMarks(value)));
    lbContrast->setToolTip(lbContrast->toolTip()
        + tr("\nGradient, %1 on %2: %3").arg(hex(first), hex(second), contrastReport(value)));
}
