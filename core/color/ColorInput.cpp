/*
 * Reads colour text strictly. Blanks are removed first. Then a leading '#' selects hex, a comma
 * selects r,g,b, a leading digit selects a decimal value up to 0xFFFFFF, and anything else is
 * looked up as a name, ignoring case. Text that does not fit its form wholly gives nullopt.
 */
#include "ColorInput.h"

#include "ColorCodes.h"
#include "ColorTables.h"
#include "TextScan.h"
#include "modColor.h"

#include <string>

namespace modColor {

namespace {

// A run of 1..8 decimal digits (so no overflow) no greater than max.
std::optional<std::int32_t> readDecimal(std::string_view text, std::int32_t max)
{
    // At most eight digits keeps value at or below 99,999,999, inside int32; leading zeros are
    // accepted, a sign is not.
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (!isDecimalDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> readRgb(std::string_view text)
{
    std::int32_t channels[3] = {};
    for (int k = 0; k < 3; ++k) {
        const std::size_t comma = text.find(',');
        const bool last = k == 2;
        // Exactly two commas are required, so "1,2,3,4" fails at its third part; an empty part
        // such as in "1,,3" fails in readDecimal.
        if (last != (comma == std::string_view::npos))
            return std::nullopt;
        const auto channel = readDecimal(text.substr(0, comma), 255);
        if (!channel)
            return std::nullopt;
        channels[k] = *channel;
        if (!last)
            text.remove_prefix(comma + 1);
    }
    return RGB(channels[0], channels[1], channels[2]);
}

std::optional<std::int32_t> readName(std::string_view text)
{
    // Index 0 is the placeholder and is skipped; ASCII capitals are lowered before comparing with
    // the lower-case names.
    for (std::size_t i = 1; i < aNamedColors.size(); ++i) {
        const std::string_view name = aNamedColors[i].name;
        if (name.size() != text.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k) {
            const char c
                = text[k] >= 'A' && text[k] <= 'Z' ? static_cast<char>(text[k] + 32) : text[k];
            same = c == name[k];
        }
        if (same)
            return aNamedColors[i].value;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> ReadHexColor(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    int channels[3] = {};
    for (int k = 0; k < 3; ++k) {
        const int high = hexDigit(text[1 + 2 * k]);
        const int low = hexDigit(text[2 + 2 * k]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[k] = high * 16 + low;
    }
    return RGB(channels[0], channels[1], channels[2]);
}

std::optional<std::int32_t> ReadColorText(std::string_view text)
{
    const std::string condensed = Condense(text);
    const std::string_view s = condensed;
    if (s.empty())
        return std::nullopt;
    // Checked before the comma test, so "#1,2" is refused as hex rather than read as r,g,b.
    if (s.front() == '#')
        return ReadHexColor(s);
    if (s.find(',') != std::string_view::npos)
        return readRgb(s);
    // Text starting with a digit never falls through to names: "12ab" gives nullopt.
    if (isDecimalDigit(s.front()))
        return readDecimal(s, 0xFFFFFF);
    return readName(s);
}

} // namespace modColor
