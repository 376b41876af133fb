#include "IntoSrgb.h"

#include "ColorSpace.h"
#include "GamutMap.h"

namespace colormanage {

SrgbValue intoSrgb(const SrgbColor& color)
{
    // As a stylesheet's colour from outside sRGB is shown: chroma reduced in OKLCH, lightness and
    // hue kept, never each channel clipped alone.
    const notation::GamutMapped inside
        = notation::mapToSrgb(notation::Space::Srgb, { color.r, color.g, color.b });
    return { notation::colorValueOf(inside.srgb), inside.mapped };
}

} // namespace colormanage
