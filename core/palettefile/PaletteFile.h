#pragma once
// Palette files that other programs read: a GIMP palette, CSS custom properties in a :root rule,
// or a hex list (one colour a line). Text in, text out; the caller does the file I/O.

#include "ReadProblem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palettefile {

enum class Format {
    Hex, // "#RRGGBB" a line
    Gimp, // "GIMP Palette", "Name: ...", then "R G B<TAB>name" lines
    Css, // ":root { --slot-1: #RRGGBB; ... }"
};

// "hex", "gpl" or "css", as the command line names them.
std::optional<Format> FormatNamed(std::string_view name);
// By the file name's suffix, in any case: .gpl, .css, .hex or .txt.
std::optional<Format> FormatForFileName(std::string_view fileName);
const char* SuffixOf(Format format); // "gpl", "css", "hex"

// colors are colour values; only their low three bytes are written. The entries are named
// "Slot 1", "Slot 2", ... (GIMP) or --slot-1, --slot-2, ... (CSS).
std::string WritePalette(const std::vector<std::int32_t>& colors, Format format);

enum class Problem {
    None,
    BinaryData,
    NoColour,
    TooMany, // detail: the number of slots
    NotGimpLine, // detail: the line
    NotHexLine, // detail: the line
    OpenComment,
    ExpectedRoot,
    ExpectedBrace,
    RootNotClosed,
    ExpectedProperty,
    ExpectedColon, // detail: the property
    NotAColour, // detail: the property; value: its value; colour: why it is no colour
    ExpectedSemicolon, // detail: the property
    TextAfterRoot,
};

// The English sentence, "%1" standing for the detail (NotAColour: %1 the property, %2 the
// colour's problem, %3 the value); the context for translating it is kProblemContext.
inline constexpr const char* kProblemContext = "palettefile";
const char* sentenceOf(Problem kind);

struct Reading
{
    std::vector<std::int32_t> colors; // empty unless the whole file was read
    int line = 0; // where the problem is, 1-based; 0 for a problem of the whole file
    Problem kind = Problem::None;
    std::string detail;
    std::string value;
    notation::ReadProblem colour = notation::ReadProblem::None;
    std::string colourDetail;
    std::string problem; // in English, made of the above; empty when the file was read
    bool ok() const { return kind == Problem::None; }
};

// Reads any of the three formats, told apart by their first line. All or nothing: a file with
// any line that is not understood, no colour at all, or more than maxColors colours gives no
// colours, the line and the problem. Windows line ends and a UTF-8 byte order mark are accepted.
Reading ReadPalette(std::string_view text, std::size_t maxColors);

} // namespace palettefile
