#include "Resources.h"

#include "WindowIconPixels.h" // generated
#include "modColor.h"

#include <QBitmap>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cmath>

namespace resources {

namespace {

constexpr int kPointerSize = 32;

// The hand, as rectangles of pixels (inclusive). Each part loses its four corner pixels, which
// rounds the finger tips; the outline is wherever the union meets empty space.
struct Part
{
    int left, top, right, bottom;
};
constexpr std::array<Part, 7> kHandParts { {
    { 10, 4, 14, 21 }, // index finger, its tip at the hot spot
    { 14, 10, 18, 21 }, // middle finger, folded
    { 18, 11, 22, 21 }, // ring finger
    { 22, 13, 26, 21 }, // little finger
    { 10, 18, 26, 26 }, // palm
    { 5, 15, 11, 23 }, // thumb
    { 12, 26, 24, 30 }, // cuff
} };
// Creases drawn inside the union: between the folded fingers, and where thumb and cuff meet
// the palm.
constexpr std::array<Part, 5> kHandCreases { {
    { 14, 10, 14, 17 },
    { 18, 11, 18, 17 },
    { 22, 13, 22, 17 },
    { 11, 19, 11, 22 },
    { 12, 26, 24, 26 },
} };

bool inPart(const Part& part, int x, int y)
{
    if (x < part.left || x > part.right || y < part.top || y > part.bottom)
        return false;
    const bool cornerX = x == part.left || x == part.right;
    const bool cornerY = y == part.top || y == part.bottom;
    return !(cornerX && cornerY);
}

bool inHand(int x, int y)
{
    for (const Part& part : kHandParts)
        if (inPart(part, x, y))
            return true;
    return false;
}

bool onCrease(int x, int y)
{
    for (const Part& crease : kHandCreases)
        if (x >= crease.left && x <= crease.right && y >= crease.top && y <= crease.bottom)
            return true;
    return false;
}

} // namespace

QIcon windowIcon()
{
    // Painted at build time (tools/PaintWindowIcon.cpp); the image only wraps the table.
    const QImage icon(reinterpret_cast<const uchar*>(kWindowIconPixels.data()), kWindowIconSize,
        kWindowIconSize, QImage::Format_ARGB32_Premultiplied);
    return QIcon(QPixmap::fromImage(icon));
}

QCursor handCursor()
{
    // Monochrome pointer from two bit planes, one bit per pixel, least significant bit first:
    // a bitmap bit set draws black, clear draws white; a mask bit clear leaves the pixel
    // transparent.
    constexpr int kRowBytes = kPointerSize / 8;
    std::array<uchar, kRowBytes * kPointerSize> bits {};
    std::array<uchar, kRowBytes * kPointerSize> mask {};
    for (int y = 0; y < kPointerSize; ++y) {
        for (int x = 0; x < kPointerSize; ++x) {
            if (!inHand(x, y))
                continue;
            const bool edge
                = !inHand(x - 1, y) || !inHand(x + 1, y) || !inHand(x, y - 1) || !inHand(x, y + 1);
            const auto byte = static_cast<std::size_t>(y * kRowBytes + x / 8);
            const auto bit = static_cast<uchar>(1u << (x % 8));
            mask[byte] |= bit;
            if (edge || onCrease(x, y))
                bits[byte] |= bit;
        }
    }
    const QSize size(kPointerSize, kPointerSize);
    return QCursor(QBitmap::fromData(size, bits.data(), QImage::Format_MonoLSB),
        QBitmap::fromData(size, mask.data(), QImage::Format_MonoLSB), 12, 4);
}

QImage crosshairImage()
{
    // Four colours only (transparent, black, yellow), drawn per pixel so that it is exact and
    // symmetric around the hot spot.
    constexpr int kCentre = 16;
    constexpr double kRingInner = 6.5;
    constexpr double kRingOuter = 8.5;
    constexpr int kArm = 13; // the yellow lines reach this far from the centre
    const QRgb black = qRgb(0, 0, 0);
    const QRgb yellow = qRgb(255, 255, 0);
    QImage image(kPointerSize, kPointerSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kPointerSize; ++y) {
        for (int x = 0; x < kPointerSize; ++x) {
            const int dx = x - kCentre;
            const int dy = y - kCentre;
            const double r = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            if ((dx == 0 && std::abs(dy) <= kArm) || (dy == 0 && std::abs(dx) <= kArm))
                image.setPixel(x, y, yellow);
            else if (r >= kRingInner && r < kRingOuter)
                image.setPixel(x, y, black);
        }
    }
    return image;
}

QCursor crosshairCursor()
{
    return QCursor(QPixmap::fromImage(crosshairImage()), 16, 16);
}

std::int32_t HueStripColor(int k)
{
    if (k < 0 || k > 255)
        return -1;
    // The one row that was not on the ramp in the strip as designed; kept so the strip still
    // hands out the colours users know from it.
    if (k == 213)
        return modColor::RGB(255, 0, 253);
    const int p = 6 * k;
    const int l = p % 255;
    int red = 255;
    int green = 0;
    int blue = 0;
    switch (p / 255) {
    case 0: // red -> yellow
        green = l;
        break;
    case 1: // yellow -> green
        red = 255 - l;
        green = 255;
        break;
    case 2: // green -> cyan
        red = 0;
        green = 255;
        blue = l;
        break;
    case 3: // cyan -> blue
        red = 0;
        green = 255 - l;
        blue = 255;
        break;
    case 4: // blue -> magenta
        red = l;
        blue = 255;
        break;
    case 5: // magenta -> red
        blue = 255 - l;
        break;
    default: // p = 6 * 255, the top row: red again
        break;
    }
    return modColor::RGB(red, green, blue);
}

QImage hueStrip()
{
    QImage strip(19, 256, QImage::Format_RGB888);
    for (int y = 0; y < strip.height(); ++y) {
        const std::int32_t value = HueStripColor(255 - y);
        // Bytes red, green, blue, written straight into the row: setPixelColor converts each
        // pixel through QColor, some 2 million instructions for the strip at start-up.
        const std::array<uchar, 3> rgb { static_cast<uchar>(modColor::Red(value)),
            static_cast<uchar>(modColor::Green(value)), static_cast<uchar>(modColor::Blue(value)) };
        uchar* line = strip.scanLine(y);
        for (int x = 0; x < strip.width(); ++x)
            std::copy(rgb.begin(), rgb.end(), line + 3 * x);
    }
    return strip;
}

} // namespace resources
