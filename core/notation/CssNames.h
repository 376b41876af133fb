#pragma once
// The web's 148 named colours, spelt as stylesheets spell them (the name list of the window keeps
// its own spellings and has 140).

#include <cstdint>
#include <optional>
#include <string_view>

namespace notation {

// The colour value (0x00BBGGRR) of a named colour given in lower case; nullopt for any other text.
std::optional<std::int32_t> cssNamedColor(std::string_view lowerCaseName);

} // namespace notation
