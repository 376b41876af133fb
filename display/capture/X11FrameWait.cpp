#include "X11Xcb.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace capture::x11 {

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

} // namespace capture::x11
