// Every writer's text read back over the whole 24-bit cube. One pass per notation; a build that is
// unoptimised or sanitised (COLVANE_STRIDED_SWEEP) walks the cube with a prime stride instead, so
// that it still touches every channel value in a few seconds.

#include "ColorTables.h"
#include "CssColor.h"
#include "Notation.h"
#include "ReadColor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using notation::Notation;

#ifdef COLVANE_STRIDED_SWEEP
constexpr std::int32_t kStride = 251;
#else
constexpr std::int32_t kStride = 1;
#endif

// "-0", "-0.0…", a fraction ending in 0 or a bare point: what a writer must never print.
std::string badNumberIn(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '0') {
            std::size_t k = i + 2;
            if (k < text.size() && text[k] == '.')
                ++k;
            while (k < text.size() && text[k] == '0')
                ++k;
            if (k >= text.size() || !(text[k] >= '1' && text[k] <= '9'))
                return "negative zero";
        }
        if (text[i] == '.') {
            std::size_t k = i + 1;
            while (k < text.size() && text[k] >= '0' && text[k] <= '9')
                ++k;
            if (k == i + 1 || text[k - 1] == '0')
                return "trailing zero or bare point";
        }
    }
    return {};
}

class RoundTrip : public testing::TestWithParam<Notation>
{
};

TEST_P(RoundTrip, EveryColourReadsBackToItself)
{
    const Notation n = GetParam();
    long failures = 0;
    for (std::int32_t value = 0; value <= 0xFFFFFF && failures < 5; value += kStride) {
        const std::string text = notation::write(n, value);
        const notation::ColorReading reading = notation::readColor(text);
        const std::string bad = badNumberIn(text);
        // A CSS notation's text is CSS: a function went through the web's syntax above already,
        // only a hex code came through the code boxes' reader.
        const bool valid = !notation::isCss(n) || text.find('(') != std::string::npos
            || notation::readCss(text).color;
        if (reading.value != value || reading.mapped || reading.alphaDropped || !bad.empty()
            || !valid) {
            ADD_FAILURE() << text << " of " << std::hex << value << " read back as "
                          << reading.value.value_or(-1) << " " << reading.problem << bad
                          << (valid ? "" : " (not CSS)");
            ++failures;
        }
    }
}

// Only the name list's 140 colours have a name; each reads back to its colour.
TEST(RoundTripName, EveryNameReadsBack)
{
    for (std::size_t i = 1; i < modColor::aNamedColors.size(); ++i) {
        const std::int32_t value = modColor::aNamedColors[i].value;
        const std::string name = notation::write(Notation::Name, value);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(notation::readColor(name).value, value) << name;
    }
}

std::vector<Notation> notationsWithText()
{
    std::vector<Notation> all;
    for (const Notation n : notation::kAllNotations)
        if (n != Notation::Name)
            all.push_back(n);
    return all;
}

// The notation's name as a test name: gtest takes no '-'.
std::string testName(Notation n)
{
    std::string name(notation::nameOf(n));
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Notations, RoundTrip, testing::ValuesIn(notationsWithText()),
    [](const testing::TestParamInfo<Notation>& param) { return testName(param.param); });

#ifdef COLVANE_CTEST_NOTATIONS
// ctest runs one sweep per notation from its own list; a notation missing there would never be
// swept.
TEST(RoundTripList, CtestSweepsEveryNotation)
{
    std::string names;
    for (const notation::NotationRow& row : notation::kNotations) {
        if (!names.empty())
            names += ',';
        names += testName(row.notation);
    }
    EXPECT_EQ(names, COLVANE_CTEST_NOTATIONS);
}
#endif

} // namespace
