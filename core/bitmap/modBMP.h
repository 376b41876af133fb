#pragma once
// Writes 24-bit uncompressed bitmap files from an in-memory image buffer.

#include "modColor.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace modBMP {

// A file could not be created or written; what() names the path and the system's reason.
struct BitmapWriteError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Copies aBytes into aBuffer at lPos and advances lPos by its length.
// Throws std::out_of_range when the buffer is too short (nothing is written then).
void AppendBytes(
    std::vector<std::uint8_t>& aBuffer, const modColor::ByteList& aBytes, std::int32_t& lPos);

// Fills the 54-byte header of aBuffer (pixel data already at offset 54) and writes the whole
// buffer to sPath. Note the order: height first. Throws BitmapWriteError; std::invalid_argument
// (before touching buffer or file) for a size no header can hold or a buffer shorter than 54 bytes.
void SaveBitmap(std::int32_t lHeight, std::int32_t lWidth, std::vector<std::uint8_t>& aBuffer,
    const std::string& sPath);

} // namespace modBMP
