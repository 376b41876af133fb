#include "PictureBox.h"

#include "Accessible.h"
#include "Application.h"
#include "ColorValue.h"
#include "Keyboard.h"
#include "Twips.h"
#include "modColor.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace toolkit {

namespace {

// Classic sunken edge: shadow over dark shadow on the top-left, highlight over light on the
// bottom-right. Fixed colours, not the palette, so the edge looks the same under every style.
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(0, 0, 0);
const QColor kHighlight(255, 255, 255);
const QColor kLight(212, 208, 200);

// Coordinates far beyond the area are pulled in this close before they become ints; a box
// edge pulled in stays outside, so the clipped result does not change.
constexpr double kOutside = 2.0;
// Lines are clipped before rounding; this bound keeps the clipping arithmetic finite.
constexpr double kFar = 1e9;

// Fractional coordinates round to the nearest pixel, halves upwards. Cell edges computed as
// c * w and (c + 1) * w therefore land on the same pixel from both neighbours, which share
// that line. The caller has already clamped v into int range.
int nearestPixel(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

int clampedPixel(double v, int extent)
{
    return nearestPixel(std::clamp(v, -kOutside, extent - 1 + kOutside));
}

// One-pixel ring with the classic corner ownership: the top-right and bottom-left corner
// pixels belong to the bottom-right colour.
void ring(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

// Liang-Barsky: cuts the segment to the box [xmin, xmax] x [ymin, ymax]; false if nothing of
// it lies inside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
    double xmax, double ymax)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { x1 - xmin, xmax - x1, y1 - ymin, ymax - y1 };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ox = x1;
    const double oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

} // namespace

PictureBox::PictureBox(QWidget* parent, BorderStyle border)
    : QWidget(parent)
    , border_(border)
{
    // paintEvent covers every pixel (border and area), so the erase before it is wasted work.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button reach MouseMove too; moves with a button held arrive anyway through
    // Qt's implicit grab, also outside the box, until the release.
    setMouseTracking(true);
    installAccessibleFactory();
    watchFocusMarks();
    // Glyphs keep the pure fore colour, so a pixel read on a printed label gives that colour.
    font_.setStyleStrategy(QFont::NoAntialias);
}

int PictureBox::borderWidth() const
{
    switch (border_) {
    case BorderStyle::None:
        return 0;
    case BorderStyle::FixedSingle:
        return 1;
    case BorderStyle::Sunken:
        return 2;
    }
    return 0;
}

QRect PictureBox::drawingArea() const
{
    const int b = borderWidth();
    const QRect area = rect().adjusted(b, b, -b, -b);
    return QRect(area.topLeft(), area.size().expandedTo(QSize(0, 0)));
}

bool PictureBox::setBackColor(std::int32_t value)
{
    if (!modColor::IsColorValue(value))
        return false;
    backColor_ = value;
    imageArea_ = QSize(); // rebuild both layers: the drawings go
    syncImage();
    update();
    return true;
}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    imageArea_ = QSize();
    syncImage();
    update();
}

void PictureBox::Cls()
{
    syncImage();
    shown_ = background_.isNull() ? makeBackground(imageArea_) : background_;
    currentX_ = 0;
    currentY_ = 0;
    updateArea(drawingArea());
}

double PictureBox::ScaleWidth() const
{
    return drawingArea().width() * unitsPerPixelX();
}

double PictureBox::ScaleHeight() const
{
    return drawingArea().height() * unitsPerPixelY();
}

double PictureBox::unitsPerPixelX() const
{
    return scaleMode_ == ScaleMode::Twip ? TwipsPerPixelX() : 1.0;
}

double PictureBox::unitsPerPixelY() const
{
    return scaleMode_ == ScaleMode::Twip ? TwipsPerPixelY() : 1.0;
}

double PictureBox::pixelsX(double x) const
{
    return x / unitsPerPixelX();
}

double PictureBox::pixelsY(double y) const
{
    return y / unitsPerPixelY();
}

qreal PictureBox::deviceRatio() const
{
    // A picture of device pixels (a screen snapshot on a scaled screen) makes the whole box keep
    // device pixels, so that every one of them can be read back.
    return picture_.isNull() ? 1.0 : std::max<qreal>(1.0, picture_.devicePixelRatio());
}

