/*
 * Converts colour coordinates between the spaces of Space by passing them through the nearest hub
 * the two spaces share. The hubs are gamma-encoded sRGB for sRGB and its hue cylinders, linear
 * sRGB for those plus linear sRGB and the OKLab pair, and D65 XYZ for everything else. Each space
 * has a pair of functions to and from its hub, built from its transfer curve, its matrix and, for
 * the D50 spaces, a Bradford step to or from D65. convert tests the narrowest hub first. The
 * public helpers at the end move between sRGB channels, linear light and the packed 24-bit colour
 * value.
 */
#include "ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace notation {

namespace {

using Matrix = std::array<Coords, 3>;

constexpr double kPi = 3.14159265358979323846;

// Row-by-column product: each output coordinate is one matrix row dotted with v, so every matrix
// here acts on column vectors.
Coords multiply(const Matrix& m, const Coords& v)
{
    return { m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
        m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
        m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2] };
}

// The RGB spaces' matrices are written as the exact fractions they are published as, so that
// white maps to white to the last bit the fractions allow.
constexpr Matrix kLinearSrgbToXyz { {
    { 506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218 },
    { 87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545 },
    { 7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270 },
} };
constexpr Matrix kXyzToLinearSrgb { {
    { 12831.0 / 3959, -329.0 / 214, -1974.0 / 3959 },
    { -851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810 },
    { 705.0 / 12673, -2585.0 / 12673, 705.0 / 667 },
} };
constexpr Matrix kLinearP3ToXyz { {
    { 608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160 },
    { 35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400 },
    { 0.0, 32229.0 / 714400, 5220557.0 / 5000800 },
} };
constexpr Matrix kXyzToLinearP3 { {
    { 446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915 },
    { -14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905 },
    { 11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415 },
} };
constexpr Matrix kLinearA98ToXyz { {
    { 573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567 },
    { 591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835 },
    { 53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835 },
} };
constexpr Matrix kXyzToLinearA98 { {
    { 1829569.0 / 896150, -506331.0 / 896150, -308931.0 / 896150 },
    { -851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810 },
    { 16779.0 / 1248040, -147721.0 / 1248040, 1266979.0 / 1248040 },
} };
constexpr Matrix kLinearRec2020ToXyz { {
    { 63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314 },
    { 26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157 },
    { 0.0, 19567812.0 / 697040785, 295819943.0 / 278816314 },
} };
constexpr Matrix kXyzToLinearRec2020 { {
    { 30757411.0 / 17917100, -6372589.0 / 17917100, -4539589.0 / 17917100 },
    { -19765991.0 / 29648200, 47925759.0 / 29648200, 467509.0 / 29648200 },
    { 792561.0 / 44930125, -1921689.0 / 44930125, 42328811.0 / 44930125 },
} };
// ProPhoto is a D50 space; its matrix has no exact rational form and is given to 64-bit accuracy.
constexpr Matrix kLinearProphotoToXyzD50 { {
    { 0.79776664490064230, 0.13518129740053308, 0.03134773412839220 },
    { 0.28807482881940130, 0.71183523424187300, 0.00008993693872564 },
    { 0.0, 0.0, 0.82510460251046020 },
} };
constexpr Matrix kXyzD50ToLinearProphoto { {
    { 1.34578688164715830, -0.25557208737979464, -0.05110186497554526 },
    { -0.54463070512490190, 1.50824774284514680, 0.02052744743642139 },
    { 0.0, 0.0, 1.21196754563894520 },
} };
// Bradford chromatic adaptation between the two reference whites.
constexpr Matrix kD65ToD50 { {
    { 1.0479297925449969, 0.022946870601609652, -0.05019226628920524 },
    { 0.02962780877005599, 0.9904344267538799, -0.017073799063418826 },
    { -0.009243040646204504, 0.015055191490298152, 0.7518742814281371 },
} };
// Inverse of kD65ToD50; toXyzD65 applies it after the D50 steps of ProPhoto, XYZ D50, Lab and LCH.
constexpr Matrix kD50ToD65 { {
    { 0.955473421488075, -0.02309845494876471, 0.06325924320057072 },
    { -0.0283697093338637, 1.0099953980813041, 0.021041441191917323 },
    { 0.012314014864481998, -0.020507649298898964, 1.330365926242124 },
} };
// OKLab straight from linear sRGB (M1), and from the cube roots of LMS (M2), with their inverses.
constexpr Matrix kLinearSrgbToLms { {
    { 0.4122214708, 0.5363325363, 0.0514459929 },
    { 0.2119034982, 0.6806995451, 0.1073969566 },
    { 0.0883024619, 0.2817188376, 0.6299787005 },
} };
// Applied to the cube roots of the LMS responses, not to LMS itself; linearSrgbToOklab takes the
// roots between its two products.
constexpr Matrix kLmsToOklab { {
    { 0.2104542553, 0.7936177850, -0.0040720468 },
    { 1.9779984951, -2.4285922050, 0.4505937099 },
    { 0.0259040371, 0.7827717662, -0.8086757660 },
} };
// Yields cube-rooted LMS; oklabToLinearSrgb cubes each value before applying kLmsToLinearSrgb.
constexpr Matrix kOklabToLms { {
    { 1.0, 0.3963377774, 0.2158037573 },
    { 1.0, -0.1055613458, -0.0638541728 },
    { 1.0, -0.0894841775, -1.2914855480 },
} };
constexpr Matrix kLmsToLinearSrgb { {
    { 4.0767416621, -3.3077115913, 0.2309699292 },
    { -1.2684380046, 2.6097574011, -0.3413193965 },
    { -0.0041960863, -0.7034186147, 1.7076147010 },
} };

