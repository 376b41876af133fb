// The history of colours taken from the screen or copied, shared with every other run: a menu
// under the slots' caption (a click on it, or Ctrl+H) lists it newest first. A click on an entry
// shows its colour as a slot's left click does, Shift with the click draws the gradient to it.

#include "frmColorPicker.h"

#include "Application.h"
#include "ColorCodes.h"
#include "HistoryStore.h"
#include "ReadColor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>

#include <string>

namespace {

QIcon swatch(std::int32_t color, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

} // namespace

void frmColorPicker::wireHistory()
{
    historyMenu = new QMenu(this);
    connect(historyMenu, &QMenu::aboutToShow, this, [this] { fillHistoryMenu(); });
    Label1->setToolTip(tr("Colour history: click, or press Ctrl+H"));
    Label1->installEventFilter(this);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { showHistoryMenu(); });
}

bool frmColorPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress) {
        showHistoryMenu();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmColorPicker::showHistoryMenu()
{
    historyMenu->popup(Label1->mapToGlobal(Label1->rect().bottomLeft()));
}

void frmColorPicker::fillHistoryMenu()
{
    // Read at every showing: the file is shared, and other runs add to it. A file that cannot be
    // read is said in the menu, not in a box over it: the box comes with the next colour that
    // cannot be added.
    const slotstore::LoadedHistory loaded = slotstore::loadHistory();
    historyShown_ = loaded.colors;
    historyMenu->clear();
    const int iconSize = historyMenu->style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (int i = 0; i < static_cast<int>(historyShown_.size()); ++i) {
        const std::int32_t color = historyShown_[i];
        QAction* entry = historyMenu->addAction(
            swatch(color, iconSize), QString::fromStdString(modColor::HexCode(color)));
        connect(entry, &QAction::triggered, this, [this, i] {
            HistoryEntry_Click(i, toolkit::shiftCode(QGuiApplication::keyboardModifiers()));
        });
    }
    if (!loaded.canSave())
        historyMenu->addAction(tr("The history file cannot be read"))->setEnabled(false);
    else if (historyShown_.empty())
        historyMenu->addAction(tr("No colour picked or copied yet"))->setEnabled(false);
    historyMenu->addSeparator();
    QAction* clear = historyMenu->addAction(tr("Clear history"));
    clear->setEnabled(!historyShown_.empty() && loaded.canSave());
    connect(clear, &QAction::triggered, this, [this] { clearHistory(); });
}

void frmColorPicker::HistoryEntry_Click(int Index, int Shift)
{
    if (Index < 0 || Index >= static_cast<int>(historyShown_.size()))
        return;
    const std::int32_t color = historyShown_[Index];
    if (Shift == 1) {
        ShowGradient(lCurColor, color);
    } else {
        lCurColor = color;
        ShowColors(lCurColor);
    }
    // As a slot's left click: lCurColor is read anew, the step above may have moved it.
    if (opPal[0]->isChecked())
        ShowGradientPalette(lCurColor);
}

void frmColorPicker::clearHistory()
{
    const auto cleared = slotstore::clearHistory();
    tellHistoryProblem(cleared ? QString() : slotstore::historyProblemText(cleared.problem()));
}

void frmColorPicker::rememberColor(std::int32_t iCol)
{
    const auto added = slotstore::addToHistory(iCol);
    tellHistoryProblem(added ? QString() : slotstore::historyProblemText(added.problem()));
}

void frmColorPicker::rememberCopiedCode(const QString& text)
{
    // The colour the copied text names, read as a colour typed on the command line is: a code box's
    // code or any notation the notation menu writes (each reads back to the colour it was
    // written from). A half-typed code, or part of one, is copied but is no colour to remember.
    const notation::ColorReading reading = notation::readColor(text.trimmed().toStdString());
    if (reading.value)
        rememberColor(*reading.value);
}

void frmColorPicker::tellHistoryProblem(const QString& problem)
{
    // Told once, as the slot store's problems are.
    if (!problem.isEmpty() && problem != historyProblem_)
        toolkit::MsgBoxWarning(this, problem);
    historyProblem_ = problem;
}
