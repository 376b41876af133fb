// The selected colour and every display of it: colour bar, the three code boxes, channel labels,
// sliders, swatches and name list, with the controls that change the colour directly.
//
// ShowColors re-enters itself: setting a slider by program raises scColor_Change, which makes
// the sliders' colour the selected one and shows it again; selecting a name raises cbWeb_Click,
// which does the same for the name's colour. That nesting is what snaps a colour to the depth
// step, so no signal here is ever blocked.

#include "frmColorPicker.h"

#include "Application.h"
#include "ColorCodes.h"
#include "modColor.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <array>
#include <string>
#include <utility>

namespace {

// What the colour display skips instead of showing: a code that does not fit a colour value, a
// selected colour that has no inverse. Enable with QT_LOGGING_RULES="colvane.display.debug=true".
Q_LOGGING_CATEGORY(lcDisplay, "colvane.display", QtWarningMsg)

// The colour a code box's text stands for. A code whose running sum leaves the 32-bit range
// reads as black, the value SetColors starts from.
std::int32_t readCode(std::int16_t iType, std::string& text)
{
    try {
        switch (iType) {
        case 0:
            return modColor::LongTextToColor(text);
        case 1:
            return modColor::HexTextToColor(text);
        default:
            return modColor::RgbTextToColor(text);
        }
    } catch (const modColor::ColorOverflow& error) {
        qCDebug(lcDisplay) << "code box" << iType
                           << "holds no colour value, black is shown:" << error.what();
        return 0;
    }
}

// Characters that may be typed into each code box; anything else pasted in is read as far as
// the reader can make sense of it.
constexpr std::array<const char*, 3> kAlphabets { "0123456789", "#0123456789abcdefABCDEF",
    "0123456789," };

constexpr std::array<std::int16_t, 3> kDepthSteps { 1, 8, 51 };

} // namespace

void frmColorPicker::wireDisplay()
{
    // One group per option set: Qt's auto-exclusivity would mix them up (see wirePanel).
    auto* depths = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        depths->addButton(opModify[i], i);
        toolkit::installKeyPressFilter(
            txCol[i], [this, i](int& KeyAscii) { txCol_KeyPress(i, KeyAscii); });
        toolkit::installGotFocusHandler(txCol[i], [this, i] { txCol_GotFocus(i); });
        toolkit::installCopyHandler(
            txCol[i], [this](const QString& text) { copyToClipboard(text); });
        connect(btCopy[i], &QPushButton::clicked, this, [this, i] { btCopy_Click(i); });
        connect(lbCol[i], &toolkit::ColorLabel::Click, this, [this, i] { lbCol_Click(i); });
        connect(scColor[i], &QScrollBar::valueChanged, this, [this, i] { scColor_Change(i); });
        connect(opModify[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                opModify_Click(i);
        });
    }
    connect(cbWeb, &QComboBox::currentIndexChanged, this, [this] { cbWeb_Click(); });

    // The code boxes and sliders change with every pointer move over the capture surface. The
    // style leaves some of their pixels unpainted (the boxes' rounded corners), so Qt would
    // repaint the group box, and the caption under a box, beneath each of them as well. Filling
    // them with the window colour first makes them opaque: only they are painted then.
    for (int i = 0; i < 3; ++i) {
        for (QWidget* control :
            { static_cast<QWidget*>(txCol[i]), static_cast<QWidget*>(scColor[i]) }) {
            control->setBackgroundRole(QPalette::Window);
            control->setAutoFillBackground(true);
        }
    }
}

