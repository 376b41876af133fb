#include "Loupe.h"

#include "CaptureGeometry.h"
#include "ColorCodes.h"
#include "modColor.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace capture {

namespace {

const QColor kBackground(32, 32, 32);
const QColor kGrid(128, 128, 128, 150); // blended, so the block colour shows through it
const QColor kNoPixel(72, 72, 72); // beside or between the screens

QString hexCode(std::int32_t iCol)
{
    return modColor::IsColorValue(iCol) ? QString::fromStdString(modColor::HexCode(iCol))
                                        : QStringLiteral("—");
}

} // namespace

Loupe::Loupe(const DesktopSnapshot& snapshot)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint
            | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
    , snapshot_(snapshot)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The same when it lies inside a surface as a child.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
}

void Loupe::showAt(int s, QPoint pick, int zoom, std::int32_t iCol, const QString& note)
{
    if (s < 0 || s >= static_cast<int>(snapshot_.screens.size()))
        return;
    const ScreenPlace& screen = snapshot_.screens[static_cast<std::size_t>(s)];
    const double dpr = screen.dpr;
    screen_ = s;
    pick_ = pick;
    zoom_ = zoom;
    cells_ = loupeCells(zoom, static_cast<int>(std::lround(kSide * dpr)));
    code_ = hexCode(iCol);
    note_ = note;

    // Placed in the screen's device pixels, where the pick position is exact, then made logical.
    const int side = static_cast<int>(std::ceil(cells_ * zoom / dpr));
    const QSize logicalSize(side, side + kLabelHeight * (note_.isEmpty() ? 1 : 2));
    const QSize deviceSize(static_cast<int>(std::ceil(logicalSize.width() * dpr)),
        static_cast<int>(std::ceil(logicalSize.height() * dpr)));
    const QRect device
        = placeLoupe(screen.device, pick, deviceSize, static_cast<int>(std::lround(kGap * dpr)));
    const QPointF offset = QPointF(device.topLeft() - screen.device.topLeft()) / dpr;
    QRect logical(screen.logical.topLeft()
            + QPoint(
                static_cast<int>(std::floor(offset.x())), static_cast<int>(std::floor(offset.y()))),
        logicalSize);
    // Rounding must not push it off the screen.
    logical.moveLeft(std::max(screen.logical.left(),
        std::min(logical.left(), screen.logical.right() - logical.width() + 1)));
    logical.moveTop(std::max(screen.logical.top(),
        std::min(logical.top(), screen.logical.bottom() - logical.height() + 1)));
    // Inside a surface (where windows cannot be placed) it goes by the surface's corner.
    if (!isWindow())
        logical.translate(-screen.logical.topLeft());
    if (geometry() != logical)
        setGeometry(logical);
    update();
    if (!isVisible()) {
        show();
        raise();
    }
}

void Loupe::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    Q_EMIT closedFromOutside();
}

