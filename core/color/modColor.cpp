#include "modColor.h"

#include <array>

namespace modColor {

void SplitBytes(std::int32_t value, unsigned n, ByteList& bytes, bool resize)
{
    if (n < 1 || n > 4)
        throw std::invalid_argument("SplitBytes: byte count must be 1..4");
    if (!resize && bytes.size() < n)
        throw std::invalid_argument("SplitBytes: byte list shorter than the byte count");
    // Everything is checked before the list is touched, so a failed call leaves it as it was.
    // 256^n is formed in 64 bits: 256^4 does not fit the 32-bit value.
    if (value < 0 || static_cast<std::int64_t>(value) >= (std::int64_t { 1 } << (8 * n)))
        throw ColorOverflow("SplitBytes: value does not fit the byte count");

    if (resize)
        bytes.assign(n, 0);
    auto rest = static_cast<std::uint32_t>(value);
    for (unsigned k = 0; k < n; ++k) {
        bytes[k] = static_cast<std::uint8_t>(rest & 0xFFu);
        rest >>= 8;
    }
}

std::uint8_t ReduceChannel(std::int32_t c, std::int16_t iColorStep)
{
    // Out-of-range input is clamped rather than trusted: callers mask channels, but a stray
    // value must not index past anything or overflow below.
    const std::int32_t channel = c < 0 ? 0 : (c > 255 ? 255 : c);
    // A step below 1 would divide by zero; treat it as full depth.
    const std::int32_t s = iColorStep < 1 ? 1 : iColorStep;

    // Channels in the top step are pushed up by one so that 255 lands on 256 (then 255): the
    // reduced depths keep pure white instead of stopping at their last multiple.
    const std::int32_t t = channel > 255 - s ? channel + 1 : channel;
    const std::int32_t e = s * (t / s);
    return static_cast<std::uint8_t>(e > 255 ? e - 1 : e);
}

std::int32_t ReduceColor(std::int32_t value, std::int16_t iColorStep)
{
    return ReduceChannel(Red(value), iColorStep) + ReduceChannel(Green(value), iColorStep) * 0x100
        + ReduceChannel(Blue(value), iColorStep) * 0x10000;
}

std::int32_t InvertColor(std::int32_t value)
{
    ByteList bytes;
    SplitBytes(value, 3, bytes, true);
    return RGB(255 - bytes[0], 255 - bytes[1], 255 - bytes[2]);
}

} // namespace modColor