QImage PictureBox::makeBackground(QSize area) const
{
    if (area.isEmpty())
        return QImage();
    const qreal ratio = deviceRatio();
    const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio)),
        static_cast<int>(std::ceil(area.height() * ratio)));
    // An opaque picture that fills the area exactly is the background as it stands: share its
    // buffer instead of composing a copy (a screen snapshot is megabytes). Drawing detaches.
    if (picture_.size() == pixels && picture_.devicePixelRatio() == ratio
        && picture_.format() == QImage::Format_RGB32)
        return picture_;
    QImage background(pixels, QImage::Format_RGB32);
    background.setDevicePixelRatio(ratio);
    background.fill(*toQColor(backColor_));
    if (!picture_.isNull()) {
        QPainter painter(&background);
        painter.drawImage(QPointF(0, 0), picture_);
    }
    return background;
}

void PictureBox::syncImage() const
{
    const QSize area = drawingArea().size();
    if (area == imageArea_)
        return;
    const bool keepDrawings = imageArea_.isValid() && !shown_.isNull();
    imageArea_ = area;
    background_ = makeBackground(area);
    QImage shown = background_;
    if (keepDrawings && !shown.isNull()) {
        // The top-left part survives a resize; new space shows the background.
        QPainter painter(&shown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(0, 0), shown_);
    }
    shown_ = shown;
    // A plain back colour is filled again by Cls rather than kept: a second image the size of the
    // area (256 KiB for the palette area) for a fill that costs what copying it would.
    if (picture_.isNull())
        background_ = QImage();
}

