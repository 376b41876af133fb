/*
 * Checks FillGradientSquare in several ways: single pixels at corners and in the middle, black
 * giving one grey ramp in every row, web depth giving only multiples of 51, and a byte-for-byte
 * comparison with a slow reference. The reference shades each pixel in double precision and
 * appends it with AppendBytes. Further tests check that the buffer is resized and its header
 * zeroed whatever its earlier size, and that values outside 0..0xFFFFFF throw. When ImageMagick's
 * convert is present, a file written by SaveBitmap is decoded and compared with the shading
 * computed directly.
 */
#include "GradientSquare.h"
#include "modBMP.h"
#include "modColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using gradient::kSquareFileSize;
using modColor::RGB;

// A pixel as red, green and blue; operator== and PrintTo let gtest compare and print it.
struct Rgb
{
    int red;
    int green;
    int blue;
    bool operator==(const Rgb& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

void PrintTo(const Rgb& rgb, std::ostream* out)
{
    *out << '(' << rgb.red << ", " << rgb.green << ", " << rgb.blue << ')';
}

// x from the left, y from the top of the square as shown; the file stores rows bottom-up, BGR.
Rgb PixelAt(const Bytes& buffer, int x, int y)
{
    // y counts from the top but rows are stored bottom-up, so the file row is 255 - y. For
    // example, (0, 0) lies at 54 + 255 * 256 * 3 = 195894.
    const std::size_t offset
        = 54 + (static_cast<std::size_t>(255 - y) * 256 + static_cast<std::size_t>(x)) * 3;
    // Bytes run blue, green, red, so red is at offset + 2.
    return { buffer.at(offset + 2), buffer.at(offset + 1), buffer.at(offset) };
}

// The square computed the long way: floating-point shading, one AppendBytes per pixel. Double
// precision: in single precision a few dozen shades land on the wrong side of a half.
Bytes ReferenceSquare(std::int32_t lMaxColor, std::int16_t iColorStep)
{
    Bytes buffer(kSquareFileSize, 0);
    modColor::ByteList colorBytes(3);
    modColor::SplitBytes(lMaxColor, 3, colorBytes, false);
    // colorBytes[0..2] come out as red, green, blue, the same way FillGradientSquare reads them.
    const double red = colorBytes[0], green = colorBytes[1], blue = colorBytes[2];
    const auto nearest = [](double value) { return static_cast<std::int32_t>(std::lround(value)); };
    std::int32_t position = 54;
    for (int r = 0; r < 256; ++r) {
        const double k = r / 65025.0;
        // n runs from 255 down to 0, so pixels are appended left to right with x = 255 - n. d *
        // channel + n is x * r * C / 65025 + 255 - x, the formula FillGradientSquare computes in
        // integers.
        for (int n = 255; n >= 0; --n) {
            const double d = (255 - n) * k;
            // colorBytes is reused in blue, green, red order, the byte order of the file.
            colorBytes[0] = modColor::ReduceChannel(nearest(d * blue + n), iColorStep);
            colorBytes[1] = modColor::ReduceChannel(nearest(d * green + n), iColorStep);
            colorBytes[2] = modColor::ReduceChannel(nearest(d * red + n), iColorStep);
            // Each call advances position by three, so after 256 rows it reaches 54 + 196608 =
            // 196662, the end of the buffer.
            modBMP::AppendBytes(buffer, colorBytes, position);
        }
    }
    return buffer;
}

// "" when equal, else where the first difference is.
std::string FirstDifference(const Bytes& actual, const Bytes& expected)
{
    // Sizes are compared first because std::mismatch with three iterators would read past the end
    // of a shorter expected buffer.
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.size()) + " instead of "
            + std::to_string(expected.size());
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin());
    if (a == actual.end())
        return "";
    const auto offset = static_cast<std::size_t>(a - actual.begin());
    return "byte " + std::to_string(offset) + " is " + std::to_string(*a) + " instead of "
        + std::to_string(*e);
}

class GradientSquare : public ::testing::Test
{
protected:
    Bytes square;
};

