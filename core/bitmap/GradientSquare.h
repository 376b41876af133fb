#pragma once
// The 256 x 256 gradient square: white along the left edge, the colour at the top right,
// black at the bottom right, every channel reduced to the depth step.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gradient {

constexpr int kSquareSize = 256;
constexpr std::size_t kHeaderSize = 54;
constexpr std::size_t kSquareFileSize = kHeaderSize + kSquareSize * kSquareSize * 3; // 196,662

// Fills the pixel part of aBuffer (resized to kSquareFileSize, zero-filled) bottom row first,
// blue-green-red, for lMaxColor in 0..0xFFFFFF with every channel reduced to the depth step
// iColorStep. The header bytes are left zero for SaveBitmap.
// Throws modColor::ColorOverflow for any other lMaxColor.
void FillGradientSquare(
    std::int32_t lMaxColor, std::int16_t iColorStep, std::vector<std::uint8_t>& aBuffer);

} // namespace gradient
