#include "X11Snapshot.h"

#include "BitmapToPicture.h"
#include "CaptureGeometry.h"
#include "XcbAtom.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QSysInfo>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace capture {

namespace {

void releaseMalloc(void* info)
{
    std::free(info);
}

xcb_connection_t* x11Connection()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <typename T> struct FreeDeleter
{
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter<T>>;

// What a drawable's pixels look like in a Z-format image.
struct PixelLayout
{
    int depth = 0;
    int bitsPerPixel = 0;
    int scanlinePad = 0;
    bool msbFirst = false;
    bool trueColor = false;
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0;
};

bool layoutOf(xcb_connection_t* c, xcb_visualid_t visual, std::uint8_t depth, PixelLayout& layout)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    layout.depth = depth;
    layout.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth == depth) {
            layout.bitsPerPixel = f.data->bits_per_pixel;
            layout.scanlinePad = f.data->scanline_pad;
        }
    }
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != visual)
                    continue;
                layout.trueColor = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR
                    || v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR;
                layout.redMask = v.data->red_mask;
                layout.greenMask = v.data->green_mask;
                layout.blueMask = v.data->blue_mask;
                return layout.bitsPerPixel > 0 && layout.scanlinePad > 0;
            }
        }
    }
    return false;
}

Bitmap bitmapOf(const PixelLayout& layout, int width, int height)
{
    Bitmap b;
    b.width = width;
    b.height = height;
    const int pad = layout.scanlinePad;
    b.bytesPerLine = (width * layout.bitsPerPixel + pad - 1) / pad * pad / 8;
    b.depth = layout.depth;
    b.bitsPerPixel = layout.bitsPerPixel;
    b.msbFirst = layout.msbFirst;
    b.redMask = layout.redMask;
    b.greenMask = layout.greenMask;
    b.blueMask = layout.blueMask;
    b.trueColor = layout.trueColor;
    return b;
}

enum class ShmRead { Done, Failed, Refused };

} // namespace

struct X11Snapshot::Segment
{
    xcb_connection_t* connection = nullptr;
    xcb_shm_seg_t id = 0;
    void* address = nullptr;
    std::size_t size = 0;
    // What the server wrote into it, for a pixmap made of it; depth 0 when the pixels were
    // rewritten into another byte order and the server would no longer read them right.
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    std::uint8_t depth = 0;
    // The server's pixmap that the pixels are still to be read from (see freezeRoot); 0 once read.
    xcb_pixmap_t frozen = 0;

    Segment() = default;
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;
    ~Segment()
    {
        // The server lets go of it by itself when the connection closes.
        if (connection && connection == x11Connection()) {
            if (frozen)
                xcb_free_pixmap(connection, frozen);
            xcb_shm_detach(connection, id);
            xcb_flush(connection);
        }
        shmdt(address);
    }

    // Marked for removal as soon as this process has it mapped, so the kernel frees it when the
    // last mapping goes, however the process ends. Linux lets the server attach a segment already
    // so marked; a server that refuses makes the reader use plain GetImage.
    static std::shared_ptr<Segment> make(xcb_connection_t* c, std::size_t size)
    {
        const int shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (shmid < 0)
            return nullptr;
        void* address = shmat(shmid, nullptr, 0);
        shmctl(shmid, IPC_RMID, nullptr);
        if (address == reinterpret_cast<void*>(-1))
            return nullptr;
        // Not made present here (MADV_POPULATE_WRITE): the server's first writes fault the pages
        // in all the same, and this process reads only the few that the loupe shows.
        auto segment = std::make_shared<Segment>();
        segment->address = address;
        segment->size = size;
        const xcb_shm_seg_t id = xcb_generate_id(c);
        if (xcb_generic_error_t* error = xcb_request_check(
                c, xcb_shm_attach_checked(c, id, static_cast<std::uint32_t>(shmid), 0))) {
            std::free(error);
            return nullptr; // unmapped by the destructor; the server has nothing to detach
        }
        segment->connection = c;
        segment->id = id;
        return segment;
    }
};