void PictureBox::fillPixelRects(const QRect* rects, int count, std::int32_t color)
{
    syncImage();
    if (shown_.isNull())
        return;
    QColor pen;
    if (drawMode_ == DrawMode::CopyPen) {
        const auto resolved = toQColor(color == -1 ? foreColor_ : color);
        if (!resolved)
            return; // no colour, nothing to draw
        pen = *resolved;
    }
    const QRect bounds(QPoint(0, 0), imageArea_);
    QRect dirty;
    // Copy pen on an image of logical pixels fills the pixel words directly: beginning and ending
    // a QPainter costs a few microseconds (Qt 6.4), more than filling a grid cell, and a grid
    // redraw is some 900 calls.
    const bool plainPixels = shown_.devicePixelRatio() == 1.0
        && (shown_.format() == QImage::Format_RGB32 || shown_.format() == QImage::Format_ARGB32);
    if (drawMode_ == DrawMode::CopyPen && plainPixels) {
        const QRgb word = pen.rgba();
        uchar* const bits = shown_.bits(); // detaches once, not per line
        const qsizetype bytesPerLine = shown_.bytesPerLine();
        for (int i = 0; i < count; ++i) {
            const QRect clipped = rects[i] & bounds;
            if (clipped.isEmpty())
                continue;
            for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
                std::fill(line + clipped.left(), line + clipped.right() + 1, word);
            }
            dirty |= clipped;
        }
        if (!dirty.isEmpty())
            updateArea(dirty.translated(drawingArea().topLeft()));
        return;
    }
    QPainter painter(&shown_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Qt honours raster operations only in the raster engine and only without antialiasing.
    if (drawMode_ == DrawMode::Invert)
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (int i = 0; i < count; ++i) {
        const QRect clipped = rects[i] & bounds;
        if (clipped.isEmpty())
            continue;
        painter.fillRect(clipped, pen);
        dirty |= clipped;
    }
    painter.end();
    if (!dirty.isEmpty())
        updateArea(dirty.translated(drawingArea().topLeft()));
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::int32_t color)
{
    syncImage();
    double px1 = pixelsX(x1);
    double py1 = pixelsY(y1);
    double px2 = pixelsX(x2);
    double py2 = pixelsY(y2);
    if (std::isnan(px1) || std::isnan(py1) || std::isnan(px2) || std::isnan(py2))
        return;
    px1 = std::clamp(px1, -kFar, kFar);
    py1 = std::clamp(py1, -kFar, kFar);
    px2 = std::clamp(px2, -kFar, kFar);
    py2 = std::clamp(py2, -kFar, kFar);
    // Clip just outside the area so that clipped ends round to pixels that are clipped again.
    if (!clipSegment(px1, py1, px2, py2, -1.0, -1.0, imageArea_.width(), imageArea_.height()))
        return;
    const int ix1 = nearestPixel(px1);
    const int iy1 = nearestPixel(py1);
    const int ix2 = nearestPixel(px2);
    const int iy2 = nearestPixel(py2);
    if (ix1 == ix2 || iy1 == iy2) {
        const QRect straight(QPoint(std::min(ix1, ix2), std::min(iy1, iy2)),
            QPoint(std::max(ix1, ix2), std::max(iy1, iy2)));
        fillPixelRects(&straight, 1, color);
        return;
    }
    // Bresenham, both ends included, each pixel once (in invert mode a pixel drawn twice would
    // return to its colour).
    std::vector<QRect> pixels;
    const int dx = std::abs(ix2 - ix1);
    const int dy = -std::abs(iy2 - iy1);
    const int sx = ix1 < ix2 ? 1 : -1;
    const int sy = iy1 < iy2 ? 1 : -1;
    pixels.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
    int err = dx + dy;
    int x = ix1;
    int y = iy1;
    for (;;) {
        pixels.emplace_back(x, y, 1, 1);
        if (x == ix2 && y == iy2)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    fillPixelRects(pixels.data(), static_cast<int>(pixels.size()), color);
}

// The pixel rectangle between two corners in the box's scale, both corners included, each
// clamped to the drawing area; none when a coordinate is not a number.
std::optional<QRect> PictureBox::pixelRect(double x1, double y1, double x2, double y2) const
{
    syncImage();
    const double coords[4] = { pixelsX(x1), pixelsY(y1), pixelsX(x2), pixelsY(y2) };
    if (std::any_of(std::begin(coords), std::end(coords), [](double v) { return std::isnan(v); }))
        return std::nullopt;
    const int ax = clampedPixel(coords[0], imageArea_.width());
    const int ay = clampedPixel(coords[1], imageArea_.height());
    const int bx = clampedPixel(coords[2], imageArea_.width());
    const int by = clampedPixel(coords[3], imageArea_.height());
    return QRect(
        QPoint(std::min(ax, bx), std::min(ay, by)), QPoint(std::max(ax, bx), std::max(ay, by)));
}

void PictureBox::Box(double x1, double y1, double x2, double y2, std::int32_t color)
{
    const std::optional<QRect> corners = pixelRect(x1, y1, x2, y2);
    if (!corners)
        return;
    const int left = corners->left();
    const int right = corners->right();
    const int top = corners->top();
    const int bottom = corners->bottom();
    // Four strips that never overlap, so that invert mode flips every outline pixel once.
    QRect sides[4];
    int count = 0;
    sides[count++] = QRect(QPoint(left, top), QPoint(right, top));
    if (bottom > top)
        sides[count++] = QRect(QPoint(left, bottom), QPoint(right, bottom));
    if (bottom - top >= 2) {
        sides[count++] = QRect(QPoint(left, top + 1), QPoint(left, bottom - 1));
        if (right > left)
            sides[count++] = QRect(QPoint(right, top + 1), QPoint(right, bottom - 1));
    }
    fillPixelRects(sides, count, color);
}

void PictureBox::FilledBox(double x1, double y1, double x2, double y2, std::int32_t color)
{
    if (const std::optional<QRect> filled = pixelRect(x1, y1, x2, y2))
        fillPixelRects(&*filled, 1, color);
}

void PictureBox::setFontName(const QString& family)
{
    font_.setFamily(family);
}

void PictureBox::setFontSize(double points)
{
    if (points > 0)
        font_.setPointSizeF(points);
}

void PictureBox::PrintNumber(long long n)
{
    syncImage();
    QString text = QString::number(n);
    if (n >= 0)
        text.prepend(QLatin1Char(' ')); // the place of the sign
    const QFontMetricsF metrics(font_, shown_.isNull() ? nullptr : &shown_);
    const double width = metrics.horizontalAdvance(text);
    const double x = pixelsX(currentX_);
    const double y = pixelsY(currentY_);
    const QRectF cell(x, y, width, metrics.height());
    const auto pen = toQColor(foreColor_);
    const bool placed = std::isfinite(x) && std::isfinite(y)
        && cell.intersects(QRectF(QPointF(0, 0), QSizeF(imageArea_)));
    if (!shown_.isNull() && pen && placed) {
        // Text always replaces pixels with the fore colour, whatever the draw mode.
        const QPointF topLeft(nearestPixel(x), nearestPixel(y));
        QPainter painter(&shown_);
        painter.setFont(font_);
        painter.setPen(*pen);
        painter.drawText(topLeft + QPointF(0, metrics.ascent()), text);
        painter.end();
        // Leave room for glyphs that reach past their advance.
        const QRect dirty = QRectF(topLeft, cell.size()).toAlignedRect().adjusted(-2, -2, 2, 2);
        updateArea(dirty.translated(drawingArea().topLeft()));
    }
    currentX_ += width * unitsPerPixelX();
}

std::int32_t PictureBox::Point(double x, double y) const
{
    syncImage();
    const double px = pixelsX(x);
    const double py = pixelsY(y);
    // Written so that NaN fails too.
    if (shown_.isNull()
        || !(px >= 0 && px < imageArea_.width() && py >= 0 && py < imageArea_.height()))
        return -1;
    // Floor, not nearest: the pixel read is the one under the pointer. On an image of device
    // pixels that is the device pixel under it.
    const qreal ratio = shown_.devicePixelRatio();
    const int ix = std::min(static_cast<int>(std::floor(px * ratio)), shown_.width() - 1);
    const int iy = std::min(static_cast<int>(std::floor(py * ratio)), shown_.height() - 1);
    return modColor::FromQRgb(shown_.pixel(ix, iy));
}

void PictureBox::updateArea(const QRect& dirty)
{
    // A grid redraw draws some 900 boxes inside an area already waiting for its paint, and each
    // QWidget::update maps and unites regions anew (Qt 6.4). Asking for the bounding rectangle
    // of all requests keeps every requested pixel covered.
    if (updatePending_.contains(dirty))
        return;
    updatePending_ |= dirty;
    update(updatePending_);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    updatePending_ = QRect();
    syncImage();
    QPainter painter(this);
    const QRect all = rect();
    switch (border_) {
    case BorderStyle::None:
        break;
    case BorderStyle::FixedSingle:
        ring(painter, all, Qt::black, Qt::black);
        break;
    case BorderStyle::Sunken:
        ring(painter, all, kShadow, kHighlight);
        ring(painter, all.adjusted(1, 1, -1, -1), kDarkShadow, kLight);
        break;
    }
    const QRect area = drawingArea();
    const QRect target = event->rect() & area;
    if (target.isEmpty() || shown_.isNull())
        return;
    const qreal ratio = shown_.devicePixelRatio();
    const QRectF source(
        QPointF(target.topLeft() - area.topLeft()) * ratio, QSizeF(target.size()) * ratio);
    painter.drawImage(QRectF(target), shown_, source);
    if (columns_ > 0 && focusMarkShown(*this)) {
        if (marksBorder()) {
            // A box that is one cell, as a swatch of 6 x 6 pixels, keeps its colour in sight
            // with the mark on its border and one pixel inside: white where the border was, so
            // it stands apart from a row of bordered boxes, and black inside it, apart from a
            // light colour.
            painter.setPen(Qt::white);
            painter.drawRect(all.adjusted(0, 0, -1, -1));
            painter.setPen(Qt::black);
            painter.drawRect(all.adjusted(1, 1, -2, -2));
        } else {
            painter.setClipRect(area);
            drawFocusMark(painter, focusMarkRect());
        }
    }
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    syncImage();
}

void PictureBox::emitPointer(
    void (PictureBox::*signal)(int, int, double, double), QMouseEvent* event)
{
    // Relative to the drawing area, in the box's scale; outside the box the values simply lie
    // outside the area (the pressed box keeps receiving moves until the release).
    // Qt 6.4 hands a widget its position (and the global one) rounded to whole logical pixels;
    // on a scaled screen only the window position keeps the device pixel, which a picture of
    // device pixels needs. Events sent to the widget directly carry no window position.
    QPointF local = event->position();
    const QPointF precise = event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    if (std::abs(precise.x() - local.x()) < 1.0 && std::abs(precise.y() - local.y()) < 1.0)
        local = precise;
    const QPointF at = local - QPointF(drawingArea().topLeft());
    (this->*signal)(buttonCode(*event), shiftCode(event->modifiers()), at.x() * unitsPerPixelX(),
        at.y() * unitsPerPixelY());
    event->accept();
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (columns_ > 0) {
        const QPoint at = event->position().toPoint() - drawingArea().topLeft();
        const QSize area = drawingArea().size();
        if (at.x() >= 0 && at.y() >= 0 && at.x() < area.width() && at.y() < area.height())
            setFocusCell(QPoint(at.x() * columns_ / area.width(), at.y() * rows_ / area.height()));
    }
    emitPointer(&PictureBox::MouseDown, event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    emitPointer(&PictureBox::MouseMove, event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    emitPointer(&PictureBox::MouseUp, event);
}

} // namespace toolkit
