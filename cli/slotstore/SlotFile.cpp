#include "SlotFile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <array>

namespace slotstore {

namespace {

const QString kSection = QStringLiteral("Slots");

// A line's meaning, without blanks and byte-order marks at either end. A mark inside the text
// (of files joined, or saved again with a mark by an editor) is kept as it came, but it is no
// more visible than a blank and must not turn "[Slots]" into something else.
QStringView trimmed(QStringView text)
{
    const auto blank = [](QChar c) { return c.isSpace() || c == QChar::ByteOrderMark; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString sectionName(QStringView trimmedLine)
{
    return trimmed(trimmedLine.mid(1, trimmedLine.size() - 2)).toString();
}

bool isSection(QStringView trimmedLine)
{
    return trimmedLine.startsWith(u'[') && trimmedLine.endsWith(u']');
}

bool isComment(QStringView trimmedLine)
{
    return trimmedLine.startsWith(u';') || trimmedLine.startsWith(u'#');
}

// The key of a "key=value" line, empty for any other line. A key is one word without quotes or
// shell punctuation, as QSettings writes them (it escapes the rest as %XX): a dotfile's
// "export PATH=..." or "if [ -d x ]; then A=b" is not a key.
QStringView keyOf(QStringView trimmedLine)
{
    const qsizetype equals = trimmedLine.indexOf(u'=');
    if (equals <= 0)
        return {};
    const QStringView key = trimmed(trimmedLine.left(equals));
    static const QString notInKeys = QStringLiteral(" \t;'\"`$(){}|&<>");
    for (QChar c : key) {
        if (notInKeys.contains(c))
            return {};
    }
    return key;
}

// Slot index of a key "Color0".."Color10", or -1.
int slotIndex(QStringView name)
{
    static const std::array<QString, kSlotCount> keys = [] {
        std::array<QString, kSlotCount> all;
        for (int i = 0; i < kSlotCount; ++i)
            all[i] = key(i);
        return all;
    }();
    for (int i = 0; i < kSlotCount; ++i) {
        if (name == keys[i])
            return i;
    }
    return -1;
}

bool isText(const QString& text)
{
    return std::none_of(text.cbegin(), text.cend(),
        [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
}

std::optional<QString> decode(const QByteArray& bytes, SlotFile::Encoding& encoding)
{
    QStringConverter::Encoding qtEncoding = QStringConverter::Utf8;
    qsizetype bom = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = SlotFile::Encoding::Utf8WithBom;
        bom = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = SlotFile::Encoding::Utf16LE;
        qtEncoding = QStringConverter::Utf16LE;
        bom = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = SlotFile::Encoding::Utf16BE;
        qtEncoding = QStringConverter::Utf16BE;
        bom = 2;
    } else {
        encoding = SlotFile::Encoding::Utf8;
    }
    // Only the first mark tells the encoding; Qt's decoder would drop one more, which a save
    // could then not write back.
    QStringDecoder decoder(
        qtEncoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(bytes).sliced(bom));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QByteArray encode(const QString& text, SlotFile::Encoding encoding)
{
    switch (encoding) {
    case SlotFile::Encoding::Utf8:
        return text.toUtf8();
    case SlotFile::Encoding::Utf8WithBom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case SlotFile::Encoding::Utf16LE: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
    }
    case SlotFile::Encoding::Utf16BE: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(encoder.encode(text));
    }
    }
    return text.toUtf8();
}

} // namespace

QString key(int index)
{
    return QStringLiteral("Color") + QString::number(index);
}

std::optional<SlotFile> parseSlotFile(const QByteArray& bytes, int* badLine)
{
    int unused = 0;
    int& bad = badLine ? *badLine : unused;
    bad = 0;

    SlotFile file;
    std::optional<QString> text = decode(bytes, file.encoding);
    if (!text || !isText(*text))
        return std::nullopt;
    file.text = std::move(*text);

    const QStringView all(file.text);
    // CRLF only when every line ends so: a lone line with a carriage return of its own must not
    // turn the rest of the file's line ends into something else.
    const qsizetype breaks = all.count(u'\n');
    if (breaks > 0 && all.count(u"\r\n") == breaks)
        file.lineEnd = QStringLiteral("\r\n");
    const bool crlf = file.lineEnd.size() == 2;

    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0)
            end = all.size();
        // Only the file's own line end is taken off: any other carriage return is the line's
        // own and is written back as it came.
        if (crlf && end > start && all.at(end - 1) == u'\r')
            --end;
        file.lines.push_back({ start, end - start });
        const QStringView trimmedLine = trimmed(all.mid(start, end - start));
        if (!trimmedLine.isEmpty() && !isComment(trimmedLine) && !isSection(trimmedLine)
            && keyOf(trimmedLine).isEmpty()) {
            bad = static_cast<int>(file.lines.size());
            return std::nullopt;
        }
        start = next;
    }
    return file;
}

std::optional<std::int32_t> readColorValue(QStringView text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

Colors readColors(const SlotFile& file)
{
    Colors colors;
    colors.fill(kMissing);
    bool inSlots = false;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const QStringView line = trimmed(file.line(i));
        if (isSection(line)) {
            inSlots = sectionName(line) == kSection;
            continue;
        }
        if (!inSlots)
            continue;
        const int index = slotIndex(keyOf(line));
        if (index < 0)
            continue;
        // An entry that cannot be read costs only its own slot.
        const QStringView value = line.mid(line.indexOf(u'=') + 1);
        colors[index] = readColorValue(value).value_or(kMissing);
    }
    return colors;
}

QByteArray renderWithColors(const SlotFile& file, const Colors& colors)
{
    // The order QSettings wrote them in: keys sorted as text, so Color10 follows Color1.
    QStringList slotLines;
    for (int i = 0; i < kSlotCount; ++i)
        slotLines.append(key(i) + u'=' + QString::number(colors[i]));
    std::sort(slotLines.begin(), slotLines.end(), [](const QString& a, const QString& b) {
        return QStringView(a).left(a.indexOf(u'=')) < QStringView(b).left(b.indexOf(u'='));
    });

    QString out;
    out.reserve(file.text.size() + 400);
    const auto append = [&](QStringView line) {
        out += line;
        out += file.lineEnd;
    };
    bool inSlots = false;
    bool written = false;
    bool lastBlank = true;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const QStringView line = file.line(i);
        const QStringView trimmedLine = trimmed(line);
        if (isSection(trimmedLine)) {
            append(line);
            inSlots = sectionName(trimmedLine) == kSection;
            if (inSlots && !written) {
                for (const QString& slotLine : slotLines)
                    append(slotLine);
                written = true;
            }
            lastBlank = false;
            continue;
        }
        if (inSlots && slotIndex(keyOf(trimmedLine)) >= 0)
            continue;
        append(line);
        lastBlank = trimmedLine.isEmpty();
    }
    if (!written) {
        if (!lastBlank)
            append(QStringView());
        append(QString(u'[' + kSection + u']'));
        for (const QString& slotLine : slotLines)
            append(slotLine);
    }
    return encode(out, file.encoding);
}

} // namespace slotstore
