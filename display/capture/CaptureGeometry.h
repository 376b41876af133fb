#pragma once
// The geometry of a capture as pure functions: screens into the snapshot image, pointer positions
// into device pixels and back, key steps across screens, and where the loupe goes.
//
// Qt keeps each screen's native top-left corner as its logical one and scales only the size, so a
// screen's device pixels start at its logical top-left corner in native (root window) coordinates.

#include "Snapshot.h"

#include <QPointF>
#include <QSize>

#include <optional>
#include <vector>

namespace capture {

// The screen's device pixels in native (root window) coordinates.
QRect nativeRect(const ScreenGeometry& screen);

// Places the screens in one image covering the bounding box of their native rectangles, clipped
// to limit (the root window) when limit is valid. Returns the places, in the order given, and the
// bounding box in native coordinates; a screen wholly outside limit gets an empty device rect.
std::vector<ScreenPlace> placeScreens(
    const std::vector<ScreenGeometry>& screens, const QRect& limit, QRect* bounds);

// The device pixel of the snapshot image under a logical point relative to the screen's logical
// top-left corner; none outside the screen. Floor, with a little slack for the rounding of
// fractional scales, so that a pointer on device pixel n maps back to n. On a scaled screen its
// logical right and bottom edges are its last device column and row (Qt rounds them there).
std::optional<QPoint> pixelAt(const ScreenPlace& screen, QPointF local);

// The screen that shows image pixel p, or -1 (a gap, or outside the image).
int screenOf(const std::vector<ScreenPlace>& screens, QPoint p);

// The global logical point at the centre of image pixel p on screen s.
QPointF logicalPointOf(const ScreenPlace& screen, QPoint p);

// The pick position after an arrow key: moved by (dx, dy) device pixels. A target that lies on a
// screen is taken, whichever screen it is; otherwise the position stays on its own screen, clamped
// to its edge.
QPoint stepPick(const std::vector<ScreenPlace>& screens, QPoint from, int dx, int dy);

// Loupe zoom: device pixels per snapshot pixel.
constexpr int kLoupeZoomDefault = 10;
constexpr int kLoupeZoomMin = 4;
constexpr int kLoupeZoomMax = 32;
int zoomAfterWheel(int zoom, int steps); // steps > 0 zooms in; clamped to min..max

// What the loupe shows: an odd number of snapshot pixels per side, about sideDevice / zoom.
int loupeCells(int zoom, int sideDevice);

// The loupe's rectangle (size given) beside the pick point, in the same coordinates as area and
// pick: below and right of the pick point, moved to the other side where it would leave area.
// It never covers the pick point (keeps gap from it) and stays inside area while area can hold it.
QRect placeLoupe(const QRect& area, QPoint pick, QSize size, int gap);

} // namespace capture
