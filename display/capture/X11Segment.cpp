#include "X11Segment.h"

#include <QSysInfo>

#include <algorithm>
#include <utility>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace capture {

using namespace x11;

X11Snapshot::Segment::~Segment()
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

std::shared_ptr<X11Snapshot::Segment> X11Snapshot::Segment::make(
    xcb_connection_t* c, std::size_t size)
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

namespace x11 {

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

} // namespace x11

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

} // namespace capture
