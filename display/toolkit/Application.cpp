#include "Application.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>

#include <memory>
#include <utility>

namespace toolkit {

BusyPointer::BusyPointer()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QGuiApplication::restoreOverrideCursor();
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

MessageBoxHook& messageBoxHook()
{
    static MessageBoxHook hook;
    return hook;
}

void showMessageBox(
    QMessageBox::Icon icon, QWidget* parent, const QString& text, const QString& title)
{
    if (const MessageBoxHook& hook = messageBoxHook()) {
        hook(title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

int buttonBits(Qt::MouseButtons buttons)
{
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) + (buttons.testFlag(Qt::RightButton) ? 2 : 0)
        + (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}

// The classic key code of a typed character. Beyond ASCII the classic toolkit handed over
// double-byte codes that read negative as 16-bit values; any negative number serves, the
// handlers only test the sign.
int keyAscii(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return 13;
    const char16_t unit = event.text().at(0).unicode();
    if (unit < 128)
        return unit;
    return -static_cast<int>(unit);
}

class KeyPressFilter : public QObject
{
public:
    KeyPressFilter(QLineEdit* box, std::function<void(int&)> handler)
        : QObject(box)
        , handler_(std::move(handler))
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type nothing (arrows, Home, Delete, function keys) are not key presses
        // in the classic sense and go straight to the box.
        if (key->text().isEmpty())
            return false;
        int code = keyAscii(*key);
        handler_(code);
        return code == 0;
    }

private:
    std::function<void(int&)> handler_;
};

class FocusInFilter : public QObject
{
public:
    FocusInFilter(QLineEdit* box, std::function<void()> handler)
        : QObject(box)
        , handler_(std::move(handler))
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// Takes the box's own Copy and Cut, by key and by its context menu, and hands the selected text to
// the handler. QLineEdit::copy is no virtual, so the keys and the menu are the only places to take
// them.
class CopyFilter : public QObject
{
public:
    CopyFilter(QLineEdit* box, std::function<void(const QString&)> copy)
        : QObject(box)
        , box_(box)
        , copy_(std::move(copy))
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Copy)) {
                copySelection(false);
                return true;
            }
            if (key->matches(QKeySequence::Cut)) {
                copySelection(true);
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu) {
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void copySelection(bool cut)
    {
        // As QLineEdit: nothing selected copies nothing; a box that hides its text gives none.
        if (!box_->hasSelectedText() || box_->echoMode() != QLineEdit::Normal)
            return;
        copy_(box_->selectedText());
        if (cut && !box_->isReadOnly())
            box_->del();
    }

    void showMenu(const QPoint& at)
    {
        QMenu* menu = box_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // Qt (6.4) names neither the menu's Copy nor its Cut, and their texts are translated and
        // carry their keys only on some desktops: what they do is watched instead, the box's
        // selection put on the clipboard while the menu is up, and the text is copied again
        // through the handler. Another program taking the clipboard meanwhile is left alone.
        QClipboard* clipboard = QGuiApplication::clipboard();
        auto taken = std::make_shared<QMetaObject::Connection>();
        *taken = QObject::connect(clipboard, &QClipboard::dataChanged, menu, [this, taken] {
            // Cut copies before it deletes: the selection is still there.
            const QString text = QGuiApplication::clipboard()->text();
            if (text != box_->selectedText())
                return;
            QObject::disconnect(*taken);
            copy_(text);
        });
        menu->popup(at);
    }

    QLineEdit* box_;
    std::function<void(const QString&)> copy_;
};

} // namespace

void MsgBoxInfo(QWidget* parent, const QString& text, const QString& title)
{
    showMessageBox(QMessageBox::Information, parent, text, title);
}

void MsgBoxWarning(QWidget* parent, const QString& text, const QString& title)
{
    showMessageBox(QMessageBox::Warning, parent, text, title);
}

void setMessageBoxHook(MessageBoxHook hook)
{
    messageBoxHook() = std::move(hook);
}

int buttonCode(const QMouseEvent& event)
{
    // A move names every button held; a press or release names the one button that changed.
    if (event.type() == QEvent::MouseMove)
        return buttonBits(event.buttons());
    return buttonBits(event.button());
}

int buttonCode(Qt::MouseButtons buttons)
{
    return buttonBits(buttons);
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0)
        + (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
        + (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

void installKeyPressFilter(QLineEdit* box, std::function<void(int& KeyAscii)> handler)
{
    box->installEventFilter(new KeyPressFilter(box, std::move(handler)));
}

void installGotFocusHandler(QLineEdit* box, std::function<void()> handler)
{
    box->installEventFilter(new FocusInFilter(box, std::move(handler)));
}

void installCopyHandler(QLineEdit* box, std::function<void(const QString& text)> copy)
{
    box->installEventFilter(new CopyFilter(box, std::move(copy)));
}

} // namespace toolkit
