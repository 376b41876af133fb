#include "Keyboard.h"

#include "Application.h"
#include "ColorLabel.h"
#include "PictureBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace toolkit {

namespace {

// The input the focus mark follows, for the whole application: the last key or mouse press, and
// the reason of each focus change. It sees the events before any widget does, so a widget
// painting on its own FocusIn reads the new state.
class FocusMarkWatcher : public QObject
{
public:
    explicit FocusMarkWatcher(QObject* parent)
        : QObject(parent)
    { }

    // Before any input, as a browser before its first event: a program's first focus is marked.
    bool keyboard = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!isModifier(static_cast<QKeyEvent*>(event)->key()))
                setKeyboard(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            setKeyboard(false);
            break;
        case QEvent::FocusIn:
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                keyboard = true;
                break;
            case Qt::MouseFocusReason:
                keyboard = false;
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isModifier(int key)
    {
        // Shift held for a Shift-click must not flash the mark before the click hides it.
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
            || key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_Super_L
            || key == Qt::Key_Super_R;
    }

    void setKeyboard(bool on)
    {
        if (keyboard == on)
            return;
        keyboard = on;
        // The focused control shows or hides its mark at once, not at its next repaint.
        if (QWidget* focused = QApplication::focusWidget())
            focused->update();
    }
};

// Owned by the application, which deletes it with itself; a test that makes a new application
// gets a new watcher.
QPointer<FocusMarkWatcher>& watcher()
{
    static QPointer<FocusMarkWatcher> instance;
    return instance;
}

} // namespace

void watchFocusMarks()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (watcher() || application == nullptr)
        return;
    auto* input = new FocusMarkWatcher(application);
    watcher() = input;
    application->installEventFilter(input);
}

bool focusMarkShown(const QWidget& widget)
{
    const FocusMarkWatcher* input = watcher().data();
    return widget.hasFocus() && (input == nullptr || input->keyboard);
}

std::optional<KeyClick> keyClick(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return KeyClick { Qt::LeftButton, held };
    case Qt::Key_Menu:
        return KeyClick { Qt::RightButton, Qt::NoModifier };
    case Qt::Key_F10:
        if (held == Qt::ShiftModifier)
            return KeyClick { Qt::RightButton, Qt::NoModifier };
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
        if (ring.width() < 1 || ring.height() < 1)
            break;
        painter.setPen(QPen(colour, 1));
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
            frame->setWidget(now && !ownMark && now->window() == window ? now : nullptr);
        });
}

} // namespace toolkit
