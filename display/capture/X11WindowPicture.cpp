#include "X11Segment.h"

#include <QAbstractNativeEventFilter>
#include <QExposeEvent>
#include <QPointer>
#include <QRegion>
#include <QWindow>

namespace capture {

using namespace x11;

namespace {

// A screen's part of a shared-memory snapshot that the X server copies from its pixmap over the
// segment into the surface on each exposure.
struct WindowPicture final : QObject, SnapshotBackend::ServerPicture, QAbstractNativeEventFilter
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_pixmap_t pixmap = 0;
    xcb_gcontext_t gc = 0;
    QPoint source; // the screen's top-left corner in the pixmap
    QSize size;
    QPointer<QWindow> qtWindow; // the surface's window, whose expose events it repaints

    ~WindowPicture() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
        if (qtWindow)
            qtWindow->removeEventFilter(this);
        if (connection == x11Connection()) {
            xcb_free_gc(connection, gc);
            xcb_free_pixmap(connection, pixmap);
            xcb_flush(connection);
        }
    }

    void copy(int x, int y, int w, int h) const
    {
        xcb_copy_area(connection, pixmap, window, gc, static_cast<std::int16_t>(source.x() + x),
            static_cast<std::int16_t>(source.y() + y), static_cast<std::int16_t>(x),
            static_cast<std::int16_t>(y), static_cast<std::uint16_t>(w),
            static_cast<std::uint16_t>(h));
        xcb_flush(connection);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_EXPOSE) {
            const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
            if (expose->window == window)
                copy(expose->x, expose->y, expose->width, expose->height);
        }
        return false; // Qt sees the exposure too
    }

    // Qt takes the later exposures of a burst (a window moved away leaves two or more rectangles)
    // off its queue while it handles the first, so a native filter would see only the first one;
    // the window's expose event brings the whole region, in logical pixels. (Qt 6 deprecates
    // reading it in favour of paint events, which a window that Qt does not paint never gets.)
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != qtWindow || event->type() != QEvent::Expose)
            return false;
        const qreal ratio = qtWindow->devicePixelRatio();
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion& region = static_cast<const QExposeEvent*>(event)->region();
        QT_WARNING_POP
        for (const QRect& logical : region) {
            const QRectF scaled(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                logical.height() * ratio);
            const QRect device = scaled.toAlignedRect().intersected(QRect(QPoint(0, 0), size));
            if (!device.isEmpty())
                copy(device.x(), device.y(), device.width(), device.height());
        }
        return false;
    }
};

} // namespace

std::unique_ptr<SnapshotBackend::ServerPicture> X11Snapshot::showInWindow(
    const QImage& picture, quintptr windowId)
{
    xcb_connection_t* c = x11Connection();
    const auto window = static_cast<xcb_window_t>(windowId);
    if (!c || picture.isNull() || window == 0 || !QCoreApplication::instance())
        return nullptr;
    QPoint source;
    const std::shared_ptr<X11Snapshot::Segment> segment = segmentOf(picture, &source);
    if (!segment || segment->depth == 0)
        return nullptr;
    // The segment exists, so the server was asked what MIT-SHM offers here.
    if (!sharedPixmaps_)
        return nullptr;
    XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry || geometry->depth != segment->depth)
        return nullptr;
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    if (xcb_generic_error_t* error = xcb_request_check(c,
            xcb_shm_create_pixmap_checked(c, pixmap, geometry->root,
                static_cast<std::uint16_t>(segment->width),
                static_cast<std::uint16_t>(segment->height), segment->depth, segment->id, 0))) {
        std::free(error);
        return nullptr;
    }
    // Copied on each exposure rather than set as the window's background: the server keeps the
    // last background pixmap it painted in a cached graphics context, which would keep the
    // segment alive in the server after the window is gone.
    auto shown = std::make_unique<WindowPicture>();
    shown->connection = c;
    shown->window = window;
    shown->pixmap = pixmap;
    shown->source = source;
    shown->size = picture.size();
    shown->gc = xcb_generate_id(c);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, shown->gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // Each exposure copied once: from the Qt window's expose event (every rectangle of a burst),
    // or, for a window that is not Qt's, from the server's own events.
    for (QWindow* qtWindow : QGuiApplication::allWindows()) {
        if (qtWindow->handle() && qtWindow->winId() == windowId)
            shown->qtWindow = qtWindow;
    }
    if (shown->qtWindow)
        shown->qtWindow->installEventFilter(shown.get());
    else
        QCoreApplication::instance()->installNativeEventFilter(shown.get());
    shown->copy(0, 0, picture.width(), picture.height()); // in case the window shows already
    return shown;
}

} // namespace capture
