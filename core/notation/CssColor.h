#pragma once
// One absolute colour in the web's colour syntax: hex with 3, 4, 6 or 8 digits, rgb()/rgba() and
// hsl()/hsla() (comma and space syntax), hwb(), lab(), lch(), oklab(), oklch(), color() with each
// predefined space, the named colours and transparent; numbers, percentages, none, angles in deg,
// rad, grad and turn, "/ alpha", any case, whitespace and comments where the syntax allows them.
// Beyond the web's syntax it reads hsv() and cmyk() (or device-cmyk()), as designers' tools write
// them. What is not one fixed colour (currentcolor, system colours, calc(), var(), relative
// colours, color-mix()) is refused with a problem that says so. No Qt here.

#include "ColorSpace.h"
#include "ReadProblem.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace notation {

struct CssColor
{
    Space space = Space::Srgb;
    Coords coords {}; // units as ColorSpace.h gives them; a hue that is none is NaN
    double alpha = 1; // 0..1
};

struct CssReading
{
    std::optional<CssColor> color; // nullopt when the text was refused
    std::size_t at = 0; // byte offset of the part that could not be read
    ReadProblem kind = ReadProblem::None; // why
    std::string detail; // the part of the text the problem quotes
    std::string problem; // why, in English; empty when read
};

CssReading readCss(std::string_view text);

} // namespace notation
