// The picture box's focus cells: its keyboard use, the mark of the focus cell, and what screen
// readers are told as the cell moves. They live as long as setCells leaves them; a box without
// cells takes no focus and passes its keys on.

#include "PictureBox.h"

#include "Accessible.h"
#include "Application.h"
#include "Keyboard.h"

#include <QKeyEvent>

#include <algorithm>

namespace toolkit {

// Negative counts become zero, and a zero in either count zeroes both, so columns_ > 0 alone means
// the box has cells; keyPressEvent and focusInEvent test only that. For example setCells(5, 0)
// leaves 0 by 0 cells and no focus.
void PictureBox::setCells(int columns, int rows)
{
    columns_ = std::max(0, columns);
    rows_ = std::max(0, rows);
    if (columns_ == 0 || rows_ == 0)
        columns_ = rows_ = 0;
    setFocusPolicy(columns_ > 0 ? Qt::StrongFocus : Qt::NoFocus);
    // Pulls the old focus cell into the new grid: (15, 13) in a 2 by 2 grid becomes (1, 1) and
    // FocusCellChanged fires; with no cells it goes to (0, 0).
    setFocusCell(focusCell_);
    update();
}

void PictureBox::setFocusCell(QPoint cell)
{
    // The upper bound max(0, n - 1) keeps the clamp range from inverting when there are no cells,
    // which std::clamp does not allow.
    const QPoint clamped(std::clamp(cell.x(), 0, std::max(0, columns_ - 1)),
        std::clamp(cell.y(), 0, std::max(0, rows_ - 1)));
    // An unchanged cell, such as Left at column 0, repaints nothing, tells no screen reader and
    // emits no signal.
    if (clamped == focusCell_)
        return;
    // Both the old and the new mark areas are invalidated, so the old mark is erased and the new
    // one drawn.
    update(focusMarkRect());
    focusCell_ = clamped;
    update(focusMarkRect());
    tellFocusCell();
    emit FocusCellChanged(focusCell_.x(), focusCell_.y());
}

void PictureBox::clickCell(QPoint cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The position sent is the centre of the clamped cell, not of the cell asked for.
    setFocusCell(cell);
    const QPointF at = cellCentre(focusCell_);
    const int code = buttonCode(button);
    const int shift = shiftCode(modifiers);
    // A down and an up with the same arguments make a whole click; no pointer is involved.
    emit MouseDown(code, shift, at.x(), at.y());
    emit MouseUp(code, shift, at.x(), at.y());
}

void PictureBox::tellFocusCell()
{
    if (hasFocus())
        accessibleFocusCellMoved(this);
}

QRect PictureBox::cellRect(QPoint cell) const
{
    const QRect area = drawingArea();
    if (columns_ == 0)
        return area;
    // The same edges as cells drawn at c * w with w = width / columns, rounded down.
    const auto edge = [](int extent, int count, int i) { return extent * i / count; };
    const int left = edge(area.width(), columns_, cell.x());
    const int right = edge(area.width(), columns_, cell.x() + 1);
    const int top = edge(area.height(), rows_, cell.y());
    const int bottom = edge(area.height(), rows_, cell.y() + 1);
    // When cells outnumber pixels, both edges of a cell can coincide; the size is kept at least
    // one pixel.
    return QRect(
        area.left() + left, area.top() + top, std::max(1, right - left), std::max(1, bottom - top));
}

QPointF PictureBox::cellCentre(QPoint cell) const
{
    const QRect area = drawingArea();
    // Unlike cellRect, the centre is not rounded to pixels, is relative to the drawing area and is
    // converted to scale units; cell (15, 13) of 16 by 14 on 256 pixels gives 248 and about
    // 246.86.
    const int columns = std::max(1, columns_);
    const int rows = std::max(1, rows_);
    const double x = (cell.x() + 0.5) * area.width() / columns;
    const double y = (cell.y() + 0.5) * area.height() / rows;
    return QPointF(x * unitsPerPixelX(), y * unitsPerPixelY());
}

bool PictureBox::marksBorder() const
{
    return columns_ * rows_ == 1 && border_ != BorderStyle::None;
}

QRect PictureBox::focusMarkRect() const
{
    // A single cell in a bordered box is marked on the whole widget, border included.
    if (marksBorder())
        return rect();
    // A cell of a pixel or two gets a mark around it, big enough to see, with the cell inside.
    constexpr int kMinimum = 7;
    QRect mark = cellRect(focusCell_);
    // The extra width is split with the odd pixel on the right: a 2-pixel cell is widened by 2 on
    // the left and 3 on the right to reach 7.
    if (mark.width() < kMinimum)
        mark.adjust(-(kMinimum - mark.width()) / 2, 0, (kMinimum - mark.width() + 1) / 2, 0);
    if (mark.height() < kMinimum)
        mark.adjust(0, -(kMinimum - mark.height()) / 2, 0, (kMinimum - mark.height() + 1) / 2);
    return mark;
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    // Without cells every key goes on to QWidget, which leaves it to the parent.
    if (columns_ == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Click keys are checked before the arrow keys.
    if (const std::optional<KeyClick> click = keyClick(*event)) {
        clickCell(focusCell_, click->button, click->modifiers);
        event->accept();
        return;
    }
    // Shift moves ten cells and setFocusCell clamps any overshoot, so Shift+Down from row 5 of 14
    // stops at row 13.
    const int step = event->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    QPoint cell = focusCell_;
    switch (event->key()) {
    case Qt::Key_Left:
        cell.rx() -= step;
        break;
    case Qt::Key_Right:
        cell.rx() += step;
        break;
    case Qt::Key_Up:
        cell.ry() -= step;
        break;
    case Qt::Key_Down:
        cell.ry() += step;
        break;
    case Qt::Key_Home:
        cell.setX(0);
        break;
    case Qt::Key_End:
        cell.setX(columns_ - 1);
        break;
    case Qt::Key_PageUp:
        cell.setY(0);
        break;
    case Qt::Key_PageDown:
        cell.setY(rows_ - 1);
        break;
    // Unhandled keys are passed on, not accepted.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    setFocusCell(cell);
    event->accept();
}

void PictureBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The mark area is repainted on gaining and on losing focus, so the mark can follow the focus.
    update(focusMarkRect());
    // Gaining focus is when the screen reader first hears of the cell, since tellFocusCell is
    // silent without focus.
    if (columns_ > 0)
        tellFocusCell();
}

void PictureBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update(focusMarkRect());
}

} // namespace toolkit
