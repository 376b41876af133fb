#pragma once
// A monitor profile as it comes from outside the program (an X root-window property, the file
// colord names, a file the user chose), checked before anything else reads it. Only a display
// profile of RGB values is taken: the screen values are RGB, and a printer's or a scanner's
// profile describes another device.
//
// The check reads the ICC header and tag table only; whether the tags make a usable transform is
// for SrgbTransform to find out. Like the typed-colour reader it refuses anything that is not
// exactly one such profile, and it says why, so that the user can be told.

#include "Result.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace colormanage {

// Display profiles with lookup tables are a few hundred KiB to a few MiB; this keeps a wrong file
// or a runaway X property from being read whole into memory.
constexpr std::size_t kMaxProfileBytes = std::size_t { 16 } << 20;

enum class ProfileProblem {
    NotFound, // no profile to check: the caller looked and found none
    Empty,
    TooLarge, // above kMaxProfileBytes
    Truncated, // shorter than the header says, or than a header
    NotIcc, // no ICC signature
    NotDisplay, // a printer's, a scanner's, an abstract or a device-link profile
    NotRgb, // a display profile of grey, CMYK or other values
    BadTagTable, // tags outside the profile, or none that describe RGB to the connection space
    Unusable, // well formed, but no transform to sRGB can be made from it
};

struct ProfileHeader
{
    std::uint32_t size = 0; // as the header declares it; bytes after it are ignored
    std::uint32_t version = 0; // major in the top byte
    std::uint32_t deviceClass = 0; // 'mntr'
    std::uint32_t colorSpace = 0; // 'RGB '
    std::uint32_t connectionSpace = 0; // 'XYZ ' or 'Lab '
    std::uint32_t tagCount = 0;
};

// A profile's answer: its value, or the kind of problem (no position, no text: the user is told
// where the profile came from, which only the caller knows).
template <typename T> using ProfileResult = core::Result<T, ProfileProblem>;

// The header of a display RGB profile, or why the bytes are not one.
ProfileResult<ProfileHeader> readDisplayProfile(std::string_view bytes);

} // namespace colormanage
