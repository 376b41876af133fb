/*
 * Table-driven checks of readDisplayProfile, each case making its bytes and expecting acceptance
 * or one problem. Most cases spoil a fresh profile that LittleCMS writes, at a known offset:
 * declared size at 0, device class at 12, colour space at 16, signature at 36, tag count at 128,
 * first tag entry at 132. A separate test covers the size limit.
 */
#include "IccProfile.h"
#include "ProfileBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace colormanage {
namespace {

using namespace colormanage::testing;

struct Case
{
    const char* name;
    std::function<std::string()> bytes;
    // nullopt means readDisplayProfile must return a header.
    std::optional<ProfileProblem> expected; // none: taken
};

// Spoils a copy of the sRGB profile.
std::function<std::string()> spoiled(std::function<void(std::string&)> change)
{
    // The change is captured by value and applied to a new profile at every call, so no case sees
    // another's bytes.
    return [change] {
        std::string bytes = srgbProfile();
        change(bytes);
        return bytes;
    };
}

// Offset of the first entry of the tag table.
constexpr std::size_t kFirstTag = 132;

const Case kCases[] = {
    { "srgb", srgbProfile, std::nullopt },
    { "adobe_rgb", adobeRgbProfile, std::nullopt },
    { "padding_after_the_profile", spoiled([](std::string& b) { b.append(1000, '\0'); }),
        std::nullopt },
    { "empty", [] { return std::string(); }, ProfileProblem::Empty },
    { "header_only", spoiled([](std::string& b) { b.resize(128); }), ProfileProblem::Truncated },
    { "cut_short", spoiled([](std::string& b) { b.resize(b.size() - 1); }),
        ProfileProblem::Truncated },
    { "declared_size_below_header", spoiled([](std::string& b) { putBigEndian32(b, 0, 100); }),
        ProfileProblem::Truncated },
    { "no_signature", spoiled([](std::string& b) { putSignature(b, 36, "PNG "); }),
        ProfileProblem::NotIcc },
    { "a_picture", [] { return std::string("\x89PNG\r\n\x1a\n") + std::string(400, 'x'); },
        ProfileProblem::NotIcc },
    { "printer", spoiled([](std::string& b) { putSignature(b, 12, "prtr"); }),
        ProfileProblem::NotDisplay },
    { "device_link", spoiled([](std::string& b) { putSignature(b, 12, "link"); }),
        ProfileProblem::NotDisplay },
    { "grey_monitor", grayProfile, ProfileProblem::NotRgb },
    { "cmyk_monitor", spoiled([](std::string& b) { putSignature(b, 16, "CMYK"); }),
        ProfileProblem::NotRgb },
    { "no_tags", spoiled([](std::string& b) { putBigEndian32(b, 128, 0); }),
        ProfileProblem::BadTagTable },
    { "tag_count_past_the_end", spoiled([](std::string& b) { putBigEndian32(b, 128, 0xFFFFFFFF); }),
        ProfileProblem::BadTagTable },
    { "tag_past_the_end",
        spoiled([](std::string& b) { putBigEndian32(b, kFirstTag + 4, 0xFFFFFFF0); }),
        ProfileProblem::BadTagTable },
    { "tag_inside_the_table", spoiled([](std::string& b) { putBigEndian32(b, kFirstTag + 4, 0); }),
        ProfileProblem::BadTagTable },
    { "no_colorants", spoiled([](std::string& b) {
         // Reads only the low byte of the big-endian count at 128..131, enough for counts below
         // 256.
         const std::uint32_t count = static_cast<std::uint8_t>(b[131]);
         for (std::uint32_t i = 0; i < count; ++i) {
             // With rXYZ renamed, only five of the six shaper bits get set; the expected
             // BadTagTable also needs the profile to carry no A2B0 tag.
             if (b.compare(kFirstTag + 12 * i, 4, "rXYZ") == 0)
                 putSignature(b, kFirstTag + 12 * i, "zzzz");
         }
     }),
        ProfileProblem::BadTagTable },
};

class ReadDisplayProfile : public ::testing::TestWithParam<Case>
{
};

TEST_P(ReadDisplayProfile, TakesOnlyWellFormedDisplayRgbProfiles)
{
    const Case& c = GetParam();
    const std::string bytes = c.bytes();
    const auto header = readDisplayProfile(bytes);
    // Both sides are optional problem kinds, so an accepted profile matches only a case expecting
    // nullopt.
    EXPECT_EQ(header ? std::nullopt : std::optional(header.problem().kind), c.expected);
}

// Each case's name becomes its test name, so names must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReadDisplayProfile, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(ReadDisplayProfile, RefusesMoreThanTheLimitBeforeReadingIt)
{
    std::string bytes = srgbProfile();
    // The resize pads with NUL bytes; the limit is checked right after emptiness, so the contents
    // past the profile do not matter.
    bytes.resize(kMaxProfileBytes + 1);
    const auto header = readDisplayProfile(bytes);
    ASSERT_FALSE(header);
    EXPECT_EQ(header.problem().kind, ProfileProblem::TooLarge);
}

} // namespace
} // namespace colormanage
