#include "SrgbTransform.h"
#include "ColorSpace.h"
#include "IntoSrgb.h"
#include "ProfileBytes.h"
#include "TransformCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace colormanage {
namespace {

using namespace colormanage::testing;

std::unique_ptr<SrgbTransform> made(std::string_view profile)
{
    auto transform = SrgbTransform::create(profile);
    return transform ? std::move(transform).value() : nullptr;
}

template <typename T> std::optional<ProfileProblem> problemOf(const ProfileResult<T>& result)
{
    return result ? std::nullopt : std::optional(result.problem().kind);
}

std::int32_t rgb(int r, int g, int b)
{
    return r | g << 8 | b << 16;
}

// The largest difference of one 8-bit channel between two colour values.
int channelDistance(std::int32_t a, std::int32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs((a >> shift & 0xFF) - (b >> shift & 0xFF)));
    return worst;
}

bool insideSrgb(const SrgbColor& c)
{
    return notation::inSrgbGamut({ c.r, c.g, c.b }, 0.5 / 255);
}

std::int32_t roundToColorValue(const SrgbColor& c)
{
    return notation::colorValueOf({ c.r, c.g, c.b });
}

// Adobe RGB (1998) into sRGB by the published figures alone: Adobe RGB (1998)'s published
// RGB-to-XYZ matrix and gamma 563/256, and IEC 61966-2-1's XYZ-to-sRGB matrix and curve. Both
// whites are D65, so relative colorimetric leaves XYZ as it is.
SrgbColor adobeToSrgbPublished(std::int32_t color)
{
    static const double toXyz[3][3] = { { 0.57667, 0.18556, 0.18823 },
        { 0.29734, 0.62736, 0.07529 }, { 0.02703, 0.07069, 0.99134 } };
    static const double toSrgb[3][3] = { { 3.2406, -1.5372, -0.4986 }, { -0.9689, 1.8758, 0.0415 },
        { 0.0557, -0.2040, 1.0570 } };
    double linear[3];
    for (int k = 0; k < 3; ++k)
        linear[k] = std::pow((color >> (8 * k) & 0xFF) / 255.0, 563.0 / 256.0);
    double xyz[3] = {};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            xyz[i] += toXyz[i][k] * linear[k];
    double out[3] = {};
    for (int i = 0; i < 3; ++i) {
        double c = 0;
        for (int k = 0; k < 3; ++k)
            c += toSrgb[i][k] * xyz[k];
        out[i] = std::abs(c) <= 0.0031308
            ? 12.92 * c
            : std::copysign(1.055 * std::pow(std::abs(c), 1 / 2.4) - 0.055, c);
    }
    return { out[0], out[1], out[2] };
}

// An sRGB monitor shows each colour as it is: a transform the wrong way round, or one that clips
// or rounds twice, shows here.
TEST(SrgbTransform, SrgbProfileGivesEveryColourUnchanged)
{
    const auto transform = made(srgbProfile());
    ASSERT_TRUE(transform);
    for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; b += 5) {
                const SrgbColor c = transform->convert(rgb(r, g, b));
                ASSERT_TRUE(insideSrgb(c)) << r << "," << g << "," << b;
                ASSERT_EQ(roundToColorValue(c), rgb(r, g, b)) << r << "," << g << "," << b;
            }
        }
    }
}

TEST(SrgbTransform, AdobeRgbAgreesWithThePublishedMatrices)
{
    const auto transform = made(adobeRgbProfile());
    ASSERT_TRUE(transform);
    int compared = 0;
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const SrgbColor expected = adobeToSrgbPublished(rgb(r, g, b));
                const SrgbColor got = transform->convert(rgb(r, g, b));
                // Unclipped on both sides, so colours outside sRGB are compared too.
                for (const auto& [e, c] : { std::pair { expected.r, got.r },
                         std::pair { expected.g, got.g }, std::pair { expected.b, got.b } })
                    ASSERT_NEAR(c, e, 1.0 / 255) << r << "," << g << "," << b;
                if (insideSrgb(expected)) {
                    ASSERT_LE(
                        channelDistance(roundToColorValue(got), roundToColorValue(expected)), 1);
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

TEST(SrgbTransform, ColourOutsideSrgbIsNeitherClippedNorSilent)
{
    const auto transform = made(adobeRgbProfile());
    ASSERT_TRUE(transform);
    // Adobe RGB's green lies far outside sRGB: its red goes below 0.
    const SrgbColor green = transform->convert(rgb(0, 255, 0));
    EXPECT_LT(green.r, -0.3);
    EXPECT_FALSE(insideSrgb(green));
    const SrgbValue value = intoSrgb(green);
    EXPECT_TRUE(value.mapped);
    // Brought in by chroma, not by clipping each channel.
    EXPECT_NE(value.color, roundToColorValue(green));
    // A grey lies inside whatever the primaries.
    EXPECT_FALSE(intoSrgb(transform->convert(rgb(128, 128, 128))).mapped);
}

TEST(SrgbTransform, RefusesWhatItCannotUse)
{
    EXPECT_EQ(problemOf(SrgbTransform::create(grayProfile())), ProfileProblem::NotRgb);

    // Well formed outside, but the red curve is of no known type.
    std::string bytes = srgbProfile();
    const std::uint32_t count = static_cast<std::uint8_t>(bytes[131]);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (bytes.compare(132 + 12 * i, 4, "rTRC") == 0) {
            const std::size_t at = static_cast<std::uint8_t>(bytes[132 + 12 * i + 6]) << 8
                | static_cast<std::uint8_t>(bytes[132 + 12 * i + 7]);
            putSignature(bytes, at, "junk");
        }
    }
    EXPECT_EQ(problemOf(SrgbTransform::create(bytes)), ProfileProblem::Unusable);
}

TEST(TransformCache, BuildsEachProfileOnce)
{
    TransformCache cache;
    const std::string srgb = srgbProfile();
    const std::string adobe = adobeRgbProfile();
    const auto first = cache.transformFor(srgb);
    ASSERT_TRUE(first);
    EXPECT_NE(*cache.transformFor(adobe), *first);
    EXPECT_EQ(*cache.transformFor(srgb), *first);

    // A refusal is kept as well, and given again whole.
    EXPECT_EQ(problemOf(cache.transformFor(grayProfile())), ProfileProblem::NotRgb);
    EXPECT_EQ(problemOf(cache.transformFor(grayProfile())), ProfileProblem::NotRgb);
}

} // namespace
} // namespace colormanage
