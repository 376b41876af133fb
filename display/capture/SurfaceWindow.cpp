/*
 * Sends each window request to the Wayland or the X11 variant, by whether the compositor places
 * windows; off Wayland setAside does nothing and returns false.
 */
#include "SurfaceWindow.h"

#include "SurfaceWindowVariants.h"
#include "frmScreen.h"

namespace capture {

void keepOutOfTaskBar(QWidget& window)
{
    // Wayland has no such request.
    if (!frmScreen::compositorPlacesWindows())
        x11::keepOutOfTaskBar(window);
}

bool setAside(QWidget& window)
{
    return frmScreen::compositorPlacesWindows() && wayland::setAside(window);
}

void keepAbove(QWidget& window, QWidget* surface)
{
    if (frmScreen::compositorPlacesWindows())
        wayland::keepAbove(window, surface);
    else
        x11::keepAbove(window, surface);
}

} // namespace capture
