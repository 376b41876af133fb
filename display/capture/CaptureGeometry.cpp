#include "CaptureGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace capture {

QRect nativeRect(const ScreenGeometry& screen)
{
    return QRect(screen.logical.topLeft(),
        QSize(static_cast<int>(std::lround(screen.logical.width() * screen.dpr)),
            static_cast<int>(std::lround(screen.logical.height() * screen.dpr))));
}

std::vector<ScreenPlace> placeScreens(
    const std::vector<ScreenGeometry>& screens, const QRect& limit, QRect* bounds)
{
    std::vector<QRect> natives;
    QRect box;
    for (const ScreenGeometry& s : screens) {
        QRect r = nativeRect(s);
        if (limit.isValid())
            r = r.intersected(limit);
        natives.push_back(r);
        if (!r.isEmpty())
            box = box.united(r);
    }
    std::vector<ScreenPlace> places;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const ScreenGeometry& s = screens[i];
        const QRect device = natives[i].isEmpty() ? QRect() : natives[i].translated(-box.topLeft());
        places.push_back({ s.name, s.logical, s.dpr, device, s.primary });
    }
    if (bounds)
        *bounds = box;
    return places;
}

std::optional<QPoint> pixelAt(const ScreenPlace& screen, QPointF local)
{
    // A pointer on device pixel n arrives as n / dpr logical; multiplied back it may fall a hair
    // short of n (at 1.25 or 1.5), which a plain floor would take for n - 1.
    constexpr double kSlack = 1e-6;
    double x = std::floor(local.x() * screen.dpr + kSlack);
    double y = std::floor(local.y() * screen.dpr + kSlack);
    // With per-screen factors Qt 6.4 rounds a pointer on the last device column or row of a
    // scaled screen to the screen's logical edge (1919 / 2 = 959.5 becomes 960): the edge itself
    // is that last pixel, as no pointer on the screen can lie beyond it.
    if (screen.dpr > 1) {
        if (x == screen.device.width() && local.x() <= screen.logical.width())
            x -= 1;
        if (y == screen.device.height() && local.y() <= screen.logical.height())
            y -= 1;
    }
    // Written so that NaN fails too.
    if (!(x >= 0 && x < screen.device.width() && y >= 0 && y < screen.device.height()))
        return std::nullopt;
    return screen.device.topLeft() + QPoint(static_cast<int>(x), static_cast<int>(y));
}

int screenOf(const std::vector<ScreenPlace>& screens, QPoint p)
{
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].device.contains(p))
            return static_cast<int>(i);
    }
    return -1;
}

QPointF logicalPointOf(const ScreenPlace& screen, QPoint p)
{
    const QPointF local = QPointF(p - screen.device.topLeft()) + QPointF(0.5, 0.5);
    return QPointF(screen.logical.topLeft()) + local / screen.dpr;
}

QPoint stepPick(const std::vector<ScreenPlace>& screens, QPoint from, int dx, int dy)
{
    const QPoint target = from + QPoint(dx, dy);
    if (screenOf(screens, target) >= 0)
        return target;
    const int s = screenOf(screens, from);
    if (s < 0)
        return from;
    const QRect& d = screens[static_cast<std::size_t>(s)].device;
    return QPoint(
        std::clamp(target.x(), d.left(), d.right()), std::clamp(target.y(), d.top(), d.bottom()));
}

int zoomAfterWheel(int zoom, int steps)
{
    // Steps of about a quarter, so that a few wheel notches cover the whole range.
    static constexpr std::array<int, 10> kLevels = { 4, 5, 6, 8, 10, 12, 16, 20, 24, 32 };
    auto at = std::lower_bound(kLevels.begin(), kLevels.end(), zoom);
    int index = static_cast<int>(at - kLevels.begin());
    if (at == kLevels.end() || (*at != zoom && steps > 0))
        --index; // between two levels: zooming in goes to the next one up
    index = std::clamp(index + steps, 0, static_cast<int>(kLevels.size()) - 1);
    return kLevels[static_cast<std::size_t>(index)];
}

int loupeCells(int zoom, int sideDevice)
{
    int cells = sideDevice / std::max(1, zoom);
    if (cells % 2 == 0)
        --cells;
    return std::max(3, cells);
}

QRect placeLoupe(const QRect& area, QPoint pick, QSize size, int gap)
{
    int left = pick.x() + gap;
    if (left + size.width() - 1 > area.right())
        left = pick.x() - gap - size.width();
    int top = pick.y() + gap;
    if (top + size.height() - 1 > area.bottom())
        top = pick.y() - gap - size.height();
    // An area too small for either side: stay on it all the same.
    left = std::max(area.left(), std::min(left, area.right() - size.width() + 1));
    top = std::max(area.top(), std::min(top, area.bottom() - size.height() + 1));
    return QRect(QPoint(left, top), size);
}

} // namespace capture
