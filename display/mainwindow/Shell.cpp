// The window itself: its controls and where they sit, startup, the palette toggle, the About and
// usage boxes, and how the program ends.

#include "frmColorPicker.h"

#include "Application.h"
#include "CaptureSession.h" // complete type for the window's capture member
#include "ColorTables.h"
#include "ColorValue.h"
#include "Resources.h"
#include "SquareFolder.h" // complete type for the window's std::unique_ptr<SquareFolder>
#include "Twips.h"
#include "modColor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>

#include <utility>

#ifndef COLVANE_VERSION
#define COLVANE_VERSION "0.0.0"
#endif

namespace {

const QColor kFormGrey(0xE0, 0xE0, 0xE0); // &H00E0E0E0&
const QColor kNavy(0x00, 0x00, 0x80); // &H00800000&
const QColor kGreen(0x00, 0x80, 0x00); // &H00008000&
const QColor kDarkGreen(0x00, 0x40, 0x00); // &H00004000&

// The window's fonts were chosen on a system that has them; elsewhere fall back to fonts of the
// same kind that Debian ships (a CJK face for the Chinese captions, metric-compatible sans and
// serif faces for the Latin ones).
void installFontFallbacks()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("宋体"),
            { QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei"),
                QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN") });
        QFont::insertSubstitutions(QStringLiteral("Book Antiqua"),
            { QStringLiteral("TeX Gyre Pagella"), QStringLiteral("URW Palladio L"),
                QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif") });
        QFont::insertSubstitutions(QStringLiteral("Arial"),
            { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") });
        return true;
    }();
    (void)installed;
}

// The installed face for one of the window's fonts: the family itself or its first installed
// substitute. Qt meets a family that is not installed with a failed match and a full fontconfig
// fallback sort before it settles on a face, once for each script of the text shown (about
// 5 million instructions each time, Qt 6.4): four of them at start-up, for the faces named here
// anyway. With none of them installed, Qt's own fallback decides, as it did before.
QString installedFamily(const QString& family)
{
    installFontFallbacks();
    QStringList candidates = QFont::substitutes(family);
    candidates.prepend(family);
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : std::as_const(candidates)) {
        for (const QString& name : installed) {
            if (name.compare(candidate, Qt::CaseInsensitive) == 0)
                return name;
        }
    }
    return family;
}

// The name list. QComboBox meets a font change by building its popup at once, a list view with
// its scroll bars laid out over every entry (some 0.7 MiB, Qt 6.4), so the list's own font would
// build a popup that nobody has opened yet. Built when first needed, the popup takes the list's
// font from the list, as Qt hands fonts on to the popup window.
class NameList : public QComboBox
{
public:
    NameList(const QFont& font, QWidget* parent)
        : QComboBox(parent)
    {
        const QScopedValueRollback<bool> making(making_, true);
        setFont(font);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // While the list is being made it has neither a popup nor a size hint to update.
        if (making_ && event->type() == QEvent::FontChange) {
            QWidget::changeEvent(event);
            return;
        }
        QComboBox::changeEvent(event);
    }

private:
    bool making_ = false;
};

void setColors(QWidget* w, const QColor& fore, const QColor& back = QColor())
{
    QPalette pal = w->palette();
    if (fore.isValid()) {
        pal.setColor(QPalette::WindowText, fore);
        pal.setColor(QPalette::ButtonText, fore);
    }
    if (back.isValid()) {
        pal.setColor(QPalette::Window, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

} // namespace

frmColorPicker::frmColorPicker(QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    installFontFallbacks();
    createControls();
    createContrastDisplay();
    createColorManagement();
    createNotationButton();
    wireShell();
    wireDisplay();
    wirePanel();
    wireGradientBar();
    wireSlots();
    wireCapture();
    wirePaletteExport();
    wireColorManagement();
    wireNotations();
    wireKeyboard();
    wireAccessibility();
    wireHistory();
}

frmColorPicker::~frmColorPicker() = default;

void frmColorPicker::createControls()
{
    using toolkit::twipsRect;
    setWindowTitle(QStringLiteral("Veltrane->Colvane"));
    setWindowIcon(resources::windowIcon());
    setColors(this, QColor(), kFormGrey);
    setFont(QFont(installedFamily(QStringLiteral("宋体")), 9));
    setWidth(kDesignWidth);

    const QCursor crosshair = resources::crosshairCursor();
    const QCursor hand = resources::handCursor();

    lbGetColor = new QLabel(tr("Color:"), this);
    lbGetColor->move(twipsRect(45, 90, 0, 0).topLeft());
    lbGetColor->adjustSize();
    setColors(lbGetColor, kNavy, kFormGrey);

    lbColor = new toolkit::PictureBox(this);
    lbColor->setGeometry(twipsRect(585, 45, 3900, 645));
    lbColor->setBackColor(0);
    lbColor->setCursor(crosshair);

    const std::array<const char*, 4> smallTips { QT_TR_NOOP("Current color"),
        QT_TR_NOOP("Invert color"), QT_TR_NOOP("White"), QT_TR_NOOP("Black") };
    for (int i = 0; i < 4; ++i) {
        pcSmall[i] = new toolkit::PictureBox(lbColor, toolkit::BorderStyle::FixedSingle);
        pcSmall[i]->resize(twipsRect(0, 0, 120, 120).size());
        pcSmall[i]->setToolTip(tr(smallTips[i]));
    }
    pcSmall[2]->setBackColor(0xFFFFFF);
    pcSmall[3]->setBackColor(0);

    Label1 = new QLabel(tr("Slots:"), this);
    Label1->move(twipsRect(60, 825, 0, 0).topLeft());
    Label1->adjustSize();
    setColors(Label1, kNavy, kFormGrey);

    for (int i = 0; i < 11; ++i) {
        lbSlot[i] = new toolkit::ColorLabel(QStringLiteral("1"), this);
        lbSlot[i]->setGeometry(twipsRect(i < 10 ? 600 + 360 * i : 4185, 810, 300, 285));
        lbSlot[i]->setAlignment(Qt::AlignCenter);
        lbSlot[i]->setFixedSingleBorder(true);
        lbSlot[i]->setBackColor(toolkit::kSysWindowBackground);
        lbSlot[i]->setForeColor(toolkit::kSysWindowText);
        lbSlot[i]->setCursor(crosshair);
        if (i < 10)
            lbSlot[i]->setToolTip(tr("Right-click to keep the color here!"));
    }

    Frame2 = new QGroupBox(this);
    Frame2->setGeometry(twipsRect(45, 1215, 2220, 2355));
    setColors(Frame2, QColor(), kFormGrey);
    // The codes are Latin text: a compact sans face keeps "16777215" and "255,255,255" whole in
    // the narrow boxes, where the CJK face's wide digits would scroll them.
    QFont codeFont(installedFamily(QStringLiteral("Arial")));
    codeFont.setPointSize(9);
    const std::array<int, 3> rowTops { 225, 630, 1035 };
    const std::array<const char*, 3> codeCaptions { QT_TR_NOOP("&Long:"), QT_TR_NOOP("&Hex:"),
        QT_TR_NOOP("&RGB:") };
    const std::array<QRect, 3> codeLabelRects { twipsRect(90, 270, 600, 285),
        twipsRect(90, 675, 600, 285), twipsRect(90, 1080, 645, 330) };
    for (int i = 0; i < 3; ++i) {
        txCol[i] = new QLineEdit(QStringLiteral("0"), Frame2);
        txCol[i]->setGeometry(twipsRect(585, rowTops[i], 1095, 330));
        txCol[i]->setFont(codeFont);

        lbCol[i] = new toolkit::ColorLabel(tr(codeCaptions[i]), Frame2);
        lbCol[i]->setGeometry(codeLabelRects[i]);
        lbCol[i]->setBackColor(modColor::RGB(0xE0, 0xE0, 0xE0));
        lbCol[i]->setForeColor(modColor::RGB(0x00, 0x80, 0x00));
        lbCol[i]->setBuddy(txCol[i]);
        // Labels lie below the windowed controls: "&RGB:" is wider than the gap to its box.
        lbCol[i]->lower();

        btCopy[i] = new QPushButton(QStringLiteral("&%1").arg(i + 1), Frame2);
        btCopy[i]->setGeometry(twipsRect(1695, rowTops[i], 420, 330));
        btCopy[i]->setToolTip(tr("Copy to clipboard"));
    }
    Label2 = new QLabel(tr("&IE 4+"), Frame2);
    Label2->setGeometry(twipsRect(90, 1485, 420, 195));
    setColors(Label2, kGreen, kFormGrey);
    cbWeb = new NameList(codeFont, Frame2);
    cbWeb->setEditable(false);
    cbWeb->setGeometry(twipsRect(585, 1440, 1545, 315));
    cbWeb->setMaxVisibleItems(16);
    Label2->setBuddy(cbWeb);

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(twipsRect(2340, 1215, 2220, 2355));
    setColors(Frame1, QColor(), kFormGrey);
    const std::array<int, 3> sliderTops { 315, 765, 1215 };
    const std::array<const char*, 3> channelCaptions { "R", "G", "B" };
    const std::array<std::int32_t, 3> channelBacks { modColor::RGB(255, 0, 0),
        modColor::RGB(0, 255, 0), modColor::RGB(0, 0, 255) };
    QFont channelFont(installedFamily(QStringLiteral("Book Antiqua")));
    channelFont.setPointSizeF(8.25);
    channelFont.setBold(true);
    // "R", "G" and "B" are in every face: no fallback faces to look up for them.
    channelFont.setStyleStrategy(QFont::NoFontMerging);
    for (int i = 0; i < 3; ++i) {
        lbRGB[i] = new toolkit::ColorLabel(QString::fromLatin1(channelCaptions[i]), Frame1);
        lbRGB[i]->setGeometry(twipsRect(90, sliderTops[i], 510, 240));
        lbRGB[i]->setAlignment(Qt::AlignCenter);
        lbRGB[i]->setFont(channelFont);
        lbRGB[i]->setForeColor(0xFFFFFF);
        lbRGB[i]->setBackColor(channelBacks[i]);

        scColor[i] = new QScrollBar(Qt::Horizontal, Frame1);
        scColor[i]->setGeometry(twipsRect(630, sliderTops[i], 1500, 240));
        scColor[i]->setRange(0, 255);
        scColor[i]->setSingleStep(1);
        scColor[i]->setPageStep(16);
    }
    const std::array<const char*, 3> depthCaptions { QT_TR_NOOP("24-bit color"),
        QT_TR_NOOP("16-bit color"), QT_TR_NOOP("Web-safe color") };
    const std::array<int, 3> depthTops { 1620, 1845, 2070 };
    for (int i = 0; i < 3; ++i) {
        opModify[i] = new QRadioButton(tr(depthCaptions[i]), Frame1);
        opModify[i]->setGeometry(twipsRect(90, depthTops[i], 1995, 240));
        setColors(opModify[i], QColor(), kFormGrey);
    }
    opModify[0]->setChecked(true);

    auto makeButton = [&](const QString& caption, int left, int top, int width) {
        auto* button = new QPushButton(caption, this);
        button->setGeometry(twipsRect(left, top, width, 375));
        button->setCursor(hand);
        return button;
    };
    btPick = makeButton(tr("Pick from the screen"), 45, 3600, 2175);
    btDialog = makeButton(tr("How to use"), 45, 4005, 2175);
    btPalette = makeButton(tr("Palette->"), 2565, 3600, 1995);
    btExit = makeButton(tr("Exit"), 2565, 4005, 1995);

    const QString gradientTip = tr("Shift + click to make a gradient");
    pcMain = new toolkit::PictureBox(this);
    pcMain->setGeometry(twipsRect(4635, 45, 3900, 3900));
    pcMain->setBackColor(modColor::RGB(0xE0, 0xE0, 0xE0));
    pcMain->setCursor(crosshair);
    pcMain->setToolTip(gradientTip);

    pcVertical = new toolkit::PictureBox(this);
    pcVertical->setGeometry(twipsRect(8640, 45, 330, 3900));
    pcVertical->setPicture(resources::hueStrip());
    pcVertical->setCursor(crosshair);
    pcVertical->setToolTip(gradientTip);

    const std::array<const char*, 3> paletteCaptions { QT_TR_NOOP("Gradient"),
        QT_TR_NOOP("PC grid"), QT_TR_NOOP("IE colors") };
    const std::array<int, 3> paletteLefts { 4680, 6000, 7200 };
    const std::array<int, 3> paletteWidths { 1410, 1095, 1545 };
    QFont paletteFont(installedFamily(QStringLiteral("宋体")));
    paletteFont.setPointSizeF(10.5);
    for (int i = 0; i < 3; ++i) {
        opPal[i] = new QRadioButton(tr(paletteCaptions[i]), this);
        opPal[i]->setGeometry(twipsRect(paletteLefts[i], 4065, paletteWidths[i], 315));
        opPal[i]->setFont(paletteFont);
        setColors(opPal[i], kDarkGreen, kFormGrey);
    }
    // Option 0 is the design's choice; startup then chooses option 1, which raises its click.
    opPal[0]->setChecked(true);
}

void frmColorPicker::wireShell()
{
    connect(btPalette, &QPushButton::clicked, this, [this] { btPalette_Click(); });
    connect(btDialog, &QPushButton::clicked, this, [this] { btDialog_Click(); });
    connect(btExit, &QPushButton::clicked, this, [this] { btExit_Click(); });
    // A window shortcut sees F1 whatever control has the focus.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { showAbout(); });
}

void frmColorPicker::Form_Load()
{
    // No step here throws: what the colour display cannot show it skips itself (Display.cpp).
    lCurColor = modColor::RGB(255, 255, 255);
    ArrangeSmall();
    centreOnScreen();
    GetSlots();
    // Filled once: entry 0 then the names in list order, each with its colour as item data.
    for (const auto& entry : modColor::aNamedColors)
        cbWeb->addItem(QString::fromLatin1(entry.name), entry.value);
    iColorStep = 1;
    opPal[1]->setChecked(true);
    setWidth(kCollapsedWidth);
    show();
    ShowColors(lCurColor);
}

void frmColorPicker::centreOnScreen()
{
    // Centred with the design size; the window is narrowed only afterwards, so the collapsed
    // window sits left of centre. Without any screen (all outputs gone) it stays where it is.
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect screen = primary->geometry();
    const QRect design = toolkit::twipsRect(0, 0, kDesignWidth, kDesignHeight);
    move(screen.x() + (screen.width() - design.width()) / 2,
        screen.y() + (screen.height() - design.height()) / 2);
}

void frmColorPicker::setWidth(int twips)
{
    // The width counts the classic three-pixel window frame on each side, as the layout was
    // designed with it: collapsed, the client area then ends just left of the palette area.
    constexpr int kFramePixels = 3;
    widthTwips_ = twips;
    setFixedSize(
        toolkit::twipsToPixelsX(twips) - 2 * kFramePixels, toolkit::twipsToPixelsY(kDesignHeight));
}

void frmColorPicker::btPalette_Click()
{
    if (isExpanded()) {
        setWidth(kCollapsedWidth);
        btPalette->setText(tr("Palette->"));
        return;
    }
    setWidth(kExpandedWidth);
    btPalette->setText(tr("Palette<-"));
    if (opPal[0]->isChecked())
        ShowGradientPalette(lCurColor);
}

void frmColorPicker::btDialog_Click()
{
    // The heading is the program's name in every language.
    toolkit::MsgBoxInfo(this,
        QStringLiteral("Veltranix--(Colvane)\r\n\r\n")
            + tr("A tool no web designer can do without, and taking colours matters a lot. If you "
                 "like a colour on some website but do not know its code, and cannot be bothered "
                 "to read the page's code, this program is what you need: it quickly takes the "
                 "colour of the screen under the mouse. It shows the colour in several codes, "
                 "Long, Hex, RGB and IE, and adds palettes of many colours."));
}

void frmColorPicker::showAbout()
{
    toolkit::MsgBoxInfo(this,
        tr("Colvane %1\n\n"
           "A colour picker for web designers: take any pixel of the screen and copy "
           "its decimal, #RRGGBB, r,g,b and colour-name codes.\n\n"
           "Copyright (c) 2026 the Colvane developers. Released under the MIT "
           "licence.")
            .arg(QStringLiteral(COLVANE_VERSION)),
        tr("About Colvane"));
}

void frmColorPicker::btExit_Click()
{
    close();
}

void frmColorPicker::closeEvent(QCloseEvent* event)
{
    // Unloading the main window ends the program, a capture surface included.
    event->accept();
    QApplication::closeAllWindows();
    QApplication::quit();
}
