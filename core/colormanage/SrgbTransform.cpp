#include "SrgbTransform.h"

#include <lcms2.h>

#include <cmath>

namespace colormanage {

namespace {

// LittleCMS frees what it opens on every path, but reports through a global handler; profiles
// from outside fail often enough that its messages would only be noise beside our own report.
void quietLcms(cmsContext, cmsUInt32Number, const char*) { }

struct ProfileCloser
{
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

double channel(std::int32_t color, int shift)
{
    return ((color >> shift) & 0xFF) / 255.0;
}

// sRGB's primaries and white with a straight line for a curve: the transform ends in linear light,
// and the sRGB curve is applied here, to negative values and values above 1 as CSS Color 4 does
// (mirrored at 0, continued above 1). LittleCMS's own sRGB profile would continue its linear
// segment below 0 instead, which is not the curve that a gamut mapping of CSS colours undoes.
void* linearSrgbProfile()
{
    const cmsCIExyY d65 { 0.3127, 0.3290, 1.0 };
    const cmsCIExyYTRIPLE primaries { { 0.64, 0.33, 1.0 }, { 0.30, 0.60, 1.0 },
        { 0.15, 0.06, 1.0 } };
    cmsToneCurve* line = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = { line, line, line };
    void* profile = line ? cmsCreateRGBProfile(&d65, &primaries, curves) : nullptr;
    cmsFreeToneCurve(line);
    return profile;
}

double encode(double linear)
{
    const double magnitude = std::abs(linear);
    const double encoded
        = magnitude <= 0.0031308 ? 12.92 * magnitude : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
    return std::copysign(encoded, linear);
}

} // namespace

ProfileResult<std::unique_ptr<SrgbTransform>> SrgbTransform::create(std::string_view profile)
{
    if (const auto header = readDisplayProfile(profile); !header)
        return header.problem();
    cmsSetLogErrorHandler(quietLcms);
    const ProfileHandle monitor(
        cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size())));
    const ProfileHandle srgb(linearSrgbProfile());
    cmsHTRANSFORM transform = nullptr;
    if (monitor && srgb) {
        // Floating-point formats keep LittleCMS in its unbounded mode: no clipping on the way.
        transform = cmsCreateTransform(monitor.get(), TYPE_RGB_DBL, srgb.get(), TYPE_RGB_DBL,
            INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    }
    if (!transform)
        return core::problem(ProfileProblem::Unusable);
    return std::unique_ptr<SrgbTransform>(new SrgbTransform(transform));
}

SrgbTransform::SrgbTransform(void* transform)
    : transform_(transform)
{ }

SrgbTransform::~SrgbTransform()
{
    cmsDeleteTransform(transform_);
}

SrgbColor SrgbTransform::convert(std::int32_t color) const
{
    if (color == lastIn_)
        return lastOut_;
    const double in[3] = { channel(color, 0), channel(color, 8), channel(color, 16) };
    double out[3] = {};
    cmsDoTransform(transform_, in, out, 1);
    lastIn_ = color;
    lastOut_ = { encode(out[0]), encode(out[1]), encode(out[2]) };
    return lastOut_;
}

} // namespace colormanage
