#pragma once
// The shared-memory segments that the X server writes pixels into: each lives as long as the last
// picture over it, and a frozen root (X11Snapshot::freezeRoot) keeps the server's pixmap until
// awaitPixels has read it.

#include "X11Snapshot.h"
#include "X11Xcb.h"

#include <xcb/shm.h>

namespace capture {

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
    ~Segment();

    // Marked for removal as soon as this process has it mapped, so the kernel frees it when the
    // last mapping goes, however the process ends. Linux lets the server attach a segment already
    // so marked; a server that refuses makes the reader use plain GetImage.
    static std::shared_ptr<Segment> make(xcb_connection_t* c, std::size_t size);
};

namespace x11 {

enum class ShmRead { Done, Failed, Refused };

void releaseSegment(void* info); // a Bitmap's release of the segment it holds
// The server writes the pixels into a new segment, which the picture then holds; it goes with the
// picture, so that a snapshot costs no memory once it is no longer shown.
ShmRead readShm(xcb_connection_t* c, xcb_drawable_t drawable, int x, int y, Bitmap& bitmap,
    std::shared_ptr<X11Snapshot::Segment>& read);

} // namespace x11

} // namespace capture
