#pragma once
// The code boxes' forms of a colour typed outside the window: one of the code boxes' codes, or a
// name of the name list. Unlike a code box, which makes what it can of any text, this reader
// refuses anything that is not exactly one colour, so a typo is reported instead of turning into
// black. Callers read colour text through notation::readColor, whose code-box and hex modes these
// are.

#include <cstdint>
#include <optional>
#include <string_view>

namespace modColor {

// "#RRGGBB" (either case), "r,g,b" with each part 0..255, a decimal colour value 0..16777215, or a
// name of the name list (any case). Blanks are ignored, as a code box condenses them. nullopt for
// anything else.
std::optional<std::int32_t> ReadColorText(std::string_view text);

// "#RRGGBB" only (the '#' required), as palette files write it.
std::optional<std::int32_t> ReadHexColor(std::string_view text);

} // namespace modColor
