#pragma once
// The three text codes of a colour: decimal ("Long"), "#RRGGBB" ("Hex") and "r,g,b" ("RGB").
// Texts are UTF-8; where a rule counts characters it counts Unicode code points.

#include <cstdint>
#include <string>
#include <string_view>

namespace modColor {

// Writers. value must be 0..0xFFFFFF (only its low three bytes are used by the hex and RGB forms).
std::string LongCode(std::int32_t value);
std::string HexCode(std::int32_t value); // "#FF8000": two uppercase hex digits per channel
std::string RgbCode(std::int32_t value); // "255,128,0"

// Readers. Each throws ColorOverflow when a partial sum leaves the signed 32-bit range.
// HexToLong: 0 for an empty run, a bad digit or more than 255 chars.
// HexTextToColor: leaves text without its leading '#' and in upper case.
// LongTextToColor: the numeric prefix, to the nearest int32, halves to even.
std::int32_t HexToLong(std::string_view s);
std::int32_t HexTextToColor(std::string& text);
std::int32_t RgbTextToColor(std::string_view text);
std::int32_t LongTextToColor(std::string_view text);

// The text with every blank (U+0020 only) removed.
std::string Condense(std::string_view s);

} // namespace modColor
