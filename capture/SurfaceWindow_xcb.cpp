#include "SurfaceWindow.h"

#include "XcbAtom.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace capture {

void keepOutOfTaskBar(QWidget& window)
{
    // Window managers commonly leave utility windows out of task bars, but not all of them; the
    // EWMH states say it outright. Qt keeps states it does not manage when it maps the window.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const auto atom = [c](const char* name) { return internAtom(c, name, false); };
    const xcb_atom_t state = atom("_NET_WM_STATE");
    const xcb_atom_t states[]
        = { atom("_NET_WM_STATE_SKIP_TASKBAR"), atom("_NET_WM_STATE_SKIP_PAGER") };
    if (state == XCB_ATOM_NONE || states[0] == XCB_ATOM_NONE || states[1] == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), state,
        XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(c);
}

} // namespace capture
