#pragma once
// Colour values, depth reduction and the byte lists they are split into.
//
// A colour value is a signed 32-bit integer laid out as 0x00BBGGRR (red in the low byte).
// Negative values mean "no colour" (-1 is what a pixel read outside a picture gives) or a system
// colour; values above 0xFFFFFF carry bits past blue and are no colour either.

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace modColor {

// A byte list indexed from 1: element k of the list is bytes[k - 1]. Its upper bound is size().
using ByteList = std::vector<std::uint8_t>;

// Raised when a value does not fit the bytes it is split into, or a text code sums past 32 bits.
struct ColorOverflow : std::overflow_error
{
    using std::overflow_error::overflow_error;
};

// Writes bytes(1..n) with the little-endian bytes of value. With resize the list becomes exactly
// n long; without it the list must already hold n bytes and the bytes past n are left alone.
// Throws ColorOverflow unless 0 <= value < 256^n, std::invalid_argument for n outside 1..4
// or a list too short.
void SplitBytes(std::int32_t value, unsigned n, ByteList& bytes, bool resize);

// c (0..255) reduced to the depth step iColorStep, the size of one channel step at the chosen
// depth: 1 (24-bit), 8 (16-bit) or 51 (web-safe). Allocates nothing.
std::uint8_t ReduceChannel(std::int32_t c, std::int16_t iColorStep);

// Each channel through ReduceChannel; the top byte of value is dropped.
std::int32_t ReduceColor(std::int32_t value, std::int16_t iColorStep);

// (255 - red, 255 - green, 255 - blue). Throws ColorOverflow for a value outside 0..0xFFFFFF.
std::int32_t InvertColor(std::int32_t value);

constexpr std::int32_t RGB(int red, int green, int blue)
{
    return red + green * 256 + blue * 65536;
}
constexpr int Red(std::int32_t value)
{
    return value & 0xFF;
}
constexpr int Green(std::int32_t value)
{
    return (value & 0xFF00) / 0x100;
}
constexpr int Blue(std::int32_t value)
{
    return (value & 0xFF0000) / 0x10000;
}

constexpr std::int32_t kMaxColor = 0xFFFFFF; // white

// Whether value is a plain colour, 0..0xFFFFFF: what every display and drawing can show.
constexpr bool IsColorValue(std::int32_t value)
{
    return value >= 0 && value <= kMaxColor;
}

// Qt's QRgb, 0xAARRGGBB as a plain 32-bit integer (blue lowest, the reverse of a colour value),
// opaque; the top byte of value is dropped.
constexpr std::uint32_t ToQRgb(std::int32_t value)
{
    return 0xFF000000u | static_cast<std::uint32_t>(Red(value)) << 16
        | static_cast<std::uint32_t>(Green(value)) << 8 | static_cast<std::uint32_t>(Blue(value));
}

// The colour value of a QRgb; its alpha is ignored.
constexpr std::int32_t FromQRgb(std::uint32_t rgb)
{
    return RGB(static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
        static_cast<int>(rgb & 0xFFu));
}

} // namespace modColor
