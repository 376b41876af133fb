#include "GradientSquare.h"

#include "modColor.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace gradient {

// Channel C of the pixel at column x, file row r (r = 0 is the bottom row, so r = 255 - y) is
//   ReduceChannel(N),  N = nearest(x * r * C / 65025) + 255 - x.
// The shading is computed exactly, in integers: in single precision a few dozen (x, r, C) land
// on the wrong side of a half. 65025 = 255 * 255 is odd, so x * r * C / 65025 itself is never
// halfway between two integers (that would need 2 * x * r * C = 65025 * odd, an even number
// equal to an odd one), and the nearest integer is floor((x * r * C + 32512) / 65025).
//
// No division per pixel: each byte of a row (a "lane", 3 * x + channel, in file order blue,
// green, red) keeps that quotient as its level and the remainder, and steps both from one row
// to the next. The numerator grows by x * C <= 65025 per row, so the remainder wraps at most once
// per step, and remainders fit 16 bits. The stepping loop runs over 768 independent lanes, which
// the compiler vectorises; at full depth a row of levels is already a row of the file.
//
// At a reduced depth a lane's shown value changes only every few levels (every 8th or 51st), so
// rather than look every byte up in the reduction table for every row, each lane counts down the
// carries left before its shown value changes, and only lanes whose count reaches zero are
// looked up again (found with memchr). A row is then a copy of the shown values.
void FillGradientSquare(
    std::int32_t lMaxColor, std::int16_t iColorStep, std::vector<std::uint8_t>& aBuffer)
{
    modColor::ByteList colorBytes(3);
    modColor::SplitBytes(lMaxColor, 3, colorBytes, false); // throws for values outside 0..0xFFFFFF
    const std::array<std::uint32_t, 3> channel { colorBytes[2], colorBytes[1], colorBytes[0] };

    // The reduction table, and for each level the number of levels up to the next one that is
    // reduced differently (capped at 255: a count that runs out early only costs a look-up).
    std::array<std::uint8_t, 256> reduced;
    std::array<std::uint8_t, 256> levelsToChange;
    bool fullDepth = true;
    for (int c = 0; c < 256; ++c) {
        reduced[static_cast<std::size_t>(c)] = modColor::ReduceChannel(c, iColorStep);
        fullDepth = fullDepth && reduced[static_cast<std::size_t>(c)] == c;
    }
    for (int c = 255; c >= 0; --c) {
        const auto i = static_cast<std::size_t>(c);
        const bool changesNext = c == 255 || reduced[i + 1] != reduced[i];
        levelsToChange[i]
            = changesNext ? 1 : static_cast<std::uint8_t>(std::min(levelsToChange[i + 1] + 1, 255));
    }

    constexpr std::size_t kLanes = 3 * kSquareSize;
    constexpr std::uint32_t kDivisor = 255 * 255;
    std::array<std::uint16_t, kLanes> step; // x * C
    std::array<std::uint16_t, kLanes> carryFrom; // remainder + step wraps when remainder >= this
    std::array<std::uint16_t, kLanes> remainder;
    std::array<std::uint8_t, kLanes> level; // N, never above 255 (x * r * C / 65025 <= x)
    std::array<std::uint8_t, kLanes> shown; // reduced[level], kept up to date below a full depth
    std::array<std::uint8_t, kLanes> carriesToChange;
    for (std::size_t i = 0; i < kLanes; ++i) {
        const auto x = static_cast<std::uint32_t>(i / 3);
        step[i] = static_cast<std::uint16_t>(x * channel[i % 3]);
        carryFrom[i] = static_cast<std::uint16_t>(kDivisor - step[i]);
        remainder[i] = kDivisor / 2;
        level[i] = static_cast<std::uint8_t>(255 - x);
        shown[i] = reduced[level[i]];
        carriesToChange[i] = levelsToChange[level[i]];
    }

    aBuffer.resize(kSquareFileSize);
    std::fill_n(aBuffer.begin(), kHeaderSize, std::uint8_t { 0 });
    std::uint8_t* row = aBuffer.data() + kHeaderSize;
    for (int r = 0; r < kSquareSize; ++r, row += kLanes) {
        std::memcpy(row, fullDepth ? level.data() : shown.data(), kLanes);
        for (std::size_t i = 0; i < kLanes; ++i) {
            const bool carry = remainder[i] >= carryFrom[i];
            remainder[i]
                = static_cast<std::uint16_t>(remainder[i] + step[i] - (carry ? kDivisor : 0));
            level[i] = static_cast<std::uint8_t>(level[i] + (carry ? 1 : 0));
            carriesToChange[i] = static_cast<std::uint8_t>(carriesToChange[i] - (carry ? 1 : 0));
        }
        if (fullDepth)
            continue;
        const std::uint8_t* const counts = carriesToChange.data();
        for (const void* hit = std::memchr(counts, 0, kLanes); hit;) {
            const auto i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - counts);
            shown[i] = reduced[level[i]];
            carriesToChange[i] = levelsToChange[level[i]];
            hit = std::memchr(counts + i + 1, 0, kLanes - i - 1);
        }
    }
}

} // namespace gradient
