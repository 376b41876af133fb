#pragma once
// Bringing a colour from any space into sRGB as the web's colour definitions do: reduce its chroma
// in OKLCH, keeping lightness and hue, until clipping what is left changes it by less than a just
// noticeable difference (deltaEOK 0.02). Clipping each channel alone would shift the hue.

#include "ColorSpace.h"

namespace notation {

struct GamutMapped
{
    Coords srgb; // 0..1 per channel
    bool mapped = false; // the colour lay outside sRGB and was changed to fit
};

// coords in space; a NaN hue counts as 0. mapped is set only when it shows at 24 bits: a colour
// that misses sRGB by less than half an 8-bit step and comes out as clipping it would make it (as
// the writers' own rounded texts do) is not reported.
GamutMapped mapToSrgb(Space space, const Coords& coords);

// The distance of two OKLab colours (Euclidean), the measure the mapping uses.
double deltaEOK(const Coords& oklabA, const Coords& oklabB);

} // namespace notation
