#pragma once
// Keyboard use of the classic controls, which were made for the mouse: keys that stand for a
// click, the focus mark of a control that paints itself, a row of controls that the arrow keys
// walk as one Tab stop, and a frame around the focused control where the style draws none.

#include <QObject>

#include <optional>
#include <vector>

class QKeyEvent;
class QPainter;
class QRect;
class QWidget;

namespace toolkit {

// A key that acts as a click: Enter, Return or Space as the left button, with the modifiers held
// (Shift+Enter is a Shift-click); the Menu key or Shift+F10 as the right button, without them.
struct KeyClick
{
    Qt::MouseButton button; // left or right
    Qt::KeyboardModifiers modifiers;
};
std::optional<KeyClick> keyClick(const QKeyEvent& event);

// Rings of black, white and black just inside rect, seen on any colour: they take its outer
// three pixels and nothing more.
void drawFocusMark(QPainter& painter, const QRect& rect);

// Whether widget, a control that marks its own focus, shows the mark now. As browsers decide
// :focus-visible, the mark belongs to keyboard use: a focus that came by Tab, Backtab or a
// shortcut shows it, a focus that a click gave does not; any key but a lone modifier shows it
// again, any press of a mouse button hides it. A focus that comes back with the window, after a
// popup or from a program keeps the mark as the last input left it.
bool focusMarkShown(const QWidget& widget);
// Starts watching the application's input for focusMarkShown (once; later calls do nothing).
// A control that marks its own focus calls it when it is made.
void watchFocusMarks();

// The widgets of a row are one Tab stop: Tab enters the row at the member last focused, Left and
// Right (Up and Down too) move along it, Home and End go to its ends.
class FocusRow : public QObject
{
public:
    FocusRow(const std::vector<QWidget*>& members, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeTabStop(int index);
    std::vector<QWidget*> members_;
};

// Draws a frame around whichever widget of window has the focus, unless that widget marks its
// own focus (a PictureBox or ColorLabel draws its focus cell).
void installFocusFrame(QWidget* window);

} // namespace toolkit
