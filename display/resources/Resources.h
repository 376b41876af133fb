#pragma once
// The program's own images: window icon, pointers, and the hue strip. All drawn in code.

#include <QCursor>
#include <QIcon>
#include <QImage>

#include <cstdint>

namespace resources {

QIcon windowIcon(); // 32 x 32
QCursor handCursor(); // pointing hand, hot spot (12, 4)
QCursor crosshairCursor(); // black circle crossed by yellow lines, hot spot at its centre
QImage crosshairImage(); // the 32 x 32 image of that pointer

// Row k of the hue strip counted from the bottom (0..255) as a colour value 0x00BBGGRR.
std::int32_t HueStripColor(int k);
QImage hueStrip(); // 19 x 256, RGB888, one colour per row

} // namespace resources
