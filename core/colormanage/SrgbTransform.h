#pragma once
// Screen values of one monitor into sRGB through the monitor's profile, as a colour-managed
// browser relates a stylesheet's colour to the screen: relative colorimetric, without black-point
// compensation, in floating point from end to end. A colour the monitor shows outside sRGB comes
// out with channels below 0 or above 1, never clipped here, so that it can be mapped into sRGB
// and marked as such.
//
// Built once per profile (see TransformCache) and then cheap per colour: a pointer move converts
// one pixel, and the last pixel's answer is kept, as a capture's keys and a still pointer ask for
// the same pixel again. Not thread-safe: one thread converts.

#include "IccProfile.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace colormanage {

// sRGB-encoded channels, 0..1 inside the sRGB gamut; outside it the curve goes on as the web's
// colour definitions extend it (IntoSrgb brings such a colour in).
struct SrgbColor
{
    double r = 0, g = 0, b = 0;
    bool operator==(const SrgbColor& o) const { return r == o.r && g == o.g && b == o.b; }
};

class SrgbTransform
{
public:
    // The transform, or why the bytes are not a display RGB profile or no transform can be made
    // from them (Unusable).
    static ProfileResult<std::unique_ptr<SrgbTransform>> create(std::string_view profile);
    ~SrgbTransform();
    SrgbTransform(const SrgbTransform&) = delete;
    SrgbTransform& operator=(const SrgbTransform&) = delete;

    // color: a screen colour value 0x00BBGGRR (0..0xFFFFFF).
    SrgbColor convert(std::int32_t color) const;

private:
    explicit SrgbTransform(void* transform);
    void* transform_; // the LittleCMS transform; its header stays out of ours
    mutable std::int32_t lastIn_ = -1;
    mutable SrgbColor lastOut_;
};

} // namespace colormanage
