#include "modBMP.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace modBMP {

namespace {

constexpr std::int32_t kHeaderSize = 54;

[[noreturn]] void ThrowWriteError(const char* what, const std::string& sPath, int error)
{
    // generic_category's message is strerror's text, without strerror's shared buffer.
    throw BitmapWriteError(std::string(what) + " bitmap file \"" + sPath
        + "\": " + std::generic_category().message(error));
}

void AppendField(
    std::vector<std::uint8_t>& aBuffer, std::int32_t value, unsigned size, std::int32_t& lPos)
{
    modColor::ByteList bytes;
    modColor::SplitBytes(value, size, bytes, true);
    AppendBytes(aBuffer, bytes, lPos);
}

void WriteFile(const std::vector<std::uint8_t>& aBuffer, const std::string& sPath)
{
    // The C library would cut the path at an embedded NUL and write somewhere else.
    if (sPath.find('\0') != std::string::npos)
        ThrowWriteError("cannot create", sPath, EINVAL);
    // Not a link: the file is written at a fixed name, so a link planted there must not
    // redirect the write. 0600: nobody else needs to read it.
    const int fd
        = ::open(sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        ThrowWriteError("cannot create", sPath, errno);

    const std::uint8_t* next = aBuffer.data();
    std::size_t left = aBuffer.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A zero count with nothing reported would loop for ever; call it an I/O error.
            const int error = written < 0 ? errno : EIO;
            ::close(fd);
            ThrowWriteError("cannot write", sPath, error);
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    // Delayed write errors (a full disk on a network file system) surface only here.
    if (::close(fd) != 0)
        ThrowWriteError("cannot close", sPath, errno);
}

} // namespace

void AppendBytes(
    std::vector<std::uint8_t>& aBuffer, const modColor::ByteList& aBytes, std::int32_t& lPos)
{
    if (aBytes.empty())
        return;
    const std::int64_t end
        = static_cast<std::int64_t>(lPos) + static_cast<std::int64_t>(aBytes.size());
    if (lPos < 0 || end > static_cast<std::int64_t>(aBuffer.size())
        || end > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range(
            "AppendBytes: the byte list does not fit the buffer at this position");
    std::memcpy(aBuffer.data() + lPos, aBytes.data(), aBytes.size());
    lPos = static_cast<std::int32_t>(end);
}

void SaveBitmap(std::int32_t lHeight, std::int32_t lWidth, std::vector<std::uint8_t>& aBuffer,
    const std::string& sPath)
{
    // Checked up front so that a bad call changes neither the buffer nor the file.
    if (lHeight <= 0 || lWidth <= 0)
        throw std::invalid_argument("SaveBitmap: height and width must be positive");
    const std::int64_t pixels64 = static_cast<std::int64_t>(lHeight) * lWidth;
    if (pixels64 * 24 > std::numeric_limits<std::int32_t>::max())
        throw std::invalid_argument("SaveBitmap: image too large for a bitmap header");
    if (aBuffer.size() < static_cast<std::size_t>(kHeaderSize))
        throw std::invalid_argument("SaveBitmap: buffer shorter than the bitmap header");

    const auto pixels = static_cast<std::int32_t>(pixels64);
    const std::int32_t fileSize = kHeaderSize + pixels * 24 / 8;

    std::int32_t lPos = 0;
    AppendField(aBuffer, 19778, 2, lPos); // "BM"
    AppendField(aBuffer, fileSize, 4, lPos);
    lPos += 4; // two reserved words: the caller's bytes stay
    AppendField(aBuffer, kHeaderSize, 4, lPos); // offset of the pixel data
    AppendField(aBuffer, 40, 4, lPos); // size of the information header
    AppendField(aBuffer, lWidth, 4, lPos);
    AppendField(aBuffer, lHeight, 4, lPos); // positive: rows run bottom-up
    AppendField(aBuffer, 1, 2, lPos); // colour planes
    AppendField(aBuffer, 24, 2, lPos); // bits per pixel
    AppendField(aBuffer, 0, 4, lPos); // no compression
    AppendField(aBuffer, pixels * 3, 4, lPos); // size of the pixel data
    AppendField(aBuffer, 3780, 4, lPos); // 96 dots per inch, in pixels per metre
    AppendField(aBuffer, 3780, 4, lPos);
    // Offsets 46..53 (colours used, important colours) keep the caller's bytes.

    WriteFile(aBuffer, sPath);
}

} // namespace modBMP
