/*
 * add keeps the list newest first without a colour repeated in a row. read turns file text into
 * entries plus a count of skipped lines, and write gives the text back.
 */
#include "ColorHistory.h"

#include "ColorCodes.h"
#include "ReadColor.h"
#include "TextScan.h"
#include "modColor.h"

#include <algorithm>

namespace history {

namespace {

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, so UTF-8 text is not refused.
    return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

} // namespace

void add(Colors& colors, std::int32_t color)
{
    // Only a repeat of the newest entry is refused; the same colour further back stays and the new
    // one goes in front.
    if (!modColor::IsColorValue(color) || (!colors.empty() && colors.front() == color))
        return;
    colors.insert(colors.begin(), color);
    if (colors.size() > kCapacity)
        colors.resize(kCapacity);
}

std::optional<Reading> read(std::string_view text)
{
    if (std::any_of(text.begin(), text.end(), isControl))
        return std::nullopt;
    Reading reading;
    while (!text.empty()) {
        // find gives npos on the last line without a newline; the min turns that into the text's
        // end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = modColor::trimmed(text.substr(0, end), modColor::isLineBlank);
        // Drops the line and its newline; when the line ran to the end, end + 1 is clamped so
        // remove_prefix stays in range.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty())
            continue;
        const std::optional<std::int32_t> color
            = notation::readColor(line, notation::Forms::HexCode).value;
        if (!color) {
            ++reading.skipped;
            continue;
        }
        // The file lists newest first, so keeping the first kCapacity keeps the newest; only the
        // entry just kept is compared.
        if (reading.colors.size() < kCapacity
            && (reading.colors.empty() || reading.colors.back() != *color))
            reading.colors.push_back(*color);
    }
    return reading;
}

std::string write(const Colors& colors)
{
    std::string text;
    // Seven characters and a newline per colour.
    text.reserve(colors.size() * 8);
    for (const std::int32_t color : colors) {
        text += modColor::HexCode(color);
        text += '\n';
    }
    return text;
}

} // namespace history