// D50 white from its 4-figure chromaticity, as Lab is defined against it.
constexpr Coords kD50White { 0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585 };
constexpr double kLabEpsilon = 216.0 / 24389; // 6^3 / 29^3
constexpr double kLabKappa = 24389.0 / 27; // 29^3 / 3^3

// Raises the magnitude and restores the sign, so negative out-of-gamut channels go through the
// power curves mirrored instead of turning into NaN under std::pow: signedPow(-0.25, 0.5) is -0.5.
double signedPow(double value, double exponent)
{
    return std::copysign(std::pow(std::fabs(value), exponent), value);
}

// Applies one per-channel curve to all three channels; f has to be a plain function, such as the
// curves in this file or srgbToLinear.
Coords mapEach(const Coords& c, double (*f)(double))
{
    return { f(c[0]), f(c[1]), f(c[2]) };
}

// A pure power curve with exponent 563/256, about 2.2, mirrored for negative values through
// signedPow.
double a98ToLinear(double v)
{
    return signedPow(v, 563.0 / 256);
}
double linearToA98(double v)
{
    return signedPow(v, 256.0 / 563);
}

// A linear toe for small values and a 1.8 power above it. The two break points agree: linear 1/512
// encodes as 16/512, so this threshold is 16 times the one in linearToProphoto.
double prophotoToLinear(double v)
{
    return std::fabs(v) <= 16.0 / 512 ? v / 16 : signedPow(v, 1.8);
}
double linearToProphoto(double v)
{
    return std::fabs(v) >= 1.0 / 512 ? signedPow(v, 1 / 1.8) : 16 * v;
}

// Display-referred, as stylesheets now define rec2020: the BT.1886 display curve with no black
// lift, a plain gamma of 2.4. The camera curve of BT.2020 (a linear toe and an offset power of
// 0.45) that stylesheets once used reads every mid-tone lighter.
double rec2020ToLinear(double v)
{
    return signedPow(v, 2.4);
}
double linearToRec2020(double v)
{
    return signedPow(v, 1 / 2.4);
}

