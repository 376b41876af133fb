#include "ColorLabel.h"

#include "Accessible.h"
#include "Application.h"
#include "ColorValue.h"
#include "Keyboard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

ColorLabel::ColorLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
    , backColor_(kSysWindowBackground)
    , foreColor_(kSysWindowText)
{
    installAccessibleFactory();
    watchFocusMarks();
}

bool ColorLabel::setBackColor(std::int32_t value)
{
    if (!toQColor(value))
        return false;
    const bool changed = !backSet_ || value != backColor_;
    backColor_ = value;
    backSet_ = true;
    applyColors();
    if (changed)
        emit BackColorChanged();
    return true;
}

bool ColorLabel::setForeColor(std::int32_t value)
{
    if (!toQColor(value))
        return false;
    foreColor_ = value;
    foreSet_ = true;
    applyColors();
    return true;
}

void ColorLabel::setFixedSingleBorder(bool on)
{
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

void ColorLabel::applyColors()
{
    // Compared before a palette is built: building one copies every role's brush, and each
    // colour shown (on every pointer move of a capture) calls here twice, once through
    // PaletteChange.
    const QPalette& current = palette();
    const bool same = (!backSet_ || current.color(QPalette::Window) == *toQColor(backColor_))
        && (!foreSet_ || current.color(QPalette::WindowText) == *toQColor(foreColor_));
    // Setting the palette raises PaletteChange, which calls back here: stop once it is right.
    if (!same) {
        // Only the roles set here become the label's own; the others keep following its parent
        // and the application, which is what raises PaletteChange when the application palette
        // changes.
        QPalette colors;
        if (backSet_)
            colors.setColor(QPalette::Window, *toQColor(backColor_));
        if (foreSet_)
            colors.setColor(QPalette::WindowText, *toQColor(foreColor_));
        setPalette(colors);
    }
    if (backSet_)
        setAutoFillBackground(true);
}

void ColorLabel::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    emit MouseDown(buttonCode(*event), shiftCode(event->modifiers()), at.x(), at.y());
    event->accept();
}

void ColorLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit Click();
    event->accept();
}

void ColorLabel::keyPressEvent(QKeyEvent* event)
{
    const std::optional<KeyClick> key = keyClick(*event);
    if (!key) {
        QLabel::keyPressEvent(event);
        return;
    }
    click(key->button, key->modifiers);
    event->accept();
}

void ColorLabel::click(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QPointF centre = QRectF(rect()).center();
    emit MouseDown(buttonCode(button), shiftCode(modifiers), centre.x(), centre.y());
    if (button == Qt::LeftButton)
        emit Click();
}

void ColorLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // The system colours are resolved into the palette when set, so they have to be resolved
    // again when the application palette changes underneath.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyColors();
}

void ColorLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    // QFrame draws a plain box in the text colour; the classic single border is black whatever
    // the label's fore colour.
    if (frameShape() == QFrame::Box) {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (focusMarkShown(*this)) {
        // Over the border and the two pixels inside it: a slot of 20 x 19 pixels keeps its
        // colour on all but its outer ring.
        QPainter painter(this);
        drawFocusMark(painter, rect());
    }
}

} // namespace toolkit
