#pragma once
// What a capture surface asks of the window system beyond Qt's own window flags, one file per
// platform (SurfaceWindow_xcb.cpp where Qt's xcb platform is built in, SurfaceWindow_none.cpp
// elsewhere): the surface itself sends no requests of its own.

class QWidget;

namespace capture {

// Leaves the window out of task bars and pagers, where the platform lets a program ask that.
void keepOutOfTaskBar(QWidget& window);

// Makes window transient for surface (null: for nothing again), which window managers keep above
// it. GNOME's, for its X clients, keeps a full-screen surface above the program's other windows
// however they raise or activate themselves, but not above a window transient for it; other
// window systems keep a raised window in front anyway.
void keepAbove(QWidget& window, QWidget* surface);

} // namespace capture
