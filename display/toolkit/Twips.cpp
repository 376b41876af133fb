#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace toolkit {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kFallbackTwipsPerPixel = 15; // 96 dpi, when there is no screen at all

int twipsPerPixel(double logicalDpi)
{
    if (!(logicalDpi > 0))
        return kFallbackTwipsPerPixel;
    const int perPixel = static_cast<int>(std::lround(kTwipsPerInch / logicalDpi));
    return perPixel > 0 ? perPixel : 1;
}

// Half a pixel goes up, also for negative positions, so that a shift by whole pixels never
// changes how a coordinate rounds.
int nearest(int twips, int perPixel)
{
    return static_cast<int>(std::floor(static_cast<double>(twips) / perPixel + 0.5));
}

QRect screenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

int TwipsPerPixelX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchX() : 0.0);
}

int TwipsPerPixelY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchY() : 0.0);
}

int twipsToPixelsX(int twips)
{
    return nearest(twips, TwipsPerPixelX());
}

int twipsToPixelsY(int twips)
{
    return nearest(twips, TwipsPerPixelY());
}

// Each of the four is rounded on its own, as control geometry is: a control keeps its designed
// size in pixels wherever it sits.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(
        twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

int ScreenWidthTwips()
{
    return screenGeometry().width() * TwipsPerPixelX();
}

int ScreenHeightTwips()
{
    return screenGeometry().height() * TwipsPerPixelY();
}

} // namespace toolkit
