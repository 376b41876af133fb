#include "Resources.h"

#include <QBitmap>
#include <QPixmap>
#include <gtest/gtest.h>

#include <array>

namespace {

std::int32_t value(int red, int green, int blue)
{
    return red + green * 256 + blue * 65536;
}

// The hue ramp as segments: where each one starts and which way each channel runs over it.
struct Segment
{
    int red, green, blue; // at l = 0
    int dRed, dGreen, dBlue; // +1 rises with l, -1 falls, 0 stays
};
constexpr std::array<Segment, 6> kRamp { {
    { 255, 0, 0, 0, +1, 0 }, // red -> yellow
    { 255, 255, 0, -1, 0, 0 }, // yellow -> green
    { 0, 255, 0, 0, 0, +1 }, // green -> cyan
    { 0, 255, 255, 0, -1, 0 }, // cyan -> blue
    { 0, 0, 255, +1, 0, 0 }, // blue -> magenta
    { 255, 0, 255, 0, 0, -1 }, // magenta -> red
} };

std::int32_t expectedRow(int k)
{
    if (k == 213)
        return value(255, 0, 253); // the row that departs from the ramp
    const int p = 6 * k;
    if (p == 6 * 255)
        return value(255, 0, 0);
    const Segment& s = kRamp[static_cast<std::size_t>(p / 255)];
    const int l = p % 255;
    return value(s.red + s.dRed * l, s.green + s.dGreen * l, s.blue + s.dBlue * l);
}

std::int32_t pixelValue(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return value(c.red(), c.green(), c.blue());
}

} // namespace

TEST(HueStripTest, EveryRowFollowsTheRamp)
{
    for (int k = 0; k <= 255; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(resources::HueStripColor(k), expectedRow(k));
    }
    EXPECT_EQ(resources::HueStripColor(-1), -1);
    EXPECT_EQ(resources::HueStripColor(256), -1);
}

TEST(HueStripTest, LandmarkRows)
{
    const QImage strip = resources::hueStrip();
    ASSERT_EQ(strip.size(), QSize(19, 256));
    EXPECT_EQ(strip.format(), QImage::Format_RGB888);
    const struct
    {
        int fromTop;
        std::int32_t colour;
    } rows[] = {
        { 0, 0x0000FF }, // red
        { 255, 0x0000FF }, // red again at the bottom
        { 85, 0xFF0000 }, // pure blue
        { 170, 0x00FF00 }, // pure green
        { 255 - 213, 0xFD00FF }, // #FF00FD
        { 255 - 212, value(252, 0, 255) }, // its neighbours stay on the ramp
        { 255 - 214, value(255, 0, 246) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fromTop);
        EXPECT_EQ(resources::HueStripColor(255 - row.fromTop), row.colour);
        EXPECT_EQ(pixelValue(strip, 0, row.fromTop), row.colour);
    }
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x)
            ASSERT_EQ(pixelValue(strip, x, y), expectedRow(255 - y)) << x << ", " << y;
    }
}

TEST(PointerTest, HandIsAMonochromePointerWithItsHotSpotOnTheFingerTip)
{
    const QCursor hand = resources::handCursor();
    EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(hand.hotSpot(), QPoint(12, 4));
    const QImage bits = hand.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = hand.mask().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bits.size(), QSize(32, 32));
    ASSERT_EQ(mask.size(), QSize(32, 32));
    // In a QBitmap a set bit reads black: a drawn pixel in the mask, a black one in the bitmap.
    const auto set
        = [](const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); };
    EXPECT_TRUE(set(mask, 12, 4));
    EXPECT_TRUE(set(bits, 12, 4)); // black outline at the tip
    EXPECT_FALSE(set(mask, 12, 3)); // nothing above it
    EXPECT_TRUE(set(mask, 12, 6));
    EXPECT_FALSE(set(bits, 12, 6)); // white inside the finger
    EXPECT_FALSE(set(mask, 0, 0));
    EXPECT_FALSE(set(mask, 31, 31));
}

TEST(PointerTest, CrosshairIsABlackCircleCrossedByYellowLines)
{
    const QImage image = resources::crosshairImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(image.pixel(16, 16), yellow);
    int blacks = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = image.pixel(x, y);
            ASSERT_TRUE(qAlpha(p) == 0 || p == yellow || p == black) << x << ", " << y;
            blacks += p == black;
            // Symmetric around the hot spot, so the pointer marks the pixel under it.
            if (x > 0 && y > 0) {
                ASSERT_EQ(p, image.pixel(32 - x, y));
                ASSERT_EQ(p, image.pixel(x, 32 - y));
            }
        }
    }
    EXPECT_GT(blacks, 20);
    for (const QPoint arm : { QPoint(16, 5), QPoint(16, 27), QPoint(5, 16), QPoint(27, 16) })
        EXPECT_EQ(image.pixel(arm), yellow);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);

    const QCursor cursor = resources::crosshairCursor();
    EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
}

TEST(WindowIconTest, HasA32PixelImage)
{
    const QIcon icon = resources::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(32, 32).toImage();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // round, on a transparent square
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
}
