#pragma once
// A converted colour brought to an 8-bit sRGB colour value, and whether it had to be brought into
// the sRGB gamut to get there (the user is told so; it is never done silently).

#include "SrgbTransform.h"

#include <cstdint>

namespace colormanage {

struct SrgbValue
{
    std::int32_t color = 0; // 0x00BBGGRR
    bool mapped = false; // the colour lay outside sRGB and was brought in
};

SrgbValue intoSrgb(const SrgbColor& color);

} // namespace colormanage
