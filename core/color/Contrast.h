#pragma once
// Contrast between two colours as web accessibility guidelines (WCAG 2.x) measure it: the ratio
// of the lighter colour's relative luminance to the darker one's, each plus 0.05, from 1 to 21.

#include <cstdint>
#include <string>

namespace modColor {

// Relative luminance 0..1 of a colour value's low three bytes, as sRGB.
double RelativeLuminance(std::int32_t value);

// 1.0 (no contrast) .. 21.0 (black and white); the same whichever colour comes first.
double ContrastRatio(std::int32_t first, std::int32_t second);

// The guidelines' thresholds, compared with the unrounded ratio: a ratio shown as "4.50:1" may
// still fail AA.
struct ContrastVerdicts
{
    bool aaLargeText; // >= 3
    bool aa; // >= 4.5
    bool aaa; // >= 7
};
ContrastVerdicts VerdictsFor(double ratio);

std::string RatioText(double ratio); // "4.48:1": two decimals
// "4.48:1  AA large text: pass  AA: fail  AAA: fail"
std::string ContrastReport(double ratio);

} // namespace modColor
