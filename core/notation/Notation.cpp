#include "Notation.h"

#include "ColorCodes.h"
#include "ColorSpace.h"
#include "ColorTables.h"

#include <algorithm>
#include <cmath>

namespace notation {

namespace {

struct Entry
{
    Notation notation;
    std::string_view name;
    bool css;
};

constexpr std::array<Entry, kAllNotations.size()> kEntries { {
    { Notation::Hex, "hex", true },
    { Notation::Rgb, "rgb", false },
    { Notation::Long, "long", false },
    { Notation::Name, "name", false }, // the list spells some names its own way ("fuchia")
    { Notation::CssRgb, "css-rgb", true },
    { Notation::Hsl, "hsl", true },
    { Notation::Hwb, "hwb", true },
    { Notation::Hsv, "hsv", false },
    { Notation::Cmyk, "cmyk", false },
    { Notation::Lab, "lab", true },
    { Notation::Lch, "lch", true },
    { Notation::Oklab, "oklab", true },
    { Notation::Oklch, "oklch", true },
    { Notation::P3, "p3", true },
    { Notation::Srgb, "srgb", true },
} };

const Entry& entryOf(Notation notation)
{
    return kEntries[static_cast<std::size_t>(notation)];
}

constexpr long long kPowersOfTen[] = { 1, 10, 100, 1000, 10000, 100000 };

// value with at most decimals decimals, trailing zeros dropped, never "-0". Written by hand rather
// than with printf: printf follows the locale's decimal separator, and CSS wants a point.
void appendNumber(std::string& out, double value, int decimals)
{
    const long long scale = kPowersOfTen[decimals];
    long long n = std::llround(value * static_cast<double>(scale));
    if (n < 0) {
        out += '-';
        n = -n;
    }
    out += std::to_string(n / scale);
    long long fraction = n % scale;
    if (fraction == 0)
        return;
    int digits = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    const std::string text = std::to_string(fraction);
    out += '.';
    out.append(static_cast<std::size_t>(digits) - text.size(), '0');
    out += text;
}

void appendPercent(std::string& out, double fraction, int decimals)
{
    appendNumber(out, fraction * 100, decimals);
    out += '%';
}

// A hue in degrees, wrapped so that one that rounds to 360 is written 0.
void appendHue(std::string& out, double degrees, int decimals)
{
    const double scale = static_cast<double>(kPowersOfTen[decimals]);
    const double rounded = std::round(degrees * scale) / scale;
    appendNumber(out, rounded >= 360 ? rounded - 360 : rounded, decimals);
}

// Decimals per notation: the fewest that bring every 24-bit colour back through the reader, as
// the round-trip sweep over the whole cube checks.
constexpr int kHueDecimals = 1;
constexpr int kPercentDecimals = 1;
constexpr int kLabDecimals = 2;
constexpr int kOklabLightnessDecimals = 4;
constexpr int kOklabDecimals = 5;
constexpr int kOklchHueDecimals = 2;
constexpr int kP3Decimals = 4;
constexpr int kSrgbDecimals = 3;

struct Rgb8
{
    int r, g, b;
    bool grey() const { return r == g && g == b; }
};

Rgb8 channelsOf(std::int32_t value)
{
    return { value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF };
}

Coords linearOf(const Rgb8& c)
{
    return { linearOfByte(c.r), linearOfByte(c.g), linearOfByte(c.b) };
}

std::string cssRgb(const Rgb8& c)
{
    return "rgb(" + std::to_string(c.r) + ' ' + std::to_string(c.g) + ' ' + std::to_string(c.b)
        + ')';
}

// hsl(), hwb() and hsv(): a hue and two percentages. A grey has no hue: CSS writes that "none"
// in hsl() and hwb(); hsv() is no CSS and has no "none", so it writes 0.
std::string huePercentages(std::string_view function, const Coords& c, bool grey, bool noneForGrey)
{
    std::string out(function);
    out += '(';
    if (grey)
        out += noneForGrey ? "none" : "0";
    else
        appendHue(out, c[0], kHueDecimals);
    out += ' ';
    appendPercent(out, c[1], kPercentDecimals);
    out += ' ';
    appendPercent(out, c[2], kPercentDecimals);
    out += ')';
    return out;
}

std::string cmyk(const Rgb8& c)
{
    const int max = std::max({ c.r, c.g, c.b });
    std::string out = "cmyk(";
    if (max == 0) {
        out += "0% 0% 0% 100%)";
        return out;
    }
    const double k = 1 - max / 255.0;
    for (const int channel : { c.r, c.g, c.b }) {
        appendPercent(out, static_cast<double>(max - channel) / max, kPercentDecimals);
        out += ' ';
    }
    appendPercent(out, k, kPercentDecimals);
    out += ')';
    return out;
}

// lab()/oklab() and lch()/oklch(): a grey's a and b are 0 and its hue powerless, whatever the
// last bits of the conversion say.
std::string rectangular(
    std::string_view function, const Coords& c, int lightnessDecimals, int decimals, bool grey)
{
    std::string out(function);
    out += '(';
    appendNumber(out, c[0], lightnessDecimals);
    out += ' ';
    appendNumber(out, grey ? 0 : c[1], decimals);
    out += ' ';
    appendNumber(out, grey ? 0 : c[2], decimals);
    out += ')';
    return out;
}

std::string polar(std::string_view function, const Coords& c, int lightnessDecimals, int decimals,
    int hueDecimals, bool grey)
{
    std::string out(function);
    out += '(';
    appendNumber(out, c[0], lightnessDecimals);
    out += ' ';
    if (grey) {
        out += "0 none)";
        return out;
    }
    appendNumber(out, c[1], decimals);
    out += ' ';
    appendHue(out, c[2], hueDecimals);
    out += ')';
    return out;
}

std::string colorFunction(std::string_view space, const Coords& c, int decimals)
{
    std::string out = "color(";
    out += space;
    for (const double channel : c) {
        out += ' ';
        appendNumber(out, channel, decimals);
    }
    out += ')';
    return out;
}

} // namespace

std::string_view nameOf(Notation notation)
{
    return entryOf(notation).name;
}

std::optional<Notation> notationNamed(std::string_view name)
{
    for (const Entry& entry : kEntries)
        if (entry.name == name)
            return entry.notation;
    return std::nullopt;
}

bool isCss(Notation notation)
{
    return entryOf(notation).css;
}

std::string write(Notation notation, std::int32_t value)
{
    value &= 0xFFFFFF;
    const Rgb8 c = channelsOf(value);
    const Coords srgb { c.r / 255.0, c.g / 255.0, c.b / 255.0 };
    switch (notation) {
    case Notation::Hex:
        return modColor::HexCode(value);
    case Notation::Rgb:
        return modColor::RgbCode(value);
    case Notation::Long:
        return modColor::LongCode(value);
    case Notation::Name: {
        const int index = modColor::FindNamedColor(value);
        return index > 0 ? modColor::aNamedColors[static_cast<std::size_t>(index)].name : "";
    }
    case Notation::CssRgb:
        return cssRgb(c);
    case Notation::Hsl:
        return huePercentages("hsl", convert(Space::Srgb, Space::Hsl, srgb), c.grey(), true);
    case Notation::Hwb:
        return huePercentages("hwb", convert(Space::Srgb, Space::Hwb, srgb), c.grey(), true);
    case Notation::Hsv:
        return huePercentages("hsv", convert(Space::Srgb, Space::Hsv, srgb), c.grey(), false);
    case Notation::Cmyk:
        return cmyk(c);
    case Notation::Lab:
        return rectangular("lab", convert(Space::SrgbLinear, Space::Lab, linearOf(c)), kLabDecimals,
            kLabDecimals, c.grey());
    case Notation::Lch:
        return polar("lch", convert(Space::SrgbLinear, Space::Lch, linearOf(c)), kLabDecimals,
            kLabDecimals, kLabDecimals, c.grey());
    case Notation::Oklab:
        return rectangular("oklab", convert(Space::SrgbLinear, Space::Oklab, linearOf(c)),
            kOklabLightnessDecimals, kOklabDecimals, c.grey());
    case Notation::Oklch:
        return polar("oklch", convert(Space::SrgbLinear, Space::Oklch, linearOf(c)),
            kOklabLightnessDecimals, kOklabDecimals, kOklchHueDecimals, c.grey());
    case Notation::P3:
        return colorFunction(
            "display-p3", convert(Space::SrgbLinear, Space::DisplayP3, linearOf(c)), kP3Decimals);
    case Notation::Srgb:
        return colorFunction("srgb", srgb, kSrgbDecimals);
    }
    return {};
}

} // namespace notation