// Divides by the D50 white, then takes the cube root above kLabEpsilon and the straight segment
// below it; L comes from Y alone, a from X against Y, b from Y against Z.
Coords xyzD50ToLab(const Coords& xyz)
{
    double f[3];
    for (int i = 0; i < 3; ++i) {
        const double v = xyz[i] / kD50White[i];
        f[i] = v > kLabEpsilon ? std::cbrt(v) : (kLabKappa * v + 16) / 116;
    }
    return { 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2]) };
}

Coords labToXyzD50(const Coords& lab)
{
    // Undoes xyzD50ToLab step by step: f1 from L, then f0 and f2 by reversing the a and b
    // differences.
    const double f1 = (lab[0] + 16) / 116;
    const double f0 = lab[1] / 500 + f1;
    const double f2 = f1 - lab[2] / 200;
    const double x = f0 * f0 * f0 > kLabEpsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kLabKappa;
    // Y's branch tests L directly: kLabKappa * kLabEpsilon comes to 8, the lightness at which the
    // cube and the straight segment meet.
    const double y = lab[0] > kLabKappa * kLabEpsilon ? f1 * f1 * f1 : lab[0] / kLabKappa;
    const double z = f2 * f2 * f2 > kLabEpsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kLabKappa;
    return { x * kD50White[0], y * kD50White[1], z * kD50White[2] };
}

// Lets a hue of none, carried as NaN, go into trigonometry and fmod without spreading NaN into
// every coordinate.
double hueOrZero(double hue)
{
    return std::isnan(hue) ? 0.0 : hue;
}

// Lab to LCH and OKLab to OKLCH alike: the hue is left as computed even for a grey; the writers
// decide from the colour itself when a hue is powerless.
Coords toPolar(const Coords& c)
{
    // atan2 returns -180..180 degrees; adding 360 to the negatives keeps the hue in 0..360, so a =
    // 0, b = -1 gives -90 and then 270.
    double hue = std::atan2(c[2], c[1]) * 180 / kPi;
    if (hue < 0)
        hue += 360;
    return { c[0], std::hypot(c[1], c[2]), hue };
}

Coords fromPolar(const Coords& c)
{
    const double radians = hueOrZero(c[2]) * kPi / 180;
    return { c[0], c[1] * std::cos(radians), c[1] * std::sin(radians) };
}

Coords linearSrgbToOklab(const Coords& rgb)
{
    const Coords lms = multiply(kLinearSrgbToLms, rgb);
    // std::cbrt accepts negative values, so out-of-gamut input with a negative LMS response still
    // gives real OKLab coordinates.
    return multiply(kLmsToOklab, { std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2]) });
}

Coords oklabToLinearSrgb(const Coords& lab)
{
    const Coords lms = multiply(kOklabToLms, lab);
    return multiply(kLmsToLinearSrgb,
        { lms[0] * lms[0] * lms[0], lms[1] * lms[1] * lms[1], lms[2] * lms[2] * lms[2] });
}

// The hue wheel's six sectors, as HSL, HWB and HSV share them: the red, green and blue of a fully
// saturated colour of that hue.
Coords hueToRgb(double hue)
{
    // Wraps any hue into 0..360, including negative ones: -30 becomes 330.
    double h = std::fmod(hueOrZero(hue), 360.0);
    if (h < 0)
        h += 360;
    // For h = 0, red (n = 5) gives k = 5 and 1 - max(0, min(5, -1, 1)) = 1; green (n = 3) gives k
    // = 3 and 1 - 1 = 0; blue likewise gives 0, so the result is pure red. At h = 120 each k moves
    // by 2 and green becomes the 1.
    const auto channel = [h](double n) {
        const double k = std::fmod(n + h / 60, 6.0);
        return 1 - std::max(0.0, std::min({ k, 4 - k, 1.0 }));
    };
    return { channel(5), channel(3), channel(1) };
}

Coords hslToSrgb(const Coords& hsl)
{
    const Coords pure = hueToRgb(hsl[0]);
    const double s = hsl[1];
    const double l = hsl[2];
    // Chroma peaks at l = 0.5 and falls to 0 at black and at white; low is the smallest channel. s
    // = 1, l = 0.5 gives chroma 1 and low 0, the pure hue itself; l = 0.75 gives chroma 0.5 and
    // low 0.5.
    const double chroma = s * std::min(l, 1 - l) * 2;
    const double low = l - chroma / 2;
    return { low + chroma * pure[0], low + chroma * pure[1], low + chroma * pure[2] };
}

