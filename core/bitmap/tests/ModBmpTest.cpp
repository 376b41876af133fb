/*
 * Tests modBMP's two calls: AppendBytes, which copies a byte list into a buffer at a cursor, and
 * SaveBitmap, which fills the header at the start of the caller's buffer and writes the whole
 * buffer to a file. File tests use the BitmapFile fixture: SetUp makes an empty folder under the
 * test temp directory, and TearDown deletes it with its contents.
 */
#include "modBMP.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A fresh, private folder per test, removed afterwards.
class BitmapFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "colvane-bmp-XXXXXX";
        // mkdtemp replaces the trailing XXXXXX inside the string's own buffer, so pattern names
        // the created folder afterwards; a failed assert here skips the test body.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static Bytes ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder;
};

// Reads size bytes little-endian, shifting each byte in below the ones already read, so bytes 4E
// 00 00 00 give 78; at() throws if the header is too short.
std::uint32_t Field(const Bytes& header, std::size_t offset, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t k = size; k-- > 0;)
        value = value << 8 | header.at(offset + k);
    return value;
}

TEST(AppendBytes, CopiesAtThePositionAndAdvancesIt)
{
    Bytes buffer(60, 0xEE);
    std::int32_t position = 54;
    modBMP::AppendBytes(buffer, { 1, 2, 3 }, position);
    EXPECT_EQ(position, 57);
    EXPECT_EQ(
        Bytes(buffer.begin() + 53, buffer.end()), (Bytes { 0xEE, 1, 2, 3, 0xEE, 0xEE, 0xEE }));

    modColor::ByteList bm;
    // 19778 is 0x4D42; the checks below expect its low byte 'B' first, so the split list is in
    // file order.
    modColor::SplitBytes(19778, 2, bm, true);
    position = 0;
    modBMP::AppendBytes(buffer, bm, position);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(buffer[0], 'B');
    EXPECT_EQ(buffer[1], 'M');

    modBMP::AppendBytes(buffer, {}, position);
    EXPECT_EQ(position, 2);
}

TEST(AppendBytes, RejectsAListThatDoesNotFitAndWritesNothing)
{
    const Bytes original(8, 0xEE);
    // 6 leaves room for only two of the three bytes, 8 is the end itself, -1 is before the start,
    // and INT32_MAX overflows once the length is added; each must throw before position or buffer
    // changes.
    for (const std::int32_t start : { 6, 8, -1, INT32_MAX }) {
        SCOPED_TRACE(start);
        Bytes buffer = original;
        std::int32_t position = start;
        EXPECT_THROW(modBMP::AppendBytes(buffer, { 1, 2, 3 }, position), std::out_of_range);
        EXPECT_EQ(position, start);
        EXPECT_EQ(buffer, original);
    }
}

TEST_F(BitmapFile, HeaderOfTheGradientSquareIsByteExact)
{
    const Bytes expected = { 0x42, 0x4D, 0x36, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00,
        0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01,
        0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0xC4, 0x0E, 0x00, 0x00,
        0xC4, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 };
    // 196662 = 54 header bytes + 256 × 256 pixels × 3 bytes.
    Bytes buffer(196662, 0);
    // Pixel bytes take varied values, so the whole-file comparison catches any shifted or
    // overwritten pixel byte.
    for (std::size_t i = 54; i < buffer.size(); ++i)
        buffer[i] = static_cast<std::uint8_t>(i * 7);
    const auto path = folder / "square.bmp";

    modBMP::SaveBitmap(256, 256, buffer, path.string());

    // SaveBitmap writes the header into the caller's buffer, so the buffer itself is compared.
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 54), expected);
    EXPECT_EQ(ReadFile(path), buffer);
    // Masked to its permission bits, the new file must be readable and writable by its owner only.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(BitmapFile, HeightComesFirstAndUnwrittenHeaderBytesPassThrough)
{
    // 78 bytes: the header plus 2 rows × 4 pixels × 3 bytes.
    Bytes buffer(54 + 2 * 4 * 3, 0);
    // These offsets get distinct values that SaveBitmap must leave alone, so they reach the file
    // exactly as given.
    for (const std::size_t offset : { 6, 7, 8, 9, 46, 47, 48, 49, 50, 51, 52, 53 })
        buffer[offset] = static_cast<std::uint8_t>(0xA0 + offset);
    const Bytes before = buffer;
    const auto path = folder / "small.bmp";

    // Height is the first argument: the checks below read 4 as the width and 2 as the height.
    modBMP::SaveBitmap(2, 4, buffer, path.string());

    const Bytes file = ReadFile(path);
    ASSERT_EQ(file, buffer);
    EXPECT_EQ(Field(file, 2, 4), 78u); // file size
    EXPECT_EQ(Field(file, 18, 4), 4u); // width
    EXPECT_EQ(Field(file, 22, 4), 2u); // height
    EXPECT_EQ(Field(file, 34, 4), 24u); // pixel data size
    for (const std::size_t offset : { 6, 7, 8, 9, 46, 47, 48, 49, 50, 51, 52, 53 })
        EXPECT_EQ(file[offset], before[offset]) << offset;
}

