#include "IntoSrgb.h"

namespace colormanage {

SrgbValue intoSrgb(const SrgbColor& color)
{
    // TEMPORARY: clips each channel, which shifts hue and lightness. To be replaced by the CSS
    // gamut mapping (chroma reduction in OKLCH) of the notation library once it is merged.
    return { roundToColorValue(color), !insideSrgb(color) };
}

} // namespace colormanage
