#pragma once
// The variants that SurfaceWindow.cpp chooses from.

class QWidget;

namespace capture {

namespace x11 {
void keepOutOfTaskBar(QWidget& window);
void keepAbove(QWidget& window, QWidget* surface);
} // namespace x11

namespace wayland {
bool setAside(QWidget& window);
void keepAbove(QWidget& window, QWidget* surface);
} // namespace wayland

} // namespace capture