namespace {

void releaseSegment(void* info)
{
    delete static_cast<std::shared_ptr<X11Snapshot::Segment>*>(info);
}

// The server writes the pixels into a new segment, which the picture then holds; it goes with the
// picture, so that a snapshot costs no memory once it is no longer shown.
ShmRead readShm(xcb_connection_t* c, xcb_drawable_t drawable, int x, int y, Bitmap& bitmap,
    std::shared_ptr<X11Snapshot::Segment>& read)
{
    const auto size = static_cast<std::size_t>(bitmap.bytesPerLine) * bitmap.height;
    std::shared_ptr<X11Snapshot::Segment> segment = X11Snapshot::Segment::make(c, size);
    if (!segment)
        return ShmRead::Refused;
    xcb_generic_error_t* error = nullptr;
    XcbReply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(c,
        xcb_shm_get_image(c, drawable, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
            static_cast<std::uint16_t>(bitmap.width), static_cast<std::uint16_t>(bitmap.height),
            ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment->id, 0),
        &error));
    if (!reply) {
        std::free(error);
        return ShmRead::Failed;
    }
    bitmap.data = static_cast<unsigned char*>(segment->address);
    bitmap.release = releaseSegment;
    bitmap.releaseInfo = new std::shared_ptr<X11Snapshot::Segment>(segment);
    segment->width = bitmap.width;
    segment->height = bitmap.height;
    segment->bytesPerLine = bitmap.bytesPerLine;
    const bool hostMsbFirst = QSysInfo::ByteOrder == QSysInfo::BigEndian;
    if (bitmap.bitsPerPixel == 32 && bitmap.msbFirst == hostMsbFirst)
        segment->depth = static_cast<std::uint8_t>(bitmap.depth);
    read = std::move(segment);
    return ShmRead::Done;
}

bool readGetImage(xcb_connection_t* c, xcb_drawable_t drawable, int x, int y, Bitmap& bitmap)
{
    xcb_generic_error_t* error = nullptr;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<std::int16_t>(x),
            static_cast<std::int16_t>(y), static_cast<std::uint16_t>(bitmap.width),
            static_cast<std::uint16_t>(bitmap.height), ~0u),
        &error);
    if (!reply) {
        std::free(error);
        return false;
    }
    const auto needed
        = static_cast<int>(static_cast<std::size_t>(bitmap.bytesPerLine) * bitmap.height);
    if (xcb_get_image_data_length(reply) < needed) {
        std::free(reply);
        return false;
    }
    // The reply is one malloc'd block with the pixels inside it: the image keeps the block.
    bitmap.data = xcb_get_image_data(reply);
    bitmap.release = releaseMalloc;
    bitmap.releaseInfo = reply;
    return true;
}

// The window manager's frame around a top-level window is the root window's child that holds it;
// a window that is a child of the root already (or the root itself) is its own frame.
xcb_window_t frameOf(xcb_connection_t* c, xcb_window_t window)
{
    for (;;) {
        XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
}

// A window closed just before the snapshot (the instruction box) is gone from the server at once,
// but a window manager takes its frame, with the box's last pixels in it, off the screen only when
// it gets round to it. It lists the windows it still manages in _NET_CLIENT_LIST (clientList):
// wait, briefly, until none of them is destroyed or is a window of ours that Qt has hidden.
void waitForWithdrawnFrames(xcb_connection_t* c, xcb_window_t root, xcb_atom_t clientList)
{
    if (clientList == XCB_ATOM_NONE)
        return;
    std::vector<xcb_window_t> hidden;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && !window->isVisible())
            hidden.push_back(static_cast<xcb_window_t>(window->winId()));
    }
    QElapsedTimer timer;
    timer.start();
    constexpr int kPatienceMs = 500; // then the snapshot is taken all the same
    while (timer.elapsed() < kPatienceMs) {
        XcbReply<xcb_get_property_reply_t> list(xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr));
        if (!list || list->type != XCB_ATOM_WINDOW || list->format != 32)
            return;
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
        const int count = xcb_get_property_value_length(list.get()) / 4;
        std::vector<xcb_get_window_attributes_cookie_t> cookies;
        cookies.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            cookies.push_back(xcb_get_window_attributes(c, ids[i]));
        bool pending = false;
        for (int i = 0; i < count; ++i) {
            xcb_generic_error_t* error = nullptr;
            XcbReply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c, cookies[static_cast<std::size_t>(i)], &error));
            std::free(error);
            if (!attributes || std::find(hidden.begin(), hidden.end(), ids[i]) != hidden.end())
                pending = true;
        }
        if (!pending)
            return;
        QThread::usleep(500);
    }
}

} // namespace

