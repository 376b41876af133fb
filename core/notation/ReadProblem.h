#pragma once
// Why a colour text was refused: a kind, and the part of the text the sentence quotes. The English
// sentence is made here for the core's own callers; the Qt tier translates it by its kind
// (cli/translations/ProblemTexts.h). No Qt here.

#include <initializer_list>
#include <string>
#include <string_view>

namespace notation {

enum class ReadProblem {
    None,
    TooLong,
    OpenComment,
    Escape,
    HugeNumber,
    UnexpectedCharacter, // detail: the character
    NoColour,
    ExpectedColour,
    TextAfterColour,
    HexLength,
    NotHexDigit, // detail: the character
    CurrentColor,
    SystemColour, // detail: the name
    UnknownName, // detail: the name
    RelativeColour,
    HuePercentage,
    UnitInPlaceOfNumber, // detail: the unit
    ComputedFunction, // detail: the function's name
    StrayComma,
    MissingValue,
    ExpectedHue,
    ExpectedNumber,
    UnknownAngleUnit, // detail: the unit
    ExpectedComma,
    CommaAmongSpaces,
    MissingParenthesis,
    TooManyValues,
    RgbCommasMixed,
    HslCommasNeedPercent,
    UnknownFunction, // detail: the function's name
    UnknownSpace,
    RgbCode,
    DecimalCode,
    FarOutOfRange,
    NotCssColour, // a palette's custom property holding the program's own r,g,b or decimal form
};

// The sentence in English, "%1" standing for the detail; the context for translating it is
// kProblemContext.
inline constexpr const char* kProblemContext = "notation";
const char* sentenceOf(ReadProblem kind);

// The sentence with the detail put in.
std::string problemText(ReadProblem kind, std::string_view detail);

// Puts args in for %1, %2, ... of an English sentence, each marker as often as it occurs.
std::string fillIn(std::string_view sentence, std::initializer_list<std::string_view> args);

} // namespace notation
