#include "Loupe.h"

#include "CaptureGeometry.h"
#include "ColorCodes.h"
#include "modColor.h"

#include <QFontMetrics>
#include <QPainter>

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
    painter.fillRect(QRect(QPoint(0, 0), device), kBackground);

    const int z = zoom_;
    const int n = cells_;
    const QRect cellsRect(pick_ - QPoint(n / 2, n / 2), QSize(n, n));
    const QRect inImage = cellsRect.intersected(snapshot_.image.rect());
    if (!inImage.isEmpty()) {
        // Nearest-neighbour scaling: no smoothing, each pixel a sharp block.
        painter.drawImage(QRect((inImage.topLeft() - cellsRect.topLeft()) * z, inImage.size() * z),
            snapshot_.image, inImage);
    }
    const QRect& own = snapshot_.screens[static_cast<std::size_t>(screen_)].device;
    if (!own.contains(cellsRect)) {
        // Pixels that no screen shows are never picked: they show as a flat grey.
        for (int y = cellsRect.top(); y <= cellsRect.bottom(); ++y) {
            for (int x = cellsRect.left(); x <= cellsRect.right(); ++x) {
                if (!own.contains(x, y) && screenOf(snapshot_.screens, QPoint(x, y)) < 0)
                    painter.fillRect(
                        QRect(QPoint(x - cellsRect.left(), y - cellsRect.top()) * z, QSize(z, z)),
                        kNoPixel);
            }
        }
    }
    for (int i = 1; i < n; ++i) {
        painter.fillRect(QRect(i * z, 0, 1, n * z), kGrid);
        painter.fillRect(QRect(0, i * z, n * z, 1), kGrid);
    }
    // The centre: a black ring around the block and a white one just inside it.
    const QRect centre((n / 2) * z, (n / 2) * z, z, z);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(centre.adjusted(-1, -1, 0, 0));
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(centre.adjusted(0, 0, -1, -1));

    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::lround(13 * dpr)));
    // A note (the sRGB value beside the screen's) may be wider than the blocks: smaller, not cut.
    for (int px = 12; !note_.isEmpty() && px >= 8
         && QFontMetrics(font).horizontalAdvance(note_) > device.width() - 4;
         --px)
        font.setPixelSize(static_cast<int>(std::lround(px * dpr)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, n * z, device.width(), device.height() - n * z), Qt::AlignCenter,
        note_.isEmpty() ? code_ : code_ + QLatin1Char('\n') + note_);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(QRect(QPoint(0, 0), device).adjusted(0, 0, -1, -1));
}

} // namespace capture