X11Snapshot::X11Snapshot() = default;
X11Snapshot::~X11Snapshot() = default;

bool X11Snapshot::available()
{
    return x11Connection() != nullptr;
}

bool X11Snapshot::onXWayland()
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return false;
    // Newer Xwayland servers (23.1 on) also announce an extension of their own.
    if (xwaylandScreens())
        return true;
    static constexpr char kName[] = "XWAYLAND";
    XcbReply<xcb_query_extension_reply_t> reply(
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof kName - 1, kName), nullptr));
    return reply && reply->present;
}

bool X11Snapshot::shmInUse() const
{
    if (!shmAllowed_)
        return false;
    if (shmState_ < 0) {
        shmState_ = 0;
        if (xcb_connection_t* c = x11Connection()) {
            const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
            if (ext && ext->present) {
                XcbReply<xcb_shm_query_version_reply_t> version(
                    xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
                shmState_ = version ? 1 : 0;
                // Pixmaps in shared memory are optional in MIT-SHM.
                sharedPixmaps_ = version && version->shared_pixmaps
                    && version->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP;
            }
        }
    }
    return shmState_ == 1;
}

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

std::shared_ptr<X11Snapshot::Segment> X11Snapshot::segmentOf(
    const QImage& picture, QPoint* source) const
{
    // The segment whose pixels the picture is, or a part of.
    xcb_connection_t* c = x11Connection();
    const auto* bits = picture.constBits();
    for (const auto& weak : segments_) {
        auto s = weak.lock();
        if (!s || s->connection != c || s->bytesPerLine != picture.bytesPerLine())
            continue;
        const auto* start = static_cast<const uchar*>(s->address);
        const std::ptrdiff_t offset = bits - start;
        if (offset < 0 || offset >= static_cast<std::ptrdiff_t>(s->bytesPerLine) * s->height)
            continue;
        const QPoint at(static_cast<int>(offset % s->bytesPerLine) / 4,
            static_cast<int>(offset / s->bytesPerLine));
        if (at.x() + picture.width() <= s->width && at.y() + picture.height() <= s->height) {
            *source = at;
            return s;
        }
    }
    return nullptr;
}

QImage X11Snapshot::freezeRoot(const QRect& bounds)
{
    xcb_connection_t* c = x11Connection();
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    PixelLayout layout;
    if (!shmInUse() || !layoutOf(c, root->root_visual, root->root_depth, layout))
        return {};
    // Only pixels that go into the picture as the server writes them: nothing reads them before
    // awaitPixels has them in.
    const bool hostMsbFirst = QSysInfo::ByteOrder == QSysInfo::BigEndian;
    Bitmap bitmap = bitmapOf(layout, bounds.width(), bounds.height());
    if (bitmap.bitsPerPixel != 32 || bitmap.depth != 24 || bitmap.msbFirst != hostMsbFirst)
        return {};
    // Answered with the segment's attachment: one wait for the server instead of two.
    const xcb_pixmap_t frozen = xcb_generate_id(c);
    const xcb_void_cookie_t made
        = xcb_create_pixmap_checked(c, root->root_depth, frozen, root->root,
            static_cast<std::uint16_t>(bitmap.width), static_cast<std::uint16_t>(bitmap.height));
    std::shared_ptr<Segment> segment
        = Segment::make(c, static_cast<std::size_t>(bitmap.bytesPerLine) * bitmap.height);
    if (xcb_generic_error_t* error = xcb_request_check(c, made)) {
        std::free(error);
        return {};
    }
    if (!segment) {
        xcb_free_pixmap(c, frozen);
        return {};
    }
    // The windows on the screen included, as GetImage of the root gives them.
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const std::uint32_t values[] = { XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0 };
    xcb_create_gc(c, gc, frozen, XCB_GC_SUBWINDOW_MODE | XCB_GC_GRAPHICS_EXPOSURES, values);
    xcb_copy_area(c, root->root, frozen, gc, static_cast<std::int16_t>(bounds.x()),
        static_cast<std::int16_t>(bounds.y()), 0, 0, static_cast<std::uint16_t>(bitmap.width),
        static_cast<std::uint16_t>(bitmap.height));
    xcb_free_gc(c, gc);
    xcb_flush(c);
    segment->frozen = frozen;
    segment->width = bitmap.width;
    segment->height = bitmap.height;
    segment->bytesPerLine = bitmap.bytesPerLine;
    segment->depth = static_cast<std::uint8_t>(bitmap.depth);
    segments_.erase(std::remove_if(segments_.begin(), segments_.end(),
                        [](const std::weak_ptr<Segment>& s) { return s.expired(); }),
        segments_.end());
    segments_.push_back(segment);
    bitmap.data = static_cast<unsigned char*>(segment->address);
    bitmap.release = releaseSegment;
    bitmap.releaseInfo = new std::shared_ptr<Segment>(std::move(segment));
    return BitmapToPicture(bitmap);
}

bool X11Snapshot::awaitPixels(const DesktopSnapshot& snapshot)
{
    QPoint source;
    const std::shared_ptr<Segment> segment = segmentOf(snapshot.image, &source);
    if (!segment || !segment->frozen)
        return true;
    xcb_connection_t* c = segment->connection;
    const xcb_pixmap_t frozen = std::exchange(segment->frozen, 0);
    const auto width = static_cast<std::uint16_t>(segment->width);
    const auto height = static_cast<std::uint16_t>(segment->height);
    xcb_generic_error_t* error = nullptr;
    XcbReply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(c,
        xcb_shm_get_image(
            c, frozen, 0, 0, width, height, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment->id, 0),
        &error));
    std::free(error);
    bool read = reply != nullptr;
    if (!read) {
        // As SnapWindow falls back: through the connection instead, into the same pixels.
        XcbReply<xcb_get_image_reply_t> image(xcb_get_image_reply(c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, frozen, 0, 0, width, height, ~0u),
            nullptr));
        const auto size = static_cast<std::size_t>(segment->bytesPerLine) * segment->height;
        read = image && static_cast<std::size_t>(xcb_get_image_data_length(image.get())) >= size;
        if (read)
            std::memcpy(segment->address, xcb_get_image_data(image.get()), size);
    }
    xcb_free_pixmap(c, frozen);
    xcb_flush(c);
    return read;
}

