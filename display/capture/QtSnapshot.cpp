/*
 * Grabs every screen Qt reports with Qt itself and lays the grabs side by side in one image,
 * placed by the device rectangles from placeScreens, and moves the pointer to a snapshot pixel
 * through its screen's logical coordinates.
 */
#include "QtSnapshot.h"

#include "CaptureGeometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace capture {

void QtSnapshot::takeSnapshot(std::function<void(SnapshotResult)> done)
{
    QRect bounds;
    DesktopSnapshot snapshot;
    // The places are paired with Qt's screen list by index, so an empty bounds or a different
    // count cannot be matched and fails the snapshot.
    snapshot.screens = placeScreens(qtScreens(), QRect(), &bounds);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (bounds.isEmpty() || screens.size() != static_cast<int>(snapshot.screens.size())) {
        done(SnapshotResult::failure(ResultKind::Failed, unreadableScreenMessage()));
        return;
    }
    // Screens grabbed one by one and laid side by side; gaps stay black and are never picked.
    snapshot.image = QImage(bounds.size(), QImage::Format_RGB32);
    snapshot.image.fill(Qt::black);
    bool anything = false;
    {
        QPainter painter(&snapshot.image);
        // Copies the grabbed pixels as they are, without blending them onto the black fill.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int i = 0; i < screens.size(); ++i) {
            QImage grab = screens[i]->grabWindow(0).toImage();
            if (grab.isNull())
                continue;
            grab.setDevicePixelRatio(1.0);
            const QRect device = snapshot.screens[static_cast<std::size_t>(i)].device;
            // Only the part of the grab that fits the screen's device rectangle is drawn, starting
            // at the grab's top left.
            painter.drawImage(device.topLeft(), grab, QRect(QPoint(0, 0), device.size()));
            anything = true;
        }
    }
    // Fails only when every grab was null; screens that could not be grabbed stay black.
    if (!anything) {
        done(SnapshotResult::failure(ResultKind::Failed, unreadableScreenMessage()));
        return;
    }
    done({ std::move(snapshot), ResultKind::Taken, {} });
}

bool QtSnapshot::warpPointer(const DesktopSnapshot& snapshot, QPoint pixel)
{
    const int s = screenOf(snapshot.screens, pixel);
    if (s < 0)
        return false;
    // Logical points only: at a fractional scale the pointer lands within a device pixel of it.
    const ScreenPlace& place = snapshot.screens[static_cast<std::size_t>(s)];
    const QPointF at = logicalPointOf(place, pixel);
    for (QScreen* screen : QGuiApplication::screens()) {
        // Matched by name, so a screen gone since the snapshot makes this return false.
        if (screen->name() == place.name) {
            QCursor::setPos(
                screen, static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
            return true;
        }
    }
    return false;
}

} // namespace capture
