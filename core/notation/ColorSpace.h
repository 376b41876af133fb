#pragma once
// The colour spaces of web stylesheets and of designers' tools, and the conversions between them.
// Matrices and constants are the published figures of the web's colour definitions; Lab and LCH
// are relative to D50 (Bradford-adapted), everything else to D65. No Qt here.
//
// Units, as stylesheets write them once their percentages are resolved:
//   Srgb, SrgbLinear, DisplayP3, A98Rgb, ProphotoRgb, Rec2020: 0..1 per channel in gamut
//   XyzD50, XyzD65: Y of white 1
//   Lab: L 0..100, a and b about -125..125      Lch: L 0..100, C 0..150ish, h degrees
//   Oklab: L 0..1, a and b about -0.4..0.4       Oklch: L 0..1, C 0..0.4ish, h degrees
//   Hsl: h degrees, s and l 0..1     Hwb: h degrees, w and b 0..1     Hsv: h degrees, s and v 0..1
// A hue that is "none" (powerless, as for a grey) is NaN and converts as 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace notation {

enum class Space {
    Srgb,
    SrgbLinear,
    DisplayP3,
    A98Rgb,
    ProphotoRgb,
    Rec2020,
    XyzD50,
    XyzD65,
    Lab,
    Lch,
    Oklab,
    Oklch,
    Hsl,
    Hwb,
    Hsv,
};

using Coords = std::array<double, 3>;

// The spaces color() takes, by their id.
struct PredefinedSpace
{
    std::string_view id;
    Space space;
};
inline constexpr std::array<PredefinedSpace, 9> kPredefinedSpaces { {
    { "srgb", Space::Srgb },
    { "srgb-linear", Space::SrgbLinear },
    { "display-p3", Space::DisplayP3 },
    { "a98-rgb", Space::A98Rgb },
    { "prophoto-rgb", Space::ProphotoRgb },
    { "rec2020", Space::Rec2020 },
    { "xyz", Space::XyzD65 },
    { "xyz-d65", Space::XyzD65 },
    { "xyz-d50", Space::XyzD50 },
} };

constexpr std::optional<Space> predefinedSpaceNamed(std::string_view id)
{
    for (const PredefinedSpace& predefined : kPredefinedSpaces)
        if (predefined.id == id)
            return predefined.space;
    return std::nullopt;
}

// coords of space from, in space to. Stays in floating point: no clipping, no gamut mapping.
Coords convert(Space from, Space to, const Coords& coords);

// The sRGB transfer curve, extended to negative values and above 1 as the web defines it.
double srgbToLinear(double channel);
double linearToSrgb(double channel);

// An 8-bit channel 0..255 in linear light, from a table: the writers' hot path.
double linearOfByte(int channel);

// Whether each sRGB channel lies within 0..1, give or take tolerance.
bool inSrgbGamut(const Coords& srgb, double tolerance = 0.0);

// The 24-bit colour value (0x00BBGGRR) nearest to sRGB channels already within 0..1; a channel
// outside is clipped.
std::int32_t colorValueOf(const Coords& srgb);

// The 0..1 sRGB channels of a colour value's low three bytes.
Coords srgbOf(std::int32_t value);

} // namespace notation
