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

// Which forms a reading takes.
enum class Forms {
    Any, // the code boxes' forms and every CSS colour: what a person types or pastes
    CodeBoxes, // "#RRGGBB", "r,g,b", the decimal value or a name of the name list, blanks ignored
    Css, // what a stylesheet takes: no bare r,g,b or decimal value (a palette's custom property)
    HexCode, // exactly "#RRGGBB", as the program's files write it
};

// A refusal in the code-box and hex modes says only ExpectedColour, at the text's first byte: their
// callers skip or report the whole line.
ColorReading readColor(std::string_view text, Forms forms = Forms::Any);

} // namespace notation
