#pragma once
// Any colour a person types or pastes, in any notation the program writes: the code boxes' forms
// ("#RRGGBB", "r,g,b", the decimal value, a name of the name list) and every absolute colour of
// the web's colour syntax (CssColor.h), made into one 24-bit colour value. No Qt here.

#include "ReadProblem.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace notation {

struct ColorReading
{
    std::optional<std::int32_t> value; // 0..0xFFFFFF; nullopt when the text was refused
    bool mapped = false; // the colour lay outside sRGB and was gamut-mapped into it
    bool alphaDropped = false; // it had an alpha below 1, which a picked colour cannot keep
    std::size_t at = 0; // byte offset of the part that could not be read
    ReadProblem kind = ReadProblem::None; // why; the user's sentence comes from it
    std::string detail; // the part of the text the problem quotes
    std::string problem; // why, in English; empty when read
};

ColorReading readColor(std::string_view text);

} // namespace notation
