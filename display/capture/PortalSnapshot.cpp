#include "PortalSnapshot.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace capture {

std::vector<ScreenPlace> placeScreensInScreenshot(
    const std::vector<ScreenGeometry>& screens, QSize image)
{
    QRect bounds;
    for (const ScreenGeometry& s : screens)
        bounds = bounds.united(s.logical);
    std::vector<ScreenPlace> places;
    if (bounds.isEmpty() || image.isEmpty())
        return places;
    const double scaleX = double(image.width()) / bounds.width();
    const double scaleY = double(image.height()) / bounds.height();
    // Rounded logical sizes make the two differ a little at fractional scales: the smaller one
    // keeps every pointer position inside the image.
    const double scale = std::min(scaleX, scaleY);
    auto edge = [](int logical, int origin, double factor) {
        return static_cast<int>(std::lround((logical - origin) * factor));
    };
    // A compositor whose global coordinates are device pixels (mutter in its default layout mode)
    // reports each output's device size as its logical size, so the screenshot matches the
    // layout one to one; a surface's own units are still the output's scale apart, and only
    // Qt's ratio for the screen says by how much.
    const bool devicePixelLayout = std::abs(scale - 1.0) < 1e-9;
    for (const ScreenGeometry& s : screens) {
        const int left = edge(s.logical.left(), bounds.left(), scaleX);
        const int right = edge(s.logical.left() + s.logical.width(), bounds.left(), scaleX);
        const int top = edge(s.logical.top(), bounds.top(), scaleY);
        const int bottom = edge(s.logical.top() + s.logical.height(), bounds.top(), scaleY);
        const QRect device
            = QRect(left, top, right - left, bottom - top).intersected(QRect(QPoint(0, 0), image));
        places.push_back(
            { s.name, s.logical, devicePixelLayout ? s.dpr : scale, device, s.primary });
    }
    return places;
}

PortalSnapshot::PortalSnapshot(QDBusConnection bus)
    : portal_(std::move(bus))
{ }

namespace {

// The window a dialog of the desktop's belongs over: the program's active one, where the desktop
// can be told of it (X11 ids; a Wayland surface would need to be exported first).
QString parentWindowHandle()
{
    const QWindow* window = QGuiApplication::focusWindow();
    if (!window || !QGuiApplication::platformName().startsWith(QLatin1String("xcb")))
        return {};
    return QStringLiteral("x11:") + QString::number(window->winId(), 16);
}

} // namespace

void PortalSnapshot::takeSnapshot(std::function<void(SnapshotResult)> done)
{
    portal_.setParentWindow(parentWindowHandle());
    portal_.request([done = std::move(done)](ScreenshotPortalClient::Result result) {
        if (result.kind != ResultKind::Taken) {
            done(SnapshotResult::failure(result.kind, result.error));
            return;
        }
        DesktopSnapshot snapshot;
        // Placed when the answer comes, with the screens as they are then.
        snapshot.screens = placeScreensInScreenshot(qtScreens(), result.image.size());
        snapshot.image = std::move(result.image);
        snapshot.image.setDevicePixelRatio(1.0);
        done({ std::move(snapshot), ResultKind::Taken, {} });
    });
}

} // namespace capture
