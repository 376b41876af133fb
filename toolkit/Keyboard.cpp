/*
 * Keyboard helpers for widgets. keyClick turns the keys that act as clicks into a button code and
 * a shift code. drawFocusMark paints three nested one-pixel rings. FocusRow turns a group of
 * widgets into one Tab stop: it filters each member's events, moves focus among them with arrows,
 * Home and End, and hands the Tab stop to whichever member gains focus. installFocusFrame keeps a
 * QFocusFrame on the focused widget of one window, but skips PictureBox and ColorLabel widgets.
 */
#include "Keyboard.h"

#include "Application.h"
#include "ColorLabel.h"
#include "PictureBox.h"

#include <QApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace toolkit {

std::optional<KeyClick> keyClick(const QKeyEvent& event)
{
    // Keypad Enter carries the keypad modifier. Removing it lets the exact Shift test for F10
    // below succeed.
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The codes follow buttonCode: 1 is left and 2 is right. Ctrl+Enter gives button 1 with
        // shift code 2.
        return KeyClick { 1, shiftCode(held) };
    case Qt::Key_Menu:
        return KeyClick { 2, 0 };
    case Qt::Key_F10:
        // Only Shift on its own counts, so Ctrl+Shift+F10 gives no click.
        if (held == Qt::ShiftModifier)
            return KeyClick { 2, 0 };
        break;
    default:
        break;
    }
    return std::nullopt;
}

void drawFocusMark(QPainter& painter, const QRect& rect)
{
    // Black, white, black from the outside in: on a light colour the outer black ring shows
    // apart from a black border beside it, on a dark one the white ring shows.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QColor rings[] = { Qt::black, Qt::white, Qt::black };
    QRect ring = rect;
    for (const QColor& colour : rings) {
        // Small rects get fewer rings. A 4×4 rect draws rings at 4×4 and 2×2, and the third ring,
        // at 0×0, is skipped.
        if (ring.width() < 1 || ring.height() < 1)
            break;
        painter.setPen(QPen(colour, 1));
        // A one-pixel pen outlines one pixel past the rect's right and bottom edges, so shrinking
        // the rect by one keeps the ring inside.
        painter.drawRect(ring.adjusted(0, 0, -1, -1));
        ring.adjust(1, 1, -1, -1);
    }
    painter.restore();
}

FocusRow::FocusRow(const std::vector<QWidget*>& members, QObject* parent)
    : QObject(parent)
    , members_(members)
{
    for (QWidget* member : members_)
        member->installEventFilter(this);
    // The first member starts as the Tab stop. With no members, nothing changes.
    makeTabStop(0);
}

void FocusRow::makeTabStop(int index)
{
    // Only one member takes Tab; the others still take a click.
    for (int i = 0; i < static_cast<int>(members_.size()); ++i)
        members_[i]->setFocusPolicy(i == index ? Qt::StrongFocus : Qt::ClickFocus);
}

bool FocusRow::eventFilter(QObject* watched, QEvent* event)
{
    const auto at = std::find(members_.begin(), members_.end(), watched);
    if (at == members_.end())
        return false;
    const int index = static_cast<int>(at - members_.begin());
    if (event->type() == QEvent::FocusIn) {
        // Focus gained by a click or by Tab makes that member the Tab stop, so Tab returns to the
        // member used last.
        makeTabStop(index);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int last = static_cast<int>(members_.size()) - 1;
    int next = index;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Focus does not wrap around. Left on the first member keeps focus there, and the key is
        // still consumed.
        next = std::max(0, index - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        next = std::min(last, index + 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = last;
        break;
    default:
        return false;
    }
    // setFocus sends FocusIn, which moves the Tab stop. Returning true keeps the arrow key from
    // reaching the member.
    members_[next]->setFocus(Qt::TabFocusReason);
    return true;
}

void installFocusFrame(QWidget* window)
{
    // The frame is the connection's context: the connection ends with it.
    auto* frame = new QFocusFrame(window);
    QObject::connect(
        qApp, &QApplication::focusChanged, frame, [frame, window](QWidget*, QWidget* now) {
            const bool ownMark = qobject_cast<PictureBox*>(now) != nullptr
                || qobject_cast<ColorLabel*>(now) != nullptr;
            // Focus moving to nothing, or into another window, clears the frame's widget.
            frame->setWidget(now && !ownMark && now->window() == window ? now : nullptr);
        });
}

} // namespace toolkit