void frmColorPicker::ShowColors(std::int32_t iCol)
{
    if (iCol < 0)
        return;
    forgetManagedNote(iCol);

    // Every nested call would redraw the whole grid for its passing colour, yet nothing can see
    // pcMain before the outermost call returns: a grid redraw replaces all that the previous one
    // drew. So each call only records the grid it asks for, and the outermost one draws the last
    // request, which is exactly what the sequence of redraws would have left on show.
    struct Nesting
    {
        frmColorPicker& form;
        explicit Nesting(frmColorPicker& f)
            : form(f)
        {
            ++form.showColorsDepth_;
        }
        ~Nesting()
        {
            if (--form.showColorsDepth_ > 0)
                return;
            form.showContrast(form.lbColor->backColor());
            form.announceColor();
            const GridRequest request = std::exchange(form.gridRequest_, GridRequest::None);
            if (request == GridRequest::Pc)
                form.ShowPcPalette(form.gridHighlight_);
            else if (request == GridRequest::Web)
                form.ShowWebPalette(form.gridHighlight_);
        }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
    };
    const Nesting nesting(*this);
    const auto requestGrid = [this](GridRequest grid) {
        gridRequest_ = grid;
        gridHighlight_ = lCurColor;
    };

    // The reduced colour drops the top byte, so it always splits into three channels.
    const std::int32_t c = modColor::ReduceColor(iCol, iColorStep);
    lbColor->setBackColor(c);
    txCol[0]->setText(QString::fromStdString(modColor::LongCode(c)));

    const int red = modColor::Red(c);
    const int green = modColor::Green(c);
    const int blue = modColor::Blue(c);

    lbRGB[0]->setBackColor(modColor::RGB(red, 0, 0));
    lbRGB[1]->setBackColor(modColor::RGB(0, green, 0));
    lbRGB[2]->setBackColor(modColor::RGB(0, 0, blue));

    // Each change runs scColor_Change (and so a nested ShowColors) before the next slider is set.
    scColor[0]->setValue(red);
    scColor[1]->setValue(green);
    scColor[2]->setValue(blue);

    txCol[1]->setText(QString::fromStdString(modColor::HexCode(c)));
    txCol[2]->setText(QString::fromStdString(modColor::RgbCode(c)));

    // From here on the selected colour counts, which the nested slider handlers may have changed.
    // When the sliders already stood at the shown colour it is still what the caller left, which
    // can be a slot's system colour: that swatch then keeps its colour and the inverse its old one.
    pcSmall[0]->setBackColor(lCurColor);
    try {
        pcSmall[1]->setBackColor(modColor::InvertColor(lCurColor));
    } catch (const modColor::ColorOverflow&) {
        qCDebug(lcDisplay) << "selected colour" << lCurColor << "has no inverse; swatch kept";
    }

    // First match in list order, so a value two names share always shows the first of them.
    const int count = cbWeb->count();
    for (int i = 1; i < count; ++i) {
        if (cbWeb->itemData(i).toInt() != lCurColor)
            continue;
        cbWeb->setCurrentIndex(i);
        if (opPal[2]->isChecked())
            requestGrid(GridRequest::Web);
        return;
    }
    if (opPal[1]->isChecked())
        requestGrid(GridRequest::Pc);
    cbWeb->setCurrentIndex(0);
}

void frmColorPicker::SetColors(std::int16_t iType)
{
    lCurColor = 0;
    if (iType >= 0 && iType < static_cast<std::int16_t>(txCol.size())) {
        std::string text = modColor::Condense(txCol[iType]->text().toStdString());
        std::int32_t value = readCode(iType, text);
        // A code that carries past blue (RGB 255,0,256) is cut to its low three bytes here, so
        // that the swatches and the gradients never see a value they cannot split.
        if (value > modColor::kMaxColor)
            value &= modColor::kMaxColor;
        lCurColor = value;
    }
    ShowColors(lCurColor);
}

void frmColorPicker::SelectAll(int Index)
{
    QLineEdit* box = txCol.at(Index);
    box->setSelection(0, box->text().length());
}

void frmColorPicker::txCol_GotFocus(int Index)
{
    SelectAll(Index);
}

void frmColorPicker::txCol_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii == 13) {
        SetColors(static_cast<std::int16_t>(Index));
        SelectAll(Index);
        return;
    }
    // Control keys (Backspace, Ctrl+C/V/X...) and characters from an input method pass.
    if (KeyAscii < 32)
        return;
    const std::string_view alphabet = kAlphabets.at(Index);
    if (KeyAscii > 127 || alphabet.find(static_cast<char>(KeyAscii)) == std::string_view::npos)
        KeyAscii = 0;
}

void frmColorPicker::btCopy_Click(int Index)
{
    copyToClipboard(txCol.at(Index)->text());
}

void frmColorPicker::copyToClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    rememberCopiedCode(text);
}

void frmColorPicker::lbCol_Click(int Index)
{
    btCopy_Click(Index);
}

void frmColorPicker::scColor_Change(int)
{
    lCurColor = modColor::RGB(scColor[0]->value(), scColor[1]->value(), scColor[2]->value());
    ShowColors(lCurColor);
}

void frmColorPicker::cbWeb_Click()
{
    const int index = cbWeb->currentIndex();
    if (index <= 0)
        return;
    lCurColor = cbWeb->itemData(index).toInt();
    ShowColors(lCurColor);
}

void frmColorPicker::opModify_Click(int Index)
{
    // The displays keep their colour: the new depth applies from the next colour shown.
    iColorStep = kDepthSteps.at(Index);
    if (isExpanded() && opPal[0]->isChecked())
        ShowGradientPalette(lCurColor);
}
