#include "Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>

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

} // namespace toolkit
