#include "Notation.h"

#include "ColorCodes.h"
#include "ColorSpace.h"
#include "ColorTables.h"

#include <algorithm>
#include <cmath>

namespace notation {

namespace {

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

std::string cssRgb(const NotationRow& row, const Rgb8& c)
{
    return std::string(row.function) + '(' + std::to_string(c.r) + ' ' + std::to_string(c.g) + ' '
        + std::to_string(c.b) + ')';
}

// hsl(), hwb() and hsv(): a hue and two percentages. A grey has no hue: CSS writes that "none"
// in hsl() and hwb(); hsv() is no CSS and has no "none", so it writes 0.
std::string huePercentages(const NotationRow& row, const Coords& c, bool grey)
{
    std::string out(row.function);
    out += '(';
    if (grey)
        out += row.css ? "none" : "0";
    else
        appendHue(out, c[0], row.decimals[0]);
    out += ' ';
    appendPercent(out, c[1], row.decimals[1]);
    out += ' ';
    appendPercent(out, c[2], row.decimals[2]);
    out += ')';
    return out;
}

std::string cmyk(const NotationRow& row, const Rgb8& c)
{
    const int max = std::max({ c.r, c.g, c.b });
    std::string out(row.function);
    out += '(';
    if (max == 0) {
        out += "0% 0% 0% 100%)";
        return out;
    }
    const double k = 1 - max / 255.0;
    for (const int channel : { c.r, c.g, c.b }) {
        appendPercent(out, static_cast<double>(max - channel) / max, row.decimals[0]);
        out += ' ';
    }
    appendPercent(out, k, row.decimals[0]);
    out += ')';
    return out;
}

// lab()/oklab() and lch()/oklch(): a grey's a and b are 0 and its hue powerless, whatever the
// last bits of the conversion say.
std::string rectangular(const NotationRow& row, const Coords& c, bool grey)
{
    std::string out(row.function);
    out += '(';
    appendNumber(out, c[0], row.decimals[0]);
    out += ' ';
    appendNumber(out, grey ? 0 : c[1], row.decimals[1]);
    out += ' ';
    appendNumber(out, grey ? 0 : c[2], row.decimals[2]);
    out += ')';
    return out;
}

std::string polar(const NotationRow& row, const Coords& c, bool grey)
{
    std::string out(row.function);
    out += '(';
    appendNumber(out, c[0], row.decimals[0]);
    out += ' ';
    if (grey) {
        out += "0 none)";
        return out;
    }
    appendNumber(out, c[1], row.decimals[1]);
    out += ' ';
    appendHue(out, c[2], row.decimals[2]);
    out += ')';
    return out;
}

std::string colorFunction(const NotationRow& row, const Coords& c)
{
    std::string out = "color(";
    out += row.function;
    for (std::size_t k = 0; k < c.size(); ++k) {
        out += ' ';
        appendNumber(out, c[k], row.decimals[k]);
    }
    out += ')';
    return out;
}

} // namespace

std::string_view nameOf(Notation notation)
{
    return rowOf(notation).name;
}

std::optional<Notation> notationNamed(std::string_view name)
{
    for (const NotationRow& row : kNotations)
        if (row.name == name)
            return row.notation;
    return std::nullopt;
}

bool isCss(Notation notation)
{
    return rowOf(notation).css;
}

std::string write(Notation notation, std::int32_t value)
{
    value &= 0xFFFFFF;
    const NotationRow& row = rowOf(notation);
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
        return cssRgb(row, c);
    case Notation::Hsl:
    case Notation::Hwb:
    case Notation::Hsv:
        return huePercentages(row, convert(Space::Srgb, row.space, srgb), c.grey());
    case Notation::Cmyk:
        return cmyk(row, c);
    case Notation::Lab:
    case Notation::Oklab:
        return rectangular(row, convert(Space::SrgbLinear, row.space, linearOf(c)), c.grey());
    case Notation::Lch:
    case Notation::Oklch:
        return polar(row, convert(Space::SrgbLinear, row.space, linearOf(c)), c.grey());
    case Notation::P3:
        return colorFunction(row, convert(Space::SrgbLinear, row.space, linearOf(c)));
    case Notation::Srgb:
        // Straight from the bytes: a trip through linear light could move the last digit.
        return colorFunction(row, srgb);
    }
    return {};
}

} // namespace notation