Coords hsvToSrgb(const Coords& hsv)
{
    const Coords pure = hueToRgb(hsv[0]);
    // Value is the largest channel and value times saturation is the spread, so low is the
    // smallest channel; a saturation of 0 gives a grey of v.
    const double chroma = hsv[2] * hsv[1];
    const double low = hsv[2] - chroma;
    return { low + chroma * pure[0], low + chroma * pure[1], low + chroma * pure[2] };
}

Coords hwbToSrgb(const Coords& hwb)
{
    double white = hwb[1];
    double black = hwb[2];
    // Whiteness and blackness that add up to 1 or more leave no room for a hue, so they are
    // normalised into a grey: w = 0.6, b = 0.6 gives 0.5 in every channel.
    if (white + black >= 1) {
        const double grey = white / (white + black);
        return { grey, grey, grey };
    }
    const Coords pure = hueToRgb(hwb[0]);
    const double span = 1 - white - black;
    return { white + span * pure[0], white + span * pure[1], white + span * pure[2] };
}

// The hue of an sRGB colour, 0 <= hue < 360, and its largest and smallest channel.
struct HueParts
{
    double hue;
    double max;
    double min;
};

HueParts hueOf(const Coords& rgb)
{
    const double max = std::max({ rgb[0], rgb[1], rgb[2] });
    const double min = std::min({ rgb[0], rgb[1], rgb[2] });
    const double d = max - min;
    double hue = 0;
    // A grey, with all channels equal, keeps hue 0 here, not NaN.
    if (d != 0) {
        // The largest channel picks the sector. The + 6 in the red branch keeps hues between
        // magenta and red positive: (1, 0, 0.5) gives (0 - 0.5) / 1 + 6 = 5.5 sectors, which is
        // 330 degrees.
        if (max == rgb[0])
            hue = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
        else if (max == rgb[1])
            hue = (rgb[2] - rgb[0]) / d + 2;
        else
            hue = (rgb[0] - rgb[1]) / d + 4;
        hue *= 60;
    }
    // Brings a result of exactly 360 back to 0, so the range stays 0 <= hue < 360.
    if (hue >= 360)
        hue -= 360;
    return { hue, max, min };
}

Coords srgbToHsl(const Coords& rgb)
{
    const HueParts p = hueOf(rgb);
    const double l = (p.max + p.min) / 2;
    const double d = p.max - p.min;
    // Lightness 0 or 1 would divide by zero; those are black and white, so saturation is 0.
    // Otherwise the spread is divided by the largest spread possible at that lightness: (1, 0.5,
    // 0.5) has l = 0.75 and d = 0.5, so s = 0.5 / 0.5 = 1.
    const double s = (l == 0 || l == 1) ? 0 : d / (1 - std::fabs(2 * l - 1));
    return { p.hue, s, l };
}

Coords srgbToHsv(const Coords& rgb)
{
    const HueParts p = hueOf(rgb);
    // Black has max 0, so its saturation is set to 0 instead of being divided by zero.
    const double s = p.max == 0 ? 0 : (p.max - p.min) / p.max;
    return { p.hue, s, p.max };
}

Coords srgbToHwb(const Coords& rgb)
{
    const HueParts p = hueOf(rgb);
    // Whiteness is the smallest channel, and blackness is how far the largest channel falls short
    // of 1.
    return { p.hue, p.min, 1 - p.max };
}

// Spaces that are plain transforms of linear sRGB convert without passing through XYZ, which keeps
// the round trips of the writers exact to the last bits.
bool linearSrgbBased(Space space)
{
    switch (space) {
    case Space::Srgb:
    case Space::SrgbLinear:
    case Space::Oklab:
    case Space::Oklch:
    case Space::Hsl:
    case Space::Hwb:
    case Space::Hsv:
        return true;
    default:
        return false;
    }
}

