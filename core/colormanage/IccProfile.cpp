/*
 * Checks outside bytes as an ICC display RGB profile before anything else parses them. The checks
 * run in this order: size limits, the 'acsp' signature at offset 36, then header fields read
 * big-endian, then every tag-table entry. Each entry must lie after the table and inside the
 * declared size. The profile needs either an A2B0 tag or all six colorant and curve tags, and the
 * first failing check decides the problem returned.
 */
#include "IccProfile.h"

#include <array>

namespace colormanage {

namespace {

// The tag count sits at 128, right after the header, and each tag entry is 12 bytes: signature,
// offset, length.
constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kTagEntryBytes = 12;

// Packs four characters in reading order so they compare directly with bigEndian32's result; the
// fifth character, the terminator, is ignored.
constexpr std::uint32_t signature(const char (&s)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) << 24
        | static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 16
        | static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 8
        | static_cast<std::uint32_t>(static_cast<unsigned char>(s[3]));
}

// Bit k of the found mask stands for kShaperTags[k], so finding all six gives 0x3F.
constexpr std::array<std::uint32_t, 6> kShaperTags = { signature("rXYZ"), signature("gXYZ"),
    signature("bXYZ"), signature("rTRC"), signature("gTRC"), signature("bTRC") };

// ICC numbers are big-endian whatever the machine.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at)
{
    // The caller must keep at + 4 within bytes; nothing here checks it.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

core::Problem<ProfileProblem> refuse(ProfileProblem why)
{
    return core::problem(why);
}

} // namespace

ProfileResult<ProfileHeader> readDisplayProfile(std::string_view bytes)
{
    if (bytes.empty())
        return refuse(ProfileProblem::Empty);
    if (bytes.size() > kMaxProfileBytes)
        return refuse(ProfileProblem::TooLarge);
    // The extra 4 bytes cover the tag count, so every header read up to offset 131 below stays in
    // range.
    if (bytes.size() < kHeaderBytes + 4)
        return refuse(ProfileProblem::Truncated);
    // Tested before the declared size, so a picture or other foreign file is reported as NotIcc
    // rather than Truncated.
    if (bigEndian32(bytes, 36) != signature("acsp"))
        return refuse(ProfileProblem::NotIcc);

    ProfileHeader header;
    header.size = bigEndian32(bytes, 0);
    header.version = bigEndian32(bytes, 8);
    header.deviceClass = bigEndian32(bytes, 12);
    header.colorSpace = bigEndian32(bytes, 16);
    header.connectionSpace = bigEndian32(bytes, 20);
    header.tagCount = bigEndian32(bytes, 128);
    // An X property or a file may carry padding after the profile; never less than it declares.
    if (header.size < kHeaderBytes + 4 || header.size > bytes.size())
        return refuse(ProfileProblem::Truncated);
    if (header.deviceClass != signature("mntr"))
        return refuse(ProfileProblem::NotDisplay);
    if (header.colorSpace != signature("RGB "))
        return refuse(ProfileProblem::NotRgb);
    if (header.connectionSpace != signature("XYZ ") && header.connectionSpace != signature("Lab "))
        return refuse(ProfileProblem::BadTagTable);

    // Widened so that offset + length cannot wrap; size is at least 132 here, so the subtraction
    // below cannot go negative.
    const std::uint64_t size = header.size;
    // Caps the count by what fits in the declared size, e.g. size 3144 allows (3144 - 132) / 12 =
    // 251 entries, which also keeps every entry read inside bytes.
    if (header.tagCount == 0 || header.tagCount > (size - kHeaderBytes - 4) / kTagEntryBytes)
        return refuse(ProfileProblem::BadTagTable);
    // First byte after the table, e.g. 9 tags end it at 132 + 108 = 240; tag data must not start
    // before it.
    const std::uint64_t tableEnd
        = kHeaderBytes + 4 + std::uint64_t { header.tagCount } * kTagEntryBytes;
    // RGB to the connection space takes a lookup table (A2B0) or three colorants with their curves.
    unsigned shaperTags = 0; // one bit per colorant and curve found
    bool lookupTable = false;
    for (std::uint32_t i = 0; i < header.tagCount; ++i) {
        const std::size_t entry = kHeaderBytes + 4 + std::size_t { i } * kTagEntryBytes;
        const std::uint32_t tag = bigEndian32(bytes, entry);
        const std::uint64_t offset = bigEndian32(bytes, entry + 4);
        const std::uint64_t length = bigEndian32(bytes, entry + 8);
        // A tag must hold at least 8 bytes and end within the declared size, not within bytes, so
        // padding after the profile can never hold tag data.
        if (offset < tableEnd || length < 8 || offset + length > size)
            return refuse(ProfileProblem::BadTagTable);
        if (tag == signature("A2B0"))
            lookupTable = true;
        for (unsigned k = 0; k < kShaperTags.size(); ++k) {
            if (tag == kShaperTags[k])
                shaperTags |= 1u << k;
        }
    }
    // Without A2B0, all six bits are needed: (1 << 6) - 1 = 63.
    if (!lookupTable && shaperTags != (1u << kShaperTags.size()) - 1)
        return refuse(ProfileProblem::BadTagTable);
    return header;
}

} // namespace colormanage
