#include "GamutMap.h"

#include <algorithm>
#include <cmath>

namespace notation {

namespace {

constexpr double kJnd = 0.02;
constexpr double kChromaEpsilon = 0.0001;
// What floating point leaves of a colour on the gamut's edge; counted as inside.
constexpr double kFloatNoise = 0.000075;
constexpr double kHalfStep = 0.5 / 255;

// NaN, which only a caller's non-finite input can bring, becomes 0 rather than spreading.
double clip(double c)
{
    return !(c > 0) ? 0 : c > 1 ? 1 : c;
}

Coords clip(const Coords& srgb)
{
    return { clip(srgb[0]), clip(srgb[1]), clip(srgb[2]) };
}

// The web's algorithm proper, for a colour known to lie outside sRGB.
Coords mapOutOfGamut(Space space, const Coords& coords);

} // namespace

double deltaEOK(const Coords& a, const Coords& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1])
        + (a[2] - b[2]) * (a[2] - b[2]));
}

GamutMapped mapToSrgb(Space space, const Coords& coords)
{
    const Coords srgb = convert(space, Space::Srgb, coords);
    if (inSrgbGamut(srgb, kFloatNoise))
        return { clip(srgb), false };
    const Coords fitted = mapOutOfGamut(space, coords);
    // Worth telling only when it shows at 24 bits: a colour a rounding away from the edge (as
    // the writers' own texts can be) comes out as a clip would have made it.
    const bool mapped
        = !inSrgbGamut(srgb, kHalfStep) || colorValueOf(fitted) != colorValueOf(clip(srgb));
    return { fitted, mapped };
}

namespace {

Coords mapOutOfGamut(Space space, const Coords& coords)
{
    const Coords origin = convert(space, Space::Oklch, coords);
    if (origin[0] >= 1)
        return { 1, 1, 1 };
    if (origin[0] <= 0)
        return { 0, 0, 0 };

    const auto clippedOf
        = [](const Coords& oklch) { return clip(convert(Space::Oklch, Space::Srgb, oklch)); };
    const auto distance = [](const Coords& clipped, const Coords& oklch) {
        return deltaEOK(convert(Space::Srgb, Space::Oklab, clipped),
            convert(Space::Oklch, Space::Oklab, oklch));
    };

    Coords current = origin;
    Coords clipped = clippedOf(current);
    if (distance(clipped, current) < kJnd)
        return clipped;

    // Binary search on chroma. While the lower end is still inside sRGB the search moves up
    // through colours that need no clipping; once a clipped colour near enough the boundary
    // is found, the lower end stands outside and the clipped colour is the answer.
    double min = 0;
    double max = origin[1];
    bool minInGamut = true;
    while (max - min > kChromaEpsilon) {
        const double chroma = (min + max) / 2;
        current[1] = chroma;
        if (minInGamut && inSrgbGamut(convert(Space::Oklch, Space::Srgb, current), kFloatNoise)) {
            min = chroma;
            continue;
        }
        clipped = clippedOf(current);
        const double e = distance(clipped, current);
        if (e < kJnd) {
            if (kJnd - e < kChromaEpsilon)
                return clipped;
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    return clipped;
}

} // namespace

} // namespace notation
