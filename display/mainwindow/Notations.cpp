// Every notation of the shown colour, and a colour in any notation taken in. A small button under
// the "colour" caption, in the corner left of the colour bar that the design leaves empty, pops up
// a menu with one entry per notation showing its text: a click on an entry (or its key) copies
// it. Ctrl+Shift+V anywhere, and Ctrl+V outside the code boxes (which paste into themselves as they
// always did), show a colour pasted in any notation; the menu's last entries paste or ask for one
// to type. After a capture through a monitor profile a submenu holds the other value (see
// ColorManagement.cpp) in every notation. No control of the design moves.

#include "frmColorPicker.h"

#include "Application.h"
#include "Notation.h"
#include "ProblemTexts.h"
#include "ReadColor.h"
#include "Twips.h"
#include "modColor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>

namespace {

// Menu mnemonics: digits for the program's codes and the first notations, letters after them.
QChar mnemonicOf(std::size_t index)
{
    return index < 9 ? QChar(u'1' + static_cast<char16_t>(index))
                     : QChar(u'a' + static_cast<char16_t>(index - 9));
}

} // namespace

void frmColorPicker::createNotationButton()
{
    btNotations = new QPushButton(tr("&CSS"), this);
    btNotations->setGeometry(toolkit::twipsRect(45, 360, 495, 300));
    btNotations->setToolTip(tr("Every notation of this colour: choose one to copy it. "
                               "Ctrl+Shift+V shows a colour pasted in any notation."));
    mnNotations = new QMenu(this);
    mnOtherValue = new QMenu(mnNotations);
}

void frmColorPicker::wireNotations()
{
    connect(btNotations, &QPushButton::clicked, this, [this] { btNotations_Click(); });
    connect(mnNotations, &QMenu::aboutToShow, this, [this] { fillNotationMenu(); });
    // Window shortcuts: a code box that has the focus takes Ctrl+V first, as it always did;
    // Ctrl+Shift+V, which no box takes, works wherever the focus is.
    for (const QKeySequence& keys :
        { QKeySequence(QKeySequence::Paste), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V) }) {
        auto* paste = new QShortcut(keys, this);
        connect(paste, &QShortcut::activated, this, [this] { pasteColorFromClipboard(); });
    }
}

void frmColorPicker::btNotations_Click()
{
    mnNotations->popup(btNotations->mapToGlobal(btNotations->rect().bottomLeft()));
}

std::int32_t frmColorPicker::shownColor() const
{
    return modColor::ReduceColor(lCurColor, iColorStep);
}

QString frmColorPicker::notationText(notation::Notation notation) const
{
    return QString::fromStdString(notation::write(notation, shownColor()));
}

void frmColorPicker::addNotationEntries(
    QMenu* menu, std::int32_t color, const std::function<void(notation::Notation)>& copy)
{
    for (std::size_t i = 0; i < notation::kAllNotations.size(); ++i) {
        const notation::Notation n = notation::kAllNotations[i];
        const QString text = QString::fromStdString(notation::write(n, color));
        const QString name = QString::fromUtf8(
            notation::nameOf(n).data(), static_cast<qsizetype>(notation::nameOf(n).size()));
        QAction* action = menu->addAction(QStringLiteral("&%1  %2\t%3")
                                              .arg(mnemonicOf(i))
                                              .arg(name, text.isEmpty() ? tr("(none)") : text));
        action->setEnabled(!text.isEmpty());
        connect(action, &QAction::triggered, this, [copy, n] { copy(n); });
    }
}

void frmColorPicker::fillNotationMenu()
{
    mnNotations->clear();
    addNotationEntries(
        mnNotations, shownColor(), [this](notation::Notation n) { copyNotation(n); });
    mnNotations->addSeparator();
    // The value the monitor profile gives beside the one shown (the sRGB value, or the screen
    // value when a pick takes sRGB), as the note above the sliders shows it.
    mnOtherValue->clear();
    if (managedShown_ >= 0 && managedOther_ >= 0) {
        const std::int32_t other = managedOther_;
        const QString hex = QString::fromStdString(notation::write(notation::Notation::Hex, other));
        mnOtherValue->setTitle(
            pickTakesSrgb_ ? tr("Screen &value %1").arg(hex) : tr("sRGB &value %1").arg(hex));
        addNotationEntries(mnOtherValue, other, [this, other](notation::Notation n) {
            copyToClipboard(QString::fromStdString(notation::write(n, other)));
        });
        mnNotations->addMenu(mnOtherValue);
    }
    QAction* paste = mnNotations->addAction(tr("&Paste a colour"));
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(paste, &QAction::triggered, this, [this] { pasteColorFromClipboard(); });
    QAction* type = mnNotations->addAction(tr("&Type a colour..."));
    connect(type, &QAction::triggered, this, [this] { typeColor(); });
}

void frmColorPicker::copyNotation(notation::Notation notation)
{
    copyToClipboard(notationText(notation));
}

bool frmColorPicker::showColorText(const QString& text)
{
    const QString trimmed = text.trimmed();
    const notation::ColorReading reading = notation::readColor(trimmed.toStdString());
    if (!reading.value) {
        toolkit::MsgBoxWarning(this,
            tr("\"%1\" is not a colour: %2")
                .arg(trimmed, translations::colourProblem(reading.kind, reading.detail)));
        return false;
    }
    lCurColor = *reading.value;
    ShowColors(lCurColor);
    QStringList notes;
    if (reading.mapped)
        notes << tr("%1 lies outside sRGB; its chroma was reduced to bring it in.").arg(trimmed);
    if (reading.alphaDropped)
        notes << tr("%1 is partly transparent; the alpha was dropped.").arg(trimmed);
    if (!notes.isEmpty()) {
        QToolTip::showText(
            btNotations->mapToGlobal(btNotations->rect().bottomLeft()), notes.join(u'\n'), this);
    }
    return true;
}

void frmColorPicker::pasteColorFromClipboard()
{
    showColorText(QGuiApplication::clipboard()->text());
}

void frmColorPicker::typeColor()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("Colour"),
        tr("A colour in any notation (#RGB, rgb(), hsl(), oklch(), a name...):"), QLineEdit::Normal,
        notationText(notation::Notation::Hex), &ok);
    if (ok)
        showColorText(text);
}