QImage X11Snapshot::SnapWindow(
    std::uint32_t window, bool bClient, int lLeft, int lTop, int lWidth, int lHeight)
{
    xcb_connection_t* c = x11Connection();
    if (!c || lWidth <= 0 || lHeight <= 0 || lWidth > 0xFFFF || lHeight > 0xFFFF)
        return {};
    // lLeft, lTop are relative to the area chosen, so they pass on unchanged. A root window is
    // its own frame, and the setup already says what its pixels look like.
    xcb_window_t source = window;
    std::uint8_t depth = 0;
    xcb_visualid_t visual = 0;
    for (auto s = xcb_setup_roots_iterator(xcb_get_setup(c)); s.rem; xcb_screen_next(&s)) {
        if (s.data->root == window) {
            depth = s.data->root_depth;
            visual = s.data->root_visual;
        }
    }
    if (depth == 0) {
        source = bClient ? window : frameOf(c, window);
        const auto geometryCookie = xcb_get_geometry(c, source);
        const auto attributesCookie = xcb_get_window_attributes(c, source);
        XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, geometryCookie, nullptr));
        XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
        if (!geometry || !attributes)
            return {};
        depth = geometry->depth;
        visual = attributes->visual;
    }
    PixelLayout layout;
    if (!layoutOf(c, visual, depth, layout))
        return {};

    Bitmap bitmap = bitmapOf(layout, lWidth, lHeight);
    ShmRead shm = ShmRead::Failed;
    if (shmInUse()) {
        std::shared_ptr<Segment> segment;
        shm = readShm(c, source, lLeft, lTop, bitmap, segment);
        if (shm == ShmRead::Refused)
            shmState_ = 0; // not worth a round trip on every later snapshot
        if (segment) {
            segments_.erase(std::remove_if(segments_.begin(), segments_.end(),
                                [](const std::weak_ptr<Segment>& s) { return s.expired(); }),
                segments_.end());
            segments_.push_back(segment);
        }
    }
    if (shm != ShmRead::Done && !readGetImage(c, source, lLeft, lTop, bitmap))
        return {};
    return BitmapToPicture(bitmap);
}

