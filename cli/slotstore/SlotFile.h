#pragma once
// The store file as text, without any file system access: decoding its bytes, checking that the
// whole of it reads as INI, reading the slot values, and producing the same text with the eleven
// slot keys replaced. Everything else in the file comes back line for line, in its own encoding.

#include "SlotStore.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace slotstore {

// The largest store file read. Eleven slots take under 300 bytes, and other programs' sections
// in a shared settings file a few kilobytes; 256 KiB is far beyond both. A file at the cap still
// loads in about a millisecond and saves in a few plus the disk's sync, where a larger cap would
// let a foreign file stall every store click.
constexpr qint64 kMaxFileSize = 256 * 1024;

struct SlotFile
{
    enum class Encoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE };
    Encoding encoding = Encoding::Utf8;
    QString lineEnd = QStringLiteral("\n");
    QString text; // decoded, unchanged
    // Each line as a place in text, without its line end: a file at the size cap has tens of
    // thousands of lines, and one string each would cost more than the rest of a save.
    struct Span
    {
        qsizetype start;
        qsizetype length;
    };
    std::vector<Span> lines;
    QStringView line(std::size_t i) const
    {
        return QStringView(text).mid(lines[i].start, lines[i].length);
    }
};

// The decoded file, or nullopt when the bytes do not read as INI text as a whole. *badLine is
// then the first line that is neither blank, a comment, a section nor a key (counted from 1), or
// 0 when the bytes are no text at all (invalid encoding, control characters).
std::optional<SlotFile> parseSlotFile(const QByteArray& bytes, int* badLine = nullptr);

// The stored colour of each slot; kMissing for a key that is absent or holds no 32-bit decimal.
// A key given twice counts with its last value.
Colors readColors(const SlotFile& file);

// The file's bytes with all eleven slot keys set to colors in the first "Slots" section (added at
// the end when there is none) and removed from any later one.
QByteArray renderWithColors(const SlotFile& file, const Colors& colors);

// Plain decimal text within the signed 32-bit range, as the store writes it.
std::optional<std::int32_t> readColorValue(QStringView text);

} // namespace slotstore
