#pragma once
// What the X11 back end's files share: the connection, replies freed as xcb wants, and the shape of
// a drawable's pixels in a Z-format image.

#include "BitmapToPicture.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace capture::x11 {

inline xcb_connection_t* x11Connection()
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

bool layoutOf(xcb_connection_t* c, xcb_visualid_t visual, std::uint8_t depth, PixelLayout& layout);
Bitmap bitmapOf(const PixelLayout& layout, int width, int height);

// A window closed just before the snapshot (the instruction box) is gone from the server at once,
// but a window manager takes its frame, with the box's last pixels in it, off the screen only when
// it gets round to it. It lists the windows it still manages in _NET_CLIENT_LIST (clientList):
// wait, briefly, until none of them is destroyed or is a window of ours that Qt has hidden.
void waitForWithdrawnFrames(xcb_connection_t* c, xcb_window_t root, xcb_atom_t clientList);

} // namespace capture::x11
