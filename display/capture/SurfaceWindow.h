#pragma once
// What a capture surface and the window kept in front of it ask of the window system beyond Qt's
// own window flags. One file per window system: SurfaceWindow_xcb.cpp where Qt's xcb platform is
// built in (SurfaceWindow_none.cpp elsewhere), SurfaceWindow_wayland.cpp for Wayland compositors;
// one binary serves both, and SurfaceWindow.cpp picks one at run time.

class QWidget;

namespace capture {

// Leaves the window out of task bars and pagers, where the platform lets a program ask that.
void keepOutOfTaskBar(QWidget& window);

// Before the surfaces show: takes window off the screen where it has to be shown again above
// them (keepAbove) rather than stacked there; true if it did.
bool setAside(QWidget& window);

// Makes window transient for surface (null: for nothing again), which window managers and
// compositors keep above it. GNOME's, for its X clients, keeps a full-screen surface above the
// program's other windows however they raise or activate themselves, but not above a window
// transient for it; other X11 window managers keep a raised window in front anyway.
void keepAbove(QWidget& window, QWidget* surface);

} // namespace capture