SnapshotResult X11Snapshot::SnapScreen()
{
    return snapScreen(false);
}

SnapshotResult X11Snapshot::snapScreen(bool pixelsLater)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return SnapshotResult::failure(ResultKind::Failed, unreadableScreenMessage());
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!root)
        return SnapshotResult::failure(ResultKind::Failed, unreadableScreenMessage());
    if (clientList_ == XCB_ATOM_NONE) {
        // Interned only once it exists; until then no window manager has run on this server.
        clientList_ = internAtom(c, "_NET_CLIENT_LIST", true);
    }
    waitForWithdrawnFrames(c, root->root, clientList_);
    const QRect rootRect(0, 0, root->width_in_pixels, root->height_in_pixels);
    QRect bounds;
    DesktopSnapshot snapshot;
    snapshot.screens = placeScreens(qtScreens(), rootRect, &bounds);
    if (bounds.isEmpty())
        return SnapshotResult::failure(ResultKind::Failed, unreadableScreenMessage());
    if (pixelsLater)
        snapshot.image = freezeRoot(bounds);
    if (snapshot.image.isNull())
        snapshot.image = SnapWindow(
            root->root, false, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    if (snapshot.image.isNull())
        return SnapshotResult::failure(ResultKind::Failed, unreadableScreenMessage());
    return { std::move(snapshot), ResultKind::Taken, {} };
}

void X11Snapshot::takeSnapshot(std::function<void(SnapshotResult)> done)
{
    done(snapScreen(true));
}

bool X11Snapshot::warpPointer(const DesktopSnapshot& snapshot, QPoint pixel)
{
    xcb_connection_t* c = x11Connection();
    const int s = screenOf(snapshot.screens, pixel);
    if (!c || s < 0)
        return false;
    // In native coordinates, where a screen's device pixels start at its logical top-left corner:
    // exact at any scale, which a logical QCursor::setPos is not at 1.25 or 1.5.
    const ScreenPlace& screen = snapshot.screens[static_cast<std::size_t>(s)];
    const QPoint native = screen.logical.topLeft() + (pixel - screen.device.topLeft());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_warp_pointer(c, XCB_WINDOW_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(native.x()),
        static_cast<std::int16_t>(native.y()));
    xcb_flush(c);
    return true;
}

} // namespace capture