// sRGB and the cylinders over it, which convert among themselves without the transfer curve.
bool gammaSrgbBased(Space space)
{
    return space == Space::Srgb || space == Space::Hsl || space == Space::Hwb
        || space == Space::Hsv;
}

// convert calls this only for spaces that gammaSrgbBased accepts, so the default case is Srgb
// itself.
Coords toSrgb(Space space, const Coords& c)
{
    switch (space) {
    case Space::Hsl:
        return hslToSrgb(c);
    case Space::Hwb:
        return hwbToSrgb(c);
    case Space::Hsv:
        return hsvToSrgb(c);
    default:
        return c;
    }
}

Coords fromSrgb(Space space, const Coords& c)
{
    switch (space) {
    case Space::Hsl:
        return srgbToHsl(c);
    case Space::Hwb:
        return srgbToHwb(c);
    case Space::Hsv:
        return srgbToHsv(c);
    default:
        return c;
    }
}

// The default case is Srgb, which only needs its curve removed; the cylinders first go to gamma
// sRGB and then through the same curve.
Coords toLinearSrgb(Space space, const Coords& c)
{
    switch (space) {
    case Space::SrgbLinear:
        return c;
    case Space::Oklab:
        return oklabToLinearSrgb(c);
    case Space::Oklch:
        return oklabToLinearSrgb(fromPolar(c));
    case Space::Hsl:
        return mapEach(hslToSrgb(c), srgbToLinear);
    case Space::Hwb:
        return mapEach(hwbToSrgb(c), srgbToLinear);
    case Space::Hsv:
        return mapEach(hsvToSrgb(c), srgbToLinear);
    default:
        return mapEach(c, srgbToLinear);
    }
}

Coords fromLinearSrgb(Space space, const Coords& c)
{
    switch (space) {
    case Space::SrgbLinear:
        return c;
    case Space::Oklab:
        return linearSrgbToOklab(c);
    case Space::Oklch:
        return toPolar(linearSrgbToOklab(c));
    case Space::Hsl:
        return srgbToHsl(mapEach(c, linearToSrgb));
    case Space::Hwb:
        return srgbToHwb(mapEach(c, linearToSrgb));
    case Space::Hsv:
        return srgbToHsv(mapEach(c, linearToSrgb));
    default:
        return mapEach(c, linearToSrgb);
    }
}

// Hub for every pair that shares no sRGB base. RGB spaces remove their curve and then apply their
// matrix, the D50 spaces end with kD50ToD65, and every space on linear sRGB takes the default
// path. Display P3 reuses the sRGB curve.
Coords toXyzD65(Space space, const Coords& c)
{
    switch (space) {
    case Space::DisplayP3:
        return multiply(kLinearP3ToXyz, mapEach(c, srgbToLinear));
    case Space::A98Rgb:
        return multiply(kLinearA98ToXyz, mapEach(c, a98ToLinear));
    case Space::ProphotoRgb:
        return multiply(kD50ToD65, multiply(kLinearProphotoToXyzD50, mapEach(c, prophotoToLinear)));
    case Space::Rec2020:
        return multiply(kLinearRec2020ToXyz, mapEach(c, rec2020ToLinear));
    case Space::XyzD50:
        return multiply(kD50ToD65, c);
    case Space::XyzD65:
        return c;
    case Space::Lab:
        return multiply(kD50ToD65, labToXyzD50(c));
    case Space::Lch:
        return multiply(kD50ToD65, labToXyzD50(fromPolar(c)));
    default:
        return multiply(kLinearSrgbToXyz, toLinearSrgb(space, c));
    }
}