TEST_F(GradientSquare, EdgeCasesOfTheShading)
{
    struct Case
    {
        const char* name;
        std::int32_t color;
        std::int16_t step;
        int x;
        int y;
        Rgb expected;
    };
    const std::int32_t red = RGB(255, 0, 0);
    const std::int32_t brown = RGB(153, 102, 51);
    // Worked example for "red middle": x = 128 and y = 127 give r = 128. Red is then 128 * 128 *
    // 255 / 65025 + 127 = 64.25 + 127, which rounds to 191; green and blue are 127.
    const Case cases[] = {
        { "red top-left", red, 1, 0, 0, { 255, 255, 255 } },
        { "red bottom-left", red, 1, 0, 255, { 255, 255, 255 } },
        { "red top-right", red, 1, 255, 0, { 255, 0, 0 } },
        { "red bottom-right", red, 1, 255, 255, { 0, 0, 0 } },
        { "red middle", red, 1, 128, 127, { 191, 127, 127 } },
        { "web red top-right", red, 51, 255, 0, { 255, 0, 0 } },
        { "web red middle", red, 51, 128, 127, { 153, 102, 102 } },
        { "brown top-right", brown, 1, 255, 0, { 153, 102, 51 } },
        { "brown middle", brown, 1, 128, 127, { 166, 153, 140 } },
        { "16-bit brown middle", brown, 8, 128, 127, { 160, 152, 136 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        gradient::FillGradientSquare(test.color, test.step, square);
        EXPECT_EQ(PixelAt(square, test.x, test.y), test.expected);
    }
}

TEST_F(GradientSquare, BlackGivesTheSameGreyRampInEveryRow)
{
    // For black every term x * r * 0 is zero, so each pixel is 255 - x in every row.
    gradient::FillGradientSquare(0, 1, square);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(PixelAt(square, x, y), (Rgb { 255 - x, 255 - x, 255 - x })) << x << ", " << y;
    }
}

TEST_F(GradientSquare, WebDepthYieldsOnlyWebLevels)
{
    gradient::FillGradientSquare(RGB(255, 0, 0), 51, square);
    for (std::size_t i = 54; i < square.size(); ++i)
        ASSERT_EQ(square[i] % 51, 0) << "byte " << i << " is " << int { square[i] };
}

TEST_F(GradientSquare, MatchesThePerPixelLoopForEveryChannelValue)
{
    // 86 colours with three different channels cover all 256 channel values.
    for (int j = 0; j < 86; ++j) {
        // j runs 0..85, so red takes 0, 3, ..., 255 while green and blue are clamped at 255.
        // Together the three channels hit every value 0..255.
        const std::int32_t color = RGB(3 * j, std::min(3 * j + 1, 255), std::min(3 * j + 2, 255));
        gradient::FillGradientSquare(color, 1, square);
        ASSERT_EQ(FirstDifference(square, ReferenceSquare(color, 1)), "")
            << "colour " << std::hex << color;
    }
    for (const std::int16_t step : { 8, 51, 100 }) { // 100: long, uneven plateaus
        // White, brown and a mixed colour at each reduced depth exercise the per-lane countdown
        // that replaces a table look-up on every row.
        for (const std::int32_t color : { 0xFFFFFF, RGB(153, 102, 51), RGB(7, 250, 128) }) {
            gradient::FillGradientSquare(color, step, square);
            ASSERT_EQ(FirstDifference(square, ReferenceSquare(color, step)), "")
                << "step " << step << ", colour " << std::hex << color;
        }
    }
}

TEST_F(GradientSquare, ResizesTheBufferAndClearsTheHeader)
{
    // The sizes are empty, shorter than the header, and longer than the file. All bytes are 0xEE,
    // so any header byte left over would show.
    for (const std::size_t size : { std::size_t { 0 }, std::size_t { 100 }, kSquareFileSize + 5 }) {
        square.assign(size, 0xEE);
        gradient::FillGradientSquare(RGB(1, 2, 3), 1, square);
        ASSERT_EQ(square.size(), kSquareFileSize);
        EXPECT_TRUE(std::all_of(
            square.begin(), square.begin() + 54, [](std::uint8_t b) { return b == 0; }));
    }
}

TEST_F(GradientSquare, RejectsValuesThatAreNoColour)
{
    EXPECT_THROW(gradient::FillGradientSquare(-1, 1, square), modColor::ColorOverflow);
    EXPECT_THROW(gradient::FillGradientSquare(0x1000000, 1, square), modColor::ColorOverflow);
}

// The written file as another program decodes it, against the shading computed here directly.
TEST_F(GradientSquare, WrittenFileDecodesToTheExpectedPixels)
{
    // A non-zero shell status means convert is not on the path, and the test is skipped.
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick's convert is not installed";

    // mkdtemp replaces the XXXXXX in place, so folder must be a writable string.
    std::string folder = ::testing::TempDir() + "colvane-square-XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/square.bmp";

    const std::int16_t step = 8;
    const int channels[3] = { 200, 90, 30 };
    gradient::FillGradientSquare(RGB(channels[0], channels[1], channels[2]), step, square);
    modBMP::SaveBitmap(256, 256, square, path);

    Bytes decoded;
    // convert writes raw 8-bit RGB rows from the top down, so decoded row y is the square's row y
    // counted from the top.
    if (FILE* pipe = ::popen(("convert '" + path + "' -depth 8 rgb:- 2>/dev/null").c_str(), "r")) {
        std::uint8_t chunk[65536];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
            decoded.insert(decoded.end(), chunk, chunk + got);
        EXPECT_EQ(::pclose(pipe), 0);
    }
    // The folder is removed before the size check, so a failing ASSERT does not leave it behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(decoded.size(), 256u * 256u * 3u);

    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            for (int c = 0; c < 3; ++c) {
                // With y from the top, r = 255 - y; this is the same shading formula, computed
                // here in double precision.
                const double shade = x * (255.0 - y) * channels[c] / 65025.0 + (255 - x);
                const int expected
                    = modColor::ReduceChannel(static_cast<std::int32_t>(std::lround(shade)), step);
                const std::size_t offset
                    = (static_cast<std::size_t>(y) * 256 + static_cast<std::size_t>(x)) * 3
                    + static_cast<std::size_t>(c);
                ASSERT_EQ(decoded[offset], expected)
                    << "x " << x << ", y " << y << ", channel " << c;
            }
        }
    }
}

} // namespace
