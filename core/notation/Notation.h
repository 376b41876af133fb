#pragma once
// Every notation a colour is written in: the program's own codes (#RRGGBB, r,g,b, the decimal
// value, the name of the name list) and the forms designers paste into stylesheets and tools.
// Each writer prints just enough decimals that reading its text back gives the same 24-bit colour,
// drops trailing zeros and never prints -0. No Qt here.

#include "ColorSpace.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace notation {

enum class Notation {
    Hex,
    Rgb,
    Long,
    Name,
    CssRgb,
    Hsl,
    Hwb,
    Hsv,
    Cmyk,
    Lab,
    Lch,
    Oklab,
    Oklch,
    P3,
    Srgb
};

// One row per notation, in the enum's order: everything the writer, the reader, the command line
// and the tests need to know about it.
struct NotationRow
{
    Notation notation;
    std::string_view name; // the command line's name
    // The CSS function it writes, or for color() the space's id; empty for the program's own codes.
    std::string_view function;
    Space space; // the space its numbers are in; the program's codes and cmyk() come from sRGB
    bool css; // whether the text is valid CSS
    // Decimals of each number (lightness or hue first); percentages count in percent. The fewest
    // that bring every 24-bit colour back through the reader, as the round-trip sweep over the
    // whole cube checks.
    std::array<int, 3> decimals;
    // What 100% of each number stands for when read; 0 where the reader scales no percentage.
    std::array<double, 3> hundred;
    std::string_view example; // #FF8000 in this notation; empty for the name, which it has none
};

inline constexpr std::array<NotationRow, 15> kNotations { {
    { Notation::Hex, "hex", "", Space::Srgb, true, {}, {}, "#FF8000" },
    { Notation::Rgb, "rgb", "", Space::Srgb, false, {}, {}, "255,128,0" },
    { Notation::Long, "long", "", Space::Srgb, false, {}, {}, "33023" },
    // The list spells some names its own way ("fuchia").
    { Notation::Name, "name", "", Space::Srgb, false, {}, {}, "" },
    { Notation::CssRgb, "css-rgb", "rgb", Space::Srgb, true, {}, { 255, 255, 255 },
        "rgb(255 128 0)" },
    { Notation::Hsl, "hsl", "hsl", Space::Hsl, true, { 1, 1, 1 }, { 0, 100, 100 },
        "hsl(30.1 100% 50%)" },
    { Notation::Hwb, "hwb", "hwb", Space::Hwb, true, { 1, 1, 1 }, { 0, 100, 100 },
        "hwb(30.1 0% 0%)" },
    // Not CSS; the designers' tools' form.
    { Notation::Hsv, "hsv", "hsv", Space::Hsv, false, { 1, 1, 1 }, { 0, 100, 100 },
        "hsv(30.1 100% 100%)" },
    // Naive device CMYK, not CSS; four percentages, each with decimals[0].
    { Notation::Cmyk, "cmyk", "cmyk", Space::Srgb, false, { 1, 1, 1 }, { 1, 1, 1 },
        "cmyk(0% 49.8% 100% 0%)" },
    // CIE Lab and LCH, D50.
    { Notation::Lab, "lab", "lab", Space::Lab, true, { 2, 2, 2 }, { 100, 125, 125 },
        "lab(67.82 45.49 74.84)" },
    { Notation::Lch, "lch", "lch", Space::Lch, true, { 2, 2, 2 }, { 100, 150, 0 },
        "lch(67.82 87.58 58.71)" },
    { Notation::Oklab, "oklab", "oklab", Space::Oklab, true, { 4, 5, 5 }, { 1, 0.4, 0.4 },
        "oklab(0.7319 0.11186 0.14836)" },
    { Notation::Oklch, "oklch", "oklch", Space::Oklch, true, { 4, 5, 2 }, { 1, 0.4, 0 },
        "oklch(0.7319 0.1858 52.98)" },
    { Notation::P3, "p3", "display-p3", Space::DisplayP3, true, { 4, 4, 4 }, { 1, 1, 1 },
        "color(display-p3 0.9361 0.529 0.1987)" },
    { Notation::Srgb, "srgb", "srgb", Space::Srgb, true, { 3, 3, 3 }, { 1, 1, 1 },
        "color(srgb 1 0.502 0)" },
} };

namespace detail {
constexpr bool rowsFollowTheEnum()
{
    for (std::size_t i = 0; i < kNotations.size(); ++i)
        if (static_cast<std::size_t>(kNotations[i].notation) != i)
            return false;
    return static_cast<std::size_t>(Notation::Srgb) + 1 == kNotations.size();
}
// color()'s rows name a space its reader knows, and the one they are written in.
constexpr bool colorFunctionsNameTheirSpace()
{
    for (const NotationRow& row : kNotations) {
        if (row.notation != Notation::P3 && row.notation != Notation::Srgb)
            continue;
        const std::optional<Space> space = predefinedSpaceNamed(row.function);
        if (!space || *space != row.space)
            return false;
    }
    return true;
}
} // namespace detail
static_assert(detail::rowsFollowTheEnum(), "kNotations needs one row per notation, in order");
static_assert(detail::colorFunctionsNameTheirSpace());

constexpr const NotationRow& rowOf(Notation notation)
{
    return kNotations[static_cast<std::size_t>(notation)];
}

// The row whose CSS function (or color() space id) is function; nullptr for none.
constexpr const NotationRow* rowOfFunction(std::string_view function)
{
    for (const NotationRow& row : kNotations)
        if (!row.function.empty() && row.function == function)
            return &row;
    return nullptr;
}

constexpr std::array<Notation, kNotations.size()> allNotations()
{
    std::array<Notation, kNotations.size()> all {};
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = kNotations[i].notation;
    return all;
}
inline constexpr std::array<Notation, kNotations.size()> kAllNotations = allNotations();

// The command line's name of the notation (kNotations' name).
std::string_view nameOf(Notation notation);
std::optional<Notation> notationNamed(std::string_view name);

// Whether the notation's output is valid CSS (all but r,g,b, the decimal value, hsv and cmyk).
bool isCss(Notation notation);

// The low three bytes of value in notation. For Name: the name list's name, or an empty text when
// the colour has none.
std::string write(Notation notation, std::int32_t value);

} // namespace notation