// Mirrors toXyzD65 with each step inverted and the steps reversed: the matrix comes before the
// curve, and D65-to-D50 adaptation comes before the D50 matrix or Lab.
Coords fromXyzD65(Space space, const Coords& xyz)
{
    switch (space) {
    case Space::DisplayP3:
        return mapEach(multiply(kXyzToLinearP3, xyz), linearToSrgb);
    case Space::A98Rgb:
        return mapEach(multiply(kXyzToLinearA98, xyz), linearToA98);
    case Space::ProphotoRgb:
        return mapEach(
            multiply(kXyzD50ToLinearProphoto, multiply(kD65ToD50, xyz)), linearToProphoto);
    case Space::Rec2020:
        return mapEach(multiply(kXyzToLinearRec2020, xyz), linearToRec2020);
    case Space::XyzD50:
        return multiply(kD65ToD50, xyz);
    case Space::XyzD65:
        return xyz;
    case Space::Lab:
        return xyzD50ToLab(multiply(kD65ToD50, xyz));
    case Space::Lch:
        return toPolar(xyzD50ToLab(multiply(kD65ToD50, xyz)));
    default:
        return fromLinearSrgb(space, multiply(kXyzToLinearSrgb, xyz));
    }
}

} // namespace

double srgbToLinear(double channel)
{
    const double a = std::fabs(channel);
    if (a <= 0.04045)
        return channel / 12.92;
    return std::copysign(std::pow((a + 0.055) / 1.055, 2.4), channel);
}

double linearToSrgb(double channel)
{
    const double a = std::fabs(channel);
    // The inverse curve; 0.0031308 in linear light is where its two pieces meet, since 0.0031308 *
    // 12.92 is about 0.04045.
    if (a > 0.0031308)
        return std::copysign(1.055 * std::pow(a, 1 / 2.4) - 0.055, channel);
    return 12.92 * channel;
}

double linearOfByte(int channel)
{
    // Built once, on the first call, because a static local is initialised once; it holds
    // srgbToLinear(c / 255) for all 256 byte values.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t {};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] = srgbToLinear(c / 255.0);
        return t;
    }();
    // The mask keeps any int inside the table: 256 reads entry 0 and -1 reads entry 255.
    return table[static_cast<std::size_t>(channel & 0xFF)];
}

// Tests the narrowest hub first. Hsl to Hwb goes through sRGB only, and Oklab to Hsl through
// linear sRGB. Lab to Srgb takes the XYZ path: Lab to D50 XYZ, adaptation to D65, then the inverse
// sRGB matrix and curve. Equal spaces return the coordinates untouched, NaN hues included.
Coords convert(Space from, Space to, const Coords& coords)
{
    if (from == to)
        return coords;
    if (gammaSrgbBased(from) && gammaSrgbBased(to))
        return fromSrgb(to, toSrgb(from, coords));
    if (linearSrgbBased(from) && linearSrgbBased(to))
        return fromLinearSrgb(to, toLinearSrgb(from, coords));
    return fromXyzD65(to, toXyzD65(from, coords));
}

bool inSrgbGamut(const Coords& srgb, double tolerance)
{
    // Written as a negated range test so that a NaN channel fails it and counts as out of gamut.
    for (const double c : srgb)
        if (!(c >= -tolerance && c <= 1 + tolerance))
            return false;
    return true;
}

std::int32_t colorValueOf(const Coords& srgb)
{
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const double v = srgb[static_cast<std::size_t>(i)];
        const double c = !(v > 0) ? 0 : v > 1 ? 1 : v; // NaN too becomes 0
        // lround rounds halves away from zero, so channels (1, 0.5, 0) become 255, 128 and 0.
        channels[i] = static_cast<int>(std::lround(c * 255));
    }
    // Red goes in the low byte: 255 + 128 * 256 + 0 * 65536 gives 0x0080FF.
    return channels[0] + channels[1] * 256 + channels[2] * 65536;
}

Coords srgbOf(std::int32_t value)
{
    // The reverse of colorValueOf's layout; bits above the third byte are ignored, so 0x0080FF
    // gives (1, 128/255, 0).
    return { (value & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0,
        ((value >> 16) & 0xFF) / 255.0 };
}

} // namespace notation