void Loupe::paintEvent(QPaintEvent*)
{
    if (screen_ < 0)
        return;
    QPainter painter(this);
    // Drawn in device pixels, so that blocks and grid lines fall on whole pixels at any scale.
    const qreal dpr = devicePixelRatioF();
    painter.scale(1.0 / dpr, 1.0 / dpr);
    const QSize device(
        static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
    const int z = zoom_;
    const int n = cells_;
    const int side = n * z;
    if (device.width() > side)
        painter.fillRect(QRect(side, 0, device.width() - side, side), kBackground);
    // The blocks, their grid and the centre's rings written pixel by pixel, then copied out in
    // one piece: a fraction of what QPainter's fills and outlines of the same cost.
    if (blocks_.size() != QSize(side, side))
        blocks_ = QImage(side, side, QImage::Format_RGB32);
    for (int cy = 0; cy < n; ++cy)
        composeRow(n, z, cy);
    outlineCentre(n, z);
    painter.drawImage(0, 0, blocks_);

    const QRect label(0, side, device.width(), device.height() - side);
    if (!label.isEmpty())
        painter.drawImage(label.topLeft(), codeImage(label.size(), dpr));
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(QRect(QPoint(0, 0), device).adjusted(0, 0, -1, -1));
}

namespace {

// Qt's own arithmetic for a colour with alpha filled over an opaque pixel (source over), so that
// the grid looks exactly as QPainter::fillRect drew it.
inline QRgb blendOver(QRgb premultiplied, QRgb dest)
{
    const uint a = 255 - qAlpha(premultiplied);
    auto byteMul = [a](uint x) {
        uint t = (x & 0xff00ff) * a;
        t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
        t &= 0xff00ff;
        x = ((x >> 8) & 0xff00ff) * a;
        x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
        x &= 0xff00ff00;
        return x | t;
    };
    return premultiplied + byteMul(dest);
}

} // namespace

void Loupe::composeRow(int n, int z, int cy)
{
    const QRect cellsRect(pick_ - QPoint(n / 2, n / 2), QSize(n, n));
    const QRect& own = snapshot_.screens[static_cast<std::size_t>(screen_)].device;
    const QImage& image = snapshot_.image;
    const QRgb background = kBackground.rgb();
    const QRgb noPixel = kNoPixel.rgb();
    const QRgb grid = qPremultiply(kGrid.rgba());
    const int y = cellsRect.top() + cy;
    const bool rowInImage = y >= 0 && y < image.height();
    const auto* source
        = rowInImage ? reinterpret_cast<const QRgb*>(image.constScanLine(y)) : nullptr;
    // The grid line on top (none above the first row), then rows of plain blocks, each with the
    // grid line at its left (none left of the first); the lines cross on a pixel blended twice,
    // as two fills of the line colour leave it.
    const int top = cy * z;
    QRgb* line = cy > 0 ? reinterpret_cast<QRgb*>(blocks_.scanLine(top)) : nullptr;
    const int firstPlain = cy > 0 ? 1 : 0;
    auto* plain = reinterpret_cast<QRgb*>(blocks_.scanLine(top + firstPlain));
    for (int cx = 0; cx < n; ++cx) {
        const int x = cellsRect.left() + cx;
        // Pixels that no screen shows are never picked: they show as a flat grey.
        QRgb block = background;
        if (!own.contains(x, y) && screenOf(snapshot_.screens, QPoint(x, y)) < 0)
            block = noPixel;
        else if (rowInImage && x >= 0 && x < image.width())
            block = source[x] | 0xff000000u;
        const QRgb lined = blendOver(grid, block);
        QRgb* to = plain + cx * z;
        to[0] = cx > 0 ? lined : block;
        std::fill(to + 1, to + z, block);
        if (line) {
            to = line + cx * z;
            to[0] = cx > 0 ? blendOver(grid, lined) : lined;
            std::fill(to + 1, to + z, lined);
        }
    }
    for (int row = firstPlain + 1; row < z; ++row)
        std::copy(plain, plain + n * z, reinterpret_cast<QRgb*>(blocks_.scanLine(top + row)));
}

void Loupe::outlineCentre(int n, int z)
{
    // A square outline of side pixels from (left, left), as QPainter draws a rectangle one pixel
    // smaller with a one-pixel pen.
    const auto outline = [this](int left, int side, QRgb colour) {
        const int last = left + side - 1;
        auto* top = reinterpret_cast<QRgb*>(blocks_.scanLine(left));
        auto* bottom = reinterpret_cast<QRgb*>(blocks_.scanLine(last));
        std::fill(top + left, top + last + 1, colour);
        std::fill(bottom + left, bottom + last + 1, colour);
        for (int y = left + 1; y < last; ++y) {
            auto* row = reinterpret_cast<QRgb*>(blocks_.scanLine(y));
            row[left] = colour;
            row[last] = colour;
        }
    };
    // A black ring around the centre block and a white one just inside it.
    const int centre = (n / 2) * z;
    outline(centre - 1, z + 2, qRgb(0, 0, 0));
    outline(centre, z, qRgb(255, 255, 255));
}

const QImage& Loupe::codeImage(QSize size, qreal dpr)
{
    const QString label = note_.isEmpty() ? code_ : code_ + QLatin1Char('\n') + note_;
    for (std::size_t i = 0; i < codeImages_.size(); ++i) {
        if (codeImages_[i].first == label && codeImages_[i].second.size() == size) {
            std::rotate(codeImages_.begin(), codeImages_.begin() + static_cast<std::ptrdiff_t>(i),
                codeImages_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return codeImages_.front().second;
        }
    }
    // A few: enough for a pointer going back and forth, little memory at any scale.
    constexpr std::size_t kKept = 4;
    if (codeImages_.size() == kKept)
        codeImages_.pop_back();
    QImage text(size, QImage::Format_RGB32);
    text.fill(kBackground);
    QPainter painter(&text);
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::lround(13 * dpr)));
    // A note (the sRGB value beside the screen's) may be wider than the blocks: smaller, not cut.
    for (int px = 12; !note_.isEmpty() && px >= 8
         && QFontMetrics(font).horizontalAdvance(note_) > size.width() - 4;
         --px)
        font.setPixelSize(static_cast<int>(std::lround(px * dpr)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, label);
    painter.end();
    codeImages_.insert(codeImages_.begin(), { label, std::move(text) });
    return codeImages_.front().second;
}

} // namespace capture
