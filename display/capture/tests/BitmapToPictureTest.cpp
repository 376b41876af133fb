// Server pixel buffers into pictures: every layout an X server may hand over for a TrueColor
// screen, and the ones that must fall back to Qt.

#include "BitmapToPicture.h"

#include <QSysInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kWidth = 3;
constexpr int kHeight = 2;

QRgb colourAt(int x, int y)
{
    return qRgb(10 + 80 * x, 200 - 90 * y, 7 + 31 * x + 50 * y);
}

struct Layout
{
    const char* name;
    int depth;
    int bitsPerPixel;
    bool msbFirst;
    std::uint32_t redMask, greenMask, blueMask;
    bool trueColor;
    bool expectImage;
};

// Writes the server's bytes for one pixel.
void encode(const Layout& l, QRgb c, unsigned char* p)
{
    const unsigned char r = static_cast<unsigned char>(qRed(c));
    const unsigned char g = static_cast<unsigned char>(qGreen(c));
    const unsigned char b = static_cast<unsigned char>(qBlue(c));
    const bool bgr = l.redMask == 0xFF; // red in the low byte
    const unsigned char lo = bgr ? r : b;
    const unsigned char hi = bgr ? b : r;
    if (l.bitsPerPixel == 32) {
        // The pad byte is left at 0x5A: it must not leak into the colours.
        const unsigned char lsb[4] = { lo, g, hi, 0x5A };
        for (int i = 0; i < 4; ++i)
            p[i] = l.msbFirst ? lsb[3 - i] : lsb[i];
    } else if (l.bitsPerPixel == 24) {
        const unsigned char lsb[3] = { lo, g, hi };
        for (int i = 0; i < 3; ++i)
            p[i] = l.msbFirst ? lsb[2 - i] : lsb[i];
    } else {
        std::memset(p, 0, static_cast<std::size_t>(l.bitsPerPixel / 8));
    }
}

int releases = 0;
void countingFree(void* p)
{
    ++releases;
    std::free(p);
}

// Each layout with its buffer handed over (GetImage replies) and lent (the shared segment).
class BitmapToPictureTest : public ::testing::TestWithParam<std::tuple<Layout, bool>>
{
};

TEST_P(BitmapToPictureTest, GivesTheServerPixels)
{
    const Layout& l = std::get<0>(GetParam());
    const bool handedOver = std::get<1>(GetParam());
    // Rows padded beyond their pixels, as scanline padding leaves them (servers pad to 32 bits).
    const int bytesPerLine = kWidth * l.bitsPerPixel / 8 + 8;
    auto* data = static_cast<unsigned char*>(std::calloc(1, bytesPerLine * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            encode(l, colourAt(x, y), data + y * bytesPerLine + x * l.bitsPerPixel / 8);

    capture::Bitmap bitmap;
    bitmap.data = data;
    bitmap.width = kWidth;
    bitmap.height = kHeight;
    bitmap.bytesPerLine = bytesPerLine;
    bitmap.depth = l.depth;
    bitmap.bitsPerPixel = l.bitsPerPixel;
    bitmap.msbFirst = l.msbFirst;
    bitmap.redMask = l.redMask;
    bitmap.greenMask = l.greenMask;
    bitmap.blueMask = l.blueMask;
    bitmap.trueColor = l.trueColor;
    if (handedOver) {
        bitmap.release = countingFree;
        bitmap.releaseInfo = data;
    }
    const std::vector<unsigned char> lent(data, data + bytesPerLine * kHeight);

    releases = 0;
    {
        const QImage image = capture::BitmapToPicture(bitmap);
        if (!l.expectImage) {
            EXPECT_TRUE(image.isNull());
            EXPECT_EQ(releases, handedOver ? 1 : 0) << "a buffer handed over is freed at once";
            if (!handedOver)
                std::free(data);
            return;
        }
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.size(), QSize(kWidth, kHeight));
        // Pixels that need no rewriting are taken as the server left them, pad byte and all
        // (Format_RGB32 leaves it undefined); every other one is written opaque.
        const bool asLeft = handedOver && l.bitsPerPixel == 32 && l.depth == 24
            && l.msbFirst == (QSysInfo::ByteOrder == QSysInfo::BigEndian);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                const QRgb raw = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
                EXPECT_EQ(image.pixel(x, y), colourAt(x, y));
                EXPECT_EQ(raw, (colourAt(x, y) & 0xFFFFFFu) | (asLeft ? 0x5A000000u : 0xFF000000u))
                    << std::hex << "raw 0x" << raw;
            }
        }
        if (handedOver && l.bitsPerPixel == 32) {
            EXPECT_EQ(image.constBits(), data) << "32-bit pixels handed over are not copied";
        }
        if (!handedOver) {
            EXPECT_NE(image.constBits(), data);
            EXPECT_TRUE(std::equal(lent.begin(), lent.end(), data)) << "a lent buffer is read only";
        }
    }
    EXPECT_EQ(releases, handedOver ? 1 : 0) << "a buffer handed over is freed exactly once";
    if (!handedOver)
        std::free(data);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BitmapToPictureTest,
    ::testing::Combine(
        ::testing::Values(
            Layout { "depth24lsb", 24, 32, false, 0xFF0000, 0xFF00, 0xFF, true, true },
            Layout { "depth24msb", 24, 32, true, 0xFF0000, 0xFF00, 0xFF, true, true },
            Layout { "depth32lsb", 32, 32, false, 0xFF0000, 0xFF00, 0xFF, true, true },
            Layout { "packed24lsb", 24, 24, false, 0xFF0000, 0xFF00, 0xFF, true, true },
            Layout { "packed24msb", 24, 24, true, 0xFF0000, 0xFF00, 0xFF, true, true },
            Layout { "blueInHighByte", 24, 32, false, 0xFF, 0xFF00, 0xFF0000, true, false },
            Layout { "depth16", 16, 16, false, 0xF800, 0x07E0, 0x1F, true, false },
            Layout { "pseudoColour", 24, 32, false, 0xFF0000, 0xFF00, 0xFF, false, false }),
        ::testing::Bool()),
    [](const auto& row) {
        return std::string(std::get<0>(row.param).name)
            + (std::get<1>(row.param) ? "HandedOver" : "Lent");
    });

TEST(BitmapToPicture, AnEmptyBitmapGivesNoPicture)
{
    EXPECT_TRUE(capture::BitmapToPicture(capture::Bitmap {}).isNull());
}

} // namespace
