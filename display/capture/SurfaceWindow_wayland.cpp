#include "SurfaceWindowVariants.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

// Compositors stack a program's windows by their relations alone: a full-screen surface covers
// the program's other windows (sway hides them), and one that maps while another window of the
// program has the keyboard is refused it and, where it overlaps that window, said to demand
// attention (GNOME then notifies that the program "is ready"). So the window kept in front goes
// before the surfaces map, and comes back as a child of one once it has mapped. Qt 6.4 tells the
// compositor a window's parent only when it makes the window's toplevel, which it does on show.

namespace capture::wayland {

bool setAside(QWidget& window)
{
    if (!window.isVisible())
        return false;
    window.hide();
    return true;
}

void keepAbove(QWidget& window, QWidget* surface)
{
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    window.hide();
    if (surface) {
        handle->setTransientParent(surface->windowHandle());
        window.show();
        return;
    }
    handle->setTransientParent(nullptr);
    // Shown again once the surfaces closing now are gone: mapped beside one, the window would be
    // refused the keyboard as the surface was.
    QPointer<QWidget> later(&window);
    QMetaObject::invokeMethod(
        &window,
        [later] {
            if (QWidget* w = later.data()) {
                w->show();
                w->activateWindow();
            }
        },
        Qt::QueuedConnection);
}

} // namespace capture::wayland
