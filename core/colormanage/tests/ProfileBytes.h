#pragma once
// Profiles for the tests, written by LittleCMS into memory, and the byte surgery that spoils them.

#include "IccProfile.h"

#include <lcms2.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace colormanage {

inline void PrintTo(ProfileProblem problem, std::ostream* os)
{
    static const char* const names[] = { "NotFound", "Empty", "TooLarge", "Truncated", "NotIcc",
        "NotDisplay", "NotRgb", "BadTagTable", "Unusable" };
    *os << names[static_cast<int>(problem)];
}

} // namespace colormanage

namespace colormanage::testing {

inline std::string saveProfile(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    std::string bytes;
    if (profile && cmsSaveProfileToMem(profile, nullptr, &size)) {
        bytes.resize(size);
        cmsSaveProfileToMem(profile, bytes.data(), &size);
    }
    if (profile)
        cmsCloseProfile(profile);
    return bytes;
}

inline std::string srgbProfile()
{
    return saveProfile(cmsCreate_sRGBProfile());
}

// A monitor of the given primaries and white (xy chromaticities) with one pure gamma curve.
inline std::string gammaProfile(cmsCIExyY white, cmsCIExyYTRIPLE primaries, double gamma)
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* curves[3] = { curve, curve, curve };
    std::string bytes = saveProfile(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(curve);
    return bytes;
}

// Adobe RGB (1998) from its published figures: D65 white, its primaries, gamma 563/256.
inline std::string adobeRgbProfile()
{
    return gammaProfile({ 0.3127, 0.3290, 1.0 },
        { { 0.64, 0.33, 1.0 }, { 0.21, 0.71, 1.0 }, { 0.15, 0.06, 1.0 } }, 563.0 / 256.0);
}

inline std::string grayProfile()
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    std::string bytes = saveProfile(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    cmsFreeToneCurve(curve);
    return bytes;
}

inline void putBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i) & 0xFF);
}

inline void putSignature(std::string& bytes, std::size_t at, const char (&s)[5])
{
    bytes.replace(at, 4, s, 4);
}

} // namespace colormanage::testing
