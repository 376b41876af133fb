// The gradient square for any colour value and any depth step, checked pixel by pixel against
// its shading written out directly (the fill steps it row by row instead). A value outside
// 0..0xFFFFFF must be refused with ColorOverflow.
//
// Input: the colour value (4 bytes) and the depth step (2 bytes), little-endian; a shorter input
// is padded with zeros, bytes past these six are ignored.

#include "GradientSquare.h"
#include "modColor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Channel byte of the pixel at column x, file row r (0 = bottom) for channel value c.
std::uint8_t ExpectedChannel(std::uint32_t x, std::uint32_t r, std::uint32_t c, std::int16_t step)
{
    const std::uint32_t shade = (x * r * c + 65025 / 2) / 65025; // nearest; never a half
    return modColor::ReduceChannel(static_cast<std::int32_t>(shade + 255 - x), step);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t bytes[6] = {};
    if (size > 0) // data may be null for an empty input
        std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    std::int32_t color = 0;
    std::int16_t step = 0;
    std::memcpy(&color, bytes, sizeof color);
    std::memcpy(&step, bytes + sizeof color, sizeof step);

    std::vector<std::uint8_t> buffer(7, 0xAB); // a stale buffer must not leak into the square
    const bool isColor = modColor::IsColorValue(color);
    try {
        gradient::FillGradientSquare(color, step, buffer);
    } catch (const modColor::ColorOverflow&) {
        Require(!isColor);
        return 0;
    }
    Require(isColor);
    Require(buffer.size() == gradient::kSquareFileSize);
    for (std::size_t i = 0; i < gradient::kHeaderSize; ++i)
        Require(buffer[i] == 0);

    const std::uint32_t bgr[3] = { static_cast<std::uint32_t>(modColor::Blue(color)),
        static_cast<std::uint32_t>(modColor::Green(color)),
        static_cast<std::uint32_t>(modColor::Red(color)) };
    const std::uint8_t* pixel = buffer.data() + gradient::kHeaderSize;
    for (std::uint32_t r = 0; r < gradient::kSquareSize; ++r) {
        for (std::uint32_t x = 0; x < gradient::kSquareSize; ++x) {
            for (const std::uint32_t c : bgr)
                Require(*pixel++ == ExpectedChannel(x, r, c, step));
        }
    }
    return 0;
}
