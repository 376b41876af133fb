#pragma once
// The character classes and the trim that every reader of colour text shares, so that what counts
// as a blank or a hex digit is written once. No Qt here.

#include <string_view>

namespace modColor {

// Whitespace as the web's colour syntax counts it.
constexpr bool isCssBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Blanks around a line of a file the program reads (palettes, the history); no line end, the line
// was split there already.
constexpr bool isLineBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

template <typename IsBlank>
constexpr std::string_view trimmed(std::string_view text, IsBlank isBlank)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

constexpr bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// 0..15, or -1 for a character that is no hex digit; either case.
constexpr int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace modColor
