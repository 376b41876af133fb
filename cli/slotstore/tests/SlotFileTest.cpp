// The store file's text: which files read as a whole, what each slot reads as, and that a save's
// text changes the eleven slot keys and nothing else, in the file's own encoding.

#include "SlotFile.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

#include <map>

namespace {

using slotstore::kMissing;

// Prepends bom's bytes exactly as given. The encoder is made without the WriteBom flag, so an
// empty bom gives UTF-16 with no mark at all.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding, const char* bom)
{
    QStringEncoder encoder(encoding);
    return QByteArray(bom) + QByteArray(encoder.encode(text));
}

// Slot index to colour, for the slots a case stores; every other slot must read white.
using Expected = std::map<int, std::int32_t>;

// Checks every slot index, so a slot a case leaves out must read kMissing rather than go
// unchecked.
void expectColors(const slotstore::Colors& colors, const Expected& expected)
{
    for (int i = 0; i < slotstore::kSlotCount; ++i) {
        const auto it = expected.find(i);
        EXPECT_EQ(colors[i], it == expected.end() ? kMissing : it->second) << "slot " << i;
    }
}

TEST(SlotFileTest, ReadableFilesGiveTheirSlots)
{
    // The keys follow QSettings' text sort, with Color10 before Color2. Color3 is not a number and
    // Color4 is one past the int32 maximum of 2147483647, so both read as missing, while the
    // negative Color10 is kept.
    const QString qtLayout = "[Slots]\nColor0=255\nColor1=65280\nColor10=-2147483643\n"
                             "Color2=16711680\nColor3=abc\nColor4=2147483648\n";
    struct Case
    {
        const char* name;
        QByteArray bytes;
        Expected expected;
    };
    // The cases show that names and values are trimmed and that ';' and '#' lines are comments.
    // Only keys inside a section named Slots count, and a later Slots section's key wins over an
    // earlier one. Only Color0 to Color10, spelled exactly so, are slot keys.
    const Case cases[] = {
        { "as QSettings wrote it", qtLayout.toUtf8(),
            { { 0, 255 }, { 1, 65280 }, { 10, -2147483643 }, { 2, 16711680 } } },
        { "UTF-16 little endian with BOM", utf16(qtLayout, QStringConverter::Utf16LE, "\xFF\xFE"),
            { { 0, 255 }, { 1, 65280 }, { 10, -2147483643 }, { 2, 16711680 } } },
        { "UTF-16 big endian with BOM", utf16(qtLayout, QStringConverter::Utf16BE, "\xFE\xFF"),
            { { 0, 255 }, { 1, 65280 }, { 10, -2147483643 }, { 2, 16711680 } } },
        { "UTF-8 BOM, CRLF, blanks, comments",
            "\xEF\xBB\xBF; made by hand\r\n[ Slots ]\r\n\r\n  Color5 = 77 \r\n# Color6=1\r\n",
            { { 5, 77 } } },
        { "other sections and their keys",
            "[Other]\nColor1=9\n[Slots]\nColor1=8\n[More]\nColor1=7\n", { { 1, 8 } } },
        { "a key given twice, in two Slots sections", "[Slots]\nColor3=1\n[X]\n[Slots]\nColor3=2\n",
            { { 3, 2 } } },
        { "keys that only look like slot keys",
            "[Slots]\ncolor1=5\nColor01=5\nColor11=5\nColor+2=5\n", {} },
        { "keys before any section", "Color1=5\n[Slots]\n", {} },
        { "empty", "", {} },
        { "non-ASCII in other programs' values", "[Ünï]\nname=颜色\n[Slots]\nColor0=0\n",
            { { 0, 0 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<slotstore::SlotFile> file = slotstore::parseSlotFile(c.bytes);
        // Every case here must parse, even the empty file.
        ASSERT_TRUE(file.has_value());
        expectColors(slotstore::readColors(*file), c.expected);
    }
}

TEST(SlotFileTest, FilesThatDoNotReadAsAWholeAreRefusedWithTheLine)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int badLine; // 0: not text at all
    };
    // A badLine of 0 marks bytes that are not text at all. Otherwise it is the 1-based number of
    // the first line that is refused, so the dotfile's '#' first line passes and its second line
    // is reported.
    const Case cases[] = {
        { "binary junk",
            QByteArray("\x7F"
                       "ELF\x02\x01\x01\x00\x00\x00",
                10),
            0 },
        { "a NUL inside a slot value",
            QByteArray("[Slots]\nColor0=2\x00"
                       "55\n",
                17),
            0 },
        { "invalid UTF-8", "[Slots]\nColor0=255\nname=\xC3\x28\n", 0 },
        { "UTF-16 without a BOM", utf16("[Slots]\nColor0=1\n", QStringConverter::Utf16LE, ""), 0 },
        { "a shell dotfile",
            "# ~/.profile\nexport PATH=$HOME/bin:$PATH\nif [ -f ~/.bashrc ]; then\n"
            ". ~/.bashrc\nfi\n",
            2 },
        { "only exports", "export EDITOR=vi\nexport PAGER=less\n", 1 },
        { "an unclosed section", "[Slots]\nColor0=1\n[Other\n", 3 },
        { "a key with no name", "[Slots]\n=5\n", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at -1 so the test can see that parseSlotFile wrote the line number, even when it
        // is 0.
        int badLine = -1;
        EXPECT_FALSE(slotstore::parseSlotFile(c.bytes, &badLine).has_value());
        EXPECT_EQ(badLine, c.badLine);
    }
}

TEST(SlotFileTest, SavedTextChangesOnlyTheSlotKeysInTheFilesOwnForm)
{
    // Every slot is missing except two, so the saved text shows what a missing slot is written as
    // (16777215) next to stored values.
    slotstore::Colors colors;
    colors.fill(kMissing);
    colors[3] = 255;
    colors[10] = -2147483643;
    // All eleven keys, sorted as text, are written together even when only two slots hold colours.
    const QByteArray slotLines
        = "Color0=16777215\nColor1=16777215\nColor10=-2147483643\n"
          "Color2=16777215\nColor3=255\nColor4=16777215\nColor5=16777215\n"
          "Color6=16777215\nColor7=16777215\nColor8=16777215\nColor9=16777215\n";
    struct Case
    {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    // The second case keeps another program's section byte for byte, odd escapes and trailing
    // comment included, and adds a blank line before the new section. The third drops every old
    // slot key wherever it stood, even indented or in a second Slots section. It writes the full
    // set at the start of the first Slots section and leaves the other keys in place.
    const Case cases[] = {
        // The layout QSettings gave the file: keys sorted as text, a blank line before [Slots].
        { "no file yet", "", "[Slots]\n" + slotLines },
        { "another program's section", "[Other]\nkey=%U4E00 \"quoted\" ; kept as it is\n",
            "[Other]\nkey=%U4E00 \"quoted\" ; kept as it is\n\n[Slots]\n" + slotLines },
        { "old slot keys among other keys, then a second Slots section",
            "; top\n[Slots]\nColor3=1\nmine=2\n  Color9 = 4\n[B]\nx=1\n[Slots]\nColor0=7\ny=3\n",
            "; top\n[Slots]\n" + slotLines + "mine=2\n[B]\nx=1\n[Slots]\ny=3\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<slotstore::SlotFile> file = slotstore::parseSlotFile(c.before);
        ASSERT_TRUE(file.has_value());
        // Compared as std::string so that a failure prints both texts.
        EXPECT_EQ(slotstore::renderWithColors(*file, colors).toStdString(), c.after.toStdString());
    }

    // A UTF-16 file with CRLF lines stays so, and reads back the slots just written.
    const QString text = "[Other]\r\nname=颜色\r\n[Slots]\r\nColor3=1\r\n";
    const QByteArray before = utf16(text, QStringConverter::Utf16BE, "\xFE\xFF");
    const QByteArray after = slotstore::renderWithColors(*slotstore::parseSlotFile(before), colors);
    QString expected = "[Other]\nname=颜色\n[Slots]\n" + QString::fromUtf8(slotLines);
    // Every line ending in the expected text becomes CRLF, to match the file's own line endings.
    expected.replace("\n", "\r\n");
    EXPECT_EQ(after, utf16(expected, QStringConverter::Utf16BE, "\xFE\xFF"));
    // The saved file reads back to exactly the colours that were saved.
    EXPECT_EQ(slotstore::readColors(*slotstore::parseSlotFile(after)), colors);
}

// Byte-order marks beyond the first (files joined, or saved again by an editor that added one)
// and marks inside the text: the file reads as its visible text does, and a save writes every
// mark back where it was, so the saved file reads back as the slots just saved.
TEST(SlotFileTest, ByteOrderMarksAnywhereAreKeptAndReadBack)
{
    const QByteArray le = "\xFF\xFE";
    const QByteArray be = "\xFE\xFF";
    const QByteArray utf8 = "\xEF\xBB\xBF";
    // U+FEFF as a single QChar, counted in the decoded text to see which marks a save keeps.
    const QString mark(QChar::ByteOrderMark);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        Expected expected;
        int marksOnSlotLines = 0; // rewritten with their lines
    };
    const Case cases[] = {
        { "the fuzzer's input: four UTF-16 marks, then [=",
            QByteArray("\xFF\xFE\xFF\xFE\xFF\xFE\xFF\xFE[\0=\0", 12), {} },
        { "two UTF-16 LE marks",
            le + utf16("[Slots]\nColor0=5\n", QStringConverter::Utf16LE, "\xFF\xFE"),
            { { 0, 5 } } },
        { "three UTF-16 BE marks",
            be + be + utf16("[Slots]\nColor1=7\n", QStringConverter::Utf16BE, "\xFE\xFF"),
            { { 1, 7 } } },
        { "a BE mark read as LE", le + utf16("\uFFFE[=", QStringConverter::Utf16LE, ""), {} },
        { "two UTF-8 marks", utf8 + utf8 + "[Slots]\nColor2=9\n", { { 2, 9 } } },
        { "three UTF-8 marks, then [=", utf8 + utf8 + utf8 + "[=", {} },
        { "a mark in the middle of UTF-8 without one",
            "[Other]\nx=1\n" + utf8 + "[Slots]\nColor3=4\n", { { 3, 4 } } },
        { "a mark in the middle of UTF-16",
            utf16("[Other]\nx=1\n" + mark + "[Slots]\nColor3=4\n", QStringConverter::Utf16LE,
                "\xFF\xFE"),
            { { 3, 4 } } },
        { "marks around a slot key and in a section name",
            "[" + utf8 + "Slots ]\n" + utf8 + "Color4" + utf8 + "=6" + utf8 + "\n", { { 4, 6 } },
            3 },
        { "a line of marks only", utf8 + utf8 + "\n" + utf8 + "\n[Slots]\nColor5=1\n",
            { { 5, 1 } } },
        { "empty section names", "[]\nColor0=5\n[" + utf8 + "]\nColor1=5\n[ ]\n[=\n", {} },
    };
    // INT32_MIN and INT32_MAX check that the whole int32 range survives a save and a re-read.
    slotstore::Colors colors;
    colors.fill(kMissing);
    colors[0] = INT32_MIN;
    colors[5] = -2147483643;
    colors[10] = INT32_MAX;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<slotstore::SlotFile> file = slotstore::parseSlotFile(c.bytes);
        ASSERT_TRUE(file.has_value());
        expectColors(slotstore::readColors(*file), c.expected);

        // Each case is saved, parsed again and saved once more. The encoding must stay the same,
        // the re-read must give the saved colours, and the second save must give the same bytes as
        // the first.
        const QByteArray saved = slotstore::renderWithColors(*file, colors);
        const std::optional<slotstore::SlotFile> reread = slotstore::parseSlotFile(saved);
        ASSERT_TRUE(reread.has_value());
        EXPECT_EQ(reread->encoding, file->encoding);
        // Only marks on rewritten slot lines vanish. In the case with marks around Color4, the
        // three on that line go and the one inside "[Slots ]" stays.
        EXPECT_EQ(reread->text.count(mark), file->text.count(mark) - c.marksOnSlotLines);
        EXPECT_EQ(slotstore::readColors(*reread), colors);
        EXPECT_EQ(slotstore::renderWithColors(*reread, colors), saved);
    }
    // A file with no Slots section comes back byte for byte, the section added after it.
    const QByteArray fuzzed = cases[0].bytes;
    // The new section starts with a newline in the file's UTF-16 little-endian form, the two bytes
    // '\n' and zero; the explicit length keeps the zero byte.
    EXPECT_TRUE(slotstore::renderWithColors(*slotstore::parseSlotFile(fuzzed), colors)
                    .startsWith(fuzzed + QByteArray("\n\0", 2)));

    // Refused as other files that are no INI are (and so never written over).
    struct Refused
    {
        const char* name;
        QByteArray bytes;
        int badLine;
    };
    const Refused refused[] = {
        { "a BE mark read as LE before a section",
            le + utf16("\uFFFE[Slots]\n", QStringConverter::Utf16LE, ""), 1 },
        { "a UTF-16 mark in UTF-8", utf8 + "\xFF\xFE[Slots]\n", 0 },
        { "a UTF-16 mark in UTF-8 without a mark",
            "[Slots]\n\xFE\xFF"
            "Color0=1\n",
            0 },
        { "a mark as a key's only name", "[Slots]\n" + utf8 + "=5\n", 2 },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        int badLine = -1;
        EXPECT_FALSE(slotstore::parseSlotFile(c.bytes, &badLine).has_value());
        EXPECT_EQ(badLine, c.badLine);
    }
}

} // namespace
