/*
 * Lists Qt's current screens with the primary one marked, and cuts one screen's part out of a
 * snapshot image without copying pixels. The cut-out views the snapshot's buffer, and its cleanup
 * function deletes a heap QImage that shares that buffer.
 */
#include "Snapshot.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace capture {

QString unreadableScreenMessage()
{
    return QCoreApplication::translate("capture", "The screen could not be read.");
}

std::vector<ScreenGeometry> qtScreens()
{
    std::vector<ScreenGeometry> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(
            { screen->name(), screen->geometry(), screen->devicePixelRatio(), screen == primary });
    return screens;
}

int DesktopSnapshot::primaryIndex() const
{
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].primary)
            return static_cast<int>(i);
    }
    // With no screen marked primary the first one is used; with no screens at all the result is
    // -1.
    return screens.empty() ? -1 : 0;
}

namespace {

void releaseShared(void* info)
{
    delete static_cast<QImage*>(info);
}

} // namespace

QImage DesktopSnapshot::screenImage(int i) const
{
    if (i < 0 || i >= static_cast<int>(screens.size()) || image.isNull())
        return {};
    const ScreenPlace& screen = screens[static_cast<std::size_t>(i)];
    // Clipping keeps the view inside the image, so a screen reaching past its edge is cut short.
    const QRect r = screen.device.intersected(image.rect());
    if (r.isEmpty())
        return {};
    // A view into the snapshot's own pixels that keeps the snapshot alive as long as it lives.
    auto* keep = new QImage(image);
    // Four bytes per pixel, as in Format_RGB32: a screen starting at x 1920 begins 7680 bytes into
    // its row.
    const uchar* bits = keep->constBits() + static_cast<qsizetype>(r.y()) * keep->bytesPerLine()
        + static_cast<qsizetype>(r.x()) * 4;
    QImage view(bits, r.width(), r.height(), keep->bytesPerLine(), QImage::Format_RGB32,
        releaseShared, keep);
    view.setDevicePixelRatio(screen.dpr);
    return view;
}

} // namespace capture