TEST_F(BitmapFile, ReplacesAnExistingFileWhole)
{
    const auto path = folder / "old.bmp";
    // A longer file already at the path must be truncated, not partly overwritten, for the result
    // to equal the 66-byte buffer.
    std::ofstream(path, std::ios::binary) << std::string(1000, 'x');
    Bytes buffer(54 + 12, 0);
    modBMP::SaveBitmap(1, 4, buffer, path.string());
    EXPECT_EQ(ReadFile(path), buffer);
}

TEST_F(BitmapFile, FailuresNameThePathAndTheReason)
{
    const auto target = folder / "target.bmp";
    std::ofstream(target) << "keep";
    const auto link = folder / "link.bmp";
    std::filesystem::create_symlink(target, link);

    struct Case
    {
        std::string path;
        const char* reason;
    };
    // Covers a failed open, a directory, a failed write and a refused link; each error message
    // must contain both the path and the system's error text.
    const Case cases[] = {
        { (folder / "missing" / "file.bmp").string(), "No such file or directory" },
        { folder.string(), "Is a directory" },
        { "/dev/full", "No space left on device" }, // opens, but every write fails
        { link.string(), "Too many levels of symbolic links" }, // links are not followed
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        Bytes buffer(54 + 12, 0);
        try {
            modBMP::SaveBitmap(1, 4, buffer, test.path);
            ADD_FAILURE() << "no error";
        } catch (const modBMP::BitmapWriteError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(test.path), std::string::npos) << message;
            EXPECT_NE(message.find(test.reason), std::string::npos) << message;
        }
    }
    // The refused link must not have written through to its target.
    EXPECT_EQ(ReadFile(target), (Bytes { 'k', 'e', 'e', 'p' }));

    // The C library would stop at the NUL and write another file.
    Bytes buffer(54 + 12, 0);
    EXPECT_THROW(
        modBMP::SaveBitmap(1, 4, buffer, (folder / "a").string() + std::string(1, '\0') + "b"),
        modBMP::BitmapWriteError);
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));
}

TEST_F(BitmapFile, RejectsSizesNoHeaderCanHoldWithoutWriting)
{
    const auto path = folder / "never.bmp";
    // Pairs are height then width: zero, negative, and 65536 × 65536, whose 3-byte pixel data
    // (12,884,901,888 bytes) does not fit in 32 bits.
    const std::pair<std::int32_t, std::int32_t> sizes[] = { { 0, 4 }, { 4, -1 }, { 65536, 65536 } };
    for (const auto& [height, width] : sizes) {
        Bytes buffer(54, 0);
        EXPECT_THROW(
            modBMP::SaveBitmap(height, width, buffer, path.string()), std::invalid_argument);
        // The buffer is unchanged, so the sizes are checked before any header byte is written.
        EXPECT_EQ(buffer, Bytes(54, 0));
    }
    // 53 bytes cannot hold the 54-byte header; after all the rejected calls no file may exist.
    Bytes shortBuffer(53, 0);
    EXPECT_THROW(modBMP::SaveBitmap(1, 4, shortBuffer, path.string()), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
