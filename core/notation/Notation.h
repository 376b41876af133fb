#pragma once
// Every notation a colour is written in: the program's own codes (#RRGGBB, r,g,b, the decimal
// value, the name of the name list) and the forms designers paste into stylesheets and tools.
// Each writer prints just enough decimals that reading its text back gives the same 24-bit colour,
// drops trailing zeros and never prints -0. No Qt here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace notation {

enum class Notation {
    Hex, // #FF8000
    Rgb, // 255,128,0
    Long, // 33023
    Name, // the name list's name, as the name list spells it
    CssRgb, // rgb(255 128 0)
    Hsl, // hsl(30.1 100% 50%)
    Hwb, // hwb(30.1 0% 0%)
    Hsv, // hsv(30.1 100% 100%): not CSS; the designers' tools' form
    Cmyk, // cmyk(0% 49.8% 100% 0%): naive device CMYK, not CSS
    Lab, // lab(67.82 45.49 74.84): CIE Lab, D50
    Lch, // lch(67.82 87.58 58.71)
    Oklab, // oklab(0.7319 0.11186 0.14836)
    Oklch, // oklch(0.7319 0.1858 52.98)
    P3, // color(display-p3 0.9361 0.529 0.1987)
    Srgb, // color(srgb 1 0.502 0)
};

constexpr std::array<Notation, 15> kAllNotations { Notation::Hex, Notation::Rgb, Notation::Long,
    Notation::Name, Notation::CssRgb, Notation::Hsl, Notation::Hwb, Notation::Hsv, Notation::Cmyk,
    Notation::Lab, Notation::Lch, Notation::Oklab, Notation::Oklch, Notation::P3, Notation::Srgb };

// "hex", "rgb", "long", "name", "css-rgb", "hsl", "hwb", "hsv", "cmyk", "lab", "lch", "oklab",
// "oklch", "p3", "srgb": the names the command line takes.
std::string_view nameOf(Notation notation);
std::optional<Notation> notationNamed(std::string_view name);

// Whether the notation's output is valid CSS (all but r,g,b, the decimal value, hsv and cmyk).
bool isCss(Notation notation);

// The low three bytes of value in notation. For Name: the name list's name, or an empty text when
// the colour has none.
std::string write(Notation notation, std::int32_t value);

} // namespace notation
