/*
 * Reads X11 windows and the desktop into QImage pictures straight from the X server. SnapWindow
 * picks the drawable to read (the root, a client window or its frame) and gets its depth and
 * visual. layoutOf and bitmapOf then turn these into the shape of a Z-format image. The pixels
 * come through MIT-SHM via readShm where shmInUse allows it, and a plain GetImage otherwise.
 * readDesktop first waits for withdrawn frames, then reads the bounding box of the placed screens,
 * either frozen for later (freezeRoot) or at once. shmInUse caches its probe of the server in
 * shmState_ and sharedPixmaps_, and segments_ keeps weak references to the shared segments that
 * pictures still hold.
 */
#include "X11Snapshot.h"

#include "X11Segment.h"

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

namespace x11 {

// Takes bitsPerPixel and scanlinePad from the pixmap format of this depth, and the colour class
// and masks from the first visual with this id in any screen. It returns false when the visual is
// absent or no format matched, since both values stay 0 from a fresh PixelLayout.
bool layoutOf(xcb_connection_t* c, xcb_visualid_t visual, std::uint8_t depth, PixelLayout& layout)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    layout.depth = depth;
    layout.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    // There is no break here, so if several formats share the depth, the last one wins.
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
    // Rounds the row up to a multiple of the pad in bits, then converts it to bytes. At 24 bpp
    // with a pad of 32, width 100 gives 2400 bits and 300 bytes, while width 101 gives 2424 bits,
    // rounded up to 2432, which is 304 bytes.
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

} // namespace x11

using namespace x11;

namespace {

void releaseMalloc(void* info)
{
    std::free(info);
}

// Makes one synchronous GetImage in Z format with every plane (mask ~0u) at the bitmap's size. On
// success, bitmap.data points inside the reply.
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
    // A reply shorter than height rows of bytesPerLine would let the conversion read past the
    // data, so it is refused and the reply is freed.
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
    // Each step is a synchronous QueryTree. The walk stops at the window whose parent is the root
    // or none, and a failed query returns the window reached so far.
    for (;;) {
        XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root)
            return window;
        window = tree->parent;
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
    // sizeof counts the terminating NUL, which the extension name length must not include.
    static constexpr char kName[] = "XWAYLAND";
    XcbReply<xcb_query_extension_reply_t> reply(
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof kName - 1, kName), nullptr));
    return reply && reply->present;
}

bool X11Snapshot::shmInUse() const
{
    // Turning shm off only short-circuits the check, and the cached probe stays for when it is
    // allowed again.
    if (!shmAllowed_)
        return false;
    // The extension and version are asked for only on the first call. After that, shmState_ is 0
    // or 1 and is never reset to -1.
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

QImage X11Snapshot::SnapWindow(
    std::uint32_t window, bool bClient, int lLeft, int lTop, int lWidth, int lHeight)
{
    xcb_connection_t* c = x11Connection();
    // GetImage sizes are 16-bit, so an empty, negative or larger rectangle is rejected before any
    // request is sent.
    if (!c || lWidth <= 0 || lHeight <= 0 || lWidth > 0xFFFF || lHeight > 0xFFFF)
        return {};
    // lLeft, lTop are relative to the area chosen, so they pass on unchanged. A root window is
    // its own frame, and the setup already says what its pixels look like.
    xcb_window_t source = window;
    std::uint8_t depth = 0;
    xcb_visualid_t visual = 0;
    // A root window's depth and visual come from the connection setup, and a non-zero depth marks
    // this case. For any other window, depth stays 0.
    for (auto s = xcb_setup_roots_iterator(xcb_get_setup(c)); s.rem; xcb_screen_next(&s)) {
        if (s.data->root == window) {
            depth = s.data->root_depth;
            visual = s.data->root_visual;
        }
    }
    if (depth == 0) {
        source = bClient ? window : frameOf(c, window);
        // Both requests go out before either reply is awaited, which costs one round trip instead
        // of two.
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
    // Anything but Done falls through to GetImage below, including when shm is not in use at all.
    ShmRead shm = ShmRead::Failed;
    if (shmInUse()) {
        std::shared_ptr<Segment> segment;
        shm = readShm(c, source, lLeft, lTop, bitmap, segment);
        // This makes shmInUse false for every later snapshot on this object.
        if (shm == ShmRead::Refused)
            shmState_ = 0; // not worth a round trip on every later snapshot
        if (segment) {
            // Pruning expired entries before each push keeps segments_ from growing with segments
            // whose pictures are gone.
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
    return readDesktop(false);
}

SnapshotResult X11Snapshot::readDesktop(bool pixelsLater)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return SnapshotResult::failure(ResultKind::Failed, unreadableScreenMessage());
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!root)
        return SnapshotResult::failure(ResultKind::Failed, unreadableScreenMessage());
    // With onlyIfExists the atom stays NONE until a window manager creates it, so it is asked
    // again on each snapshot until it exists, then kept.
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
    // When freezeRoot gives a null picture, the pixels are read at once just below, as SnapScreen
    // does.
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
    // The callback runs synchronously, before takeSnapshot returns.
    done(readDesktop(true));
}

bool X11Snapshot::warpPointer(const DesktopSnapshot& snapshot, QPoint pixel)
{
    xcb_connection_t* c = x11Connection();
    const int s = screenOf(snapshot.screens, pixel);
    // A negative index means the pixel lies on no placed screen.
    if (!c || s < 0)
        return false;
    // In native coordinates, where a screen's device pixels start at its logical top-left corner:
    // exact at any scale, which a logical QCursor::setPos is not at 1.25 or 1.5.
    const ScreenPlace& screen = snapshot.screens[static_cast<std::size_t>(s)];
    // For example, with a screen whose logical top-left is (1920, 0) and device top-left is (2400,
    // 0), pixel (2500, 10) warps to native (2020, 10).
    const QPoint native = screen.logical.topLeft() + (pixel - screen.device.topLeft());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_warp_pointer(c, XCB_WINDOW_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(native.x()),
        static_cast<std::int16_t>(native.y()));
    // WarpPointer has no reply, so the flush is what sends it now.
    xcb_flush(c);
    return true;
}

} // namespace capture
