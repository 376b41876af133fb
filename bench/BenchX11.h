#pragma once
// The benchmarks that need a real X server: the application on Qt's xcb platform, or a reason to
// skip. Only for sources built with COLVANE_HAVE_XCB.

#include "BenchApp.h"

#include <QGuiApplication>

#include <cstdlib>

#include <xcb/xcb.h>

namespace bench {

inline xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline const char* needX11()
{
    if (!std::getenv("DISPLAY"))
        return "needs an X display: run under Xvfb with DISPLAY set";
    application();
    if (!connection())
        return "needs Qt's xcb platform: run with QT_QPA_PLATFORM=xcb";
    return nullptr;
}

} // namespace bench
