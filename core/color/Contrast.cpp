#include "Contrast.h"

#include "modColor.h"

#include <array>
#include <charconv>
#include <cmath>

namespace modColor {

namespace {

// sRGB channel 0..255 to linear light. WCAG 2.x writes the threshold as 0.03928, the sRGB
// standard as 0.04045; no 8-bit value lies between them, so both give the same table.
const std::array<double, 256>& linearChannels()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t {};
        for (int c = 0; c < 256; ++c) {
            const double s = c / 255.0;
            t[c] = s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

} // namespace

double RelativeLuminance(std::int32_t value)
{
    const auto& linear = linearChannels();
    return 0.2126 * linear[Red(value)] + 0.7152 * linear[Green(value)]
        + 0.0722 * linear[Blue(value)];
}

double ContrastRatio(std::int32_t first, std::int32_t second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05);
}

ContrastVerdicts VerdictsFor(double ratio)
{
    return { ratio >= 3.0, ratio >= 4.5, ratio >= 7.0 };
}

std::string RatioText(double ratio)
{
    // to_chars, not printf: the program runs under the user's locale, which may write "4,48".
    std::array<char, 32> text {};
    const auto written
        = std::to_chars(text.data(), text.data() + text.size(), ratio, std::chars_format::fixed, 2);
    return std::string(text.data(), written.ptr) + ":1";
}

std::string ContrastReport(double ratio)
{
    const ContrastVerdicts verdicts = VerdictsFor(ratio);
    const auto word = [](bool pass) { return pass ? "pass" : "fail"; };
    return RatioText(ratio) + "  AA large text: " + word(verdicts.aaLargeText)
        + "  AA: " + word(verdicts.aa) + "  AAA: " + word(verdicts.aaa);
}

} // namespace modColor
