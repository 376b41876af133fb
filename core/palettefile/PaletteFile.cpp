/*
 * Reads palette text into a list of colours and writes a list back, in three formats: a GIMP
 * palette, a list of hex codes one per line, or a CSS ":root" rule of custom properties.
 * ReadPalette drops a UTF-8 byte order mark, refuses text that holds a NUL, and picks the format
 * from the first non-blank line. The GIMP and hex readers then continue on the same Lines cursor,
 * while the CSS reader rescans the whole text with CssScanner, which counts lines by itself. Each
 * refusal is built by failure, which records the line, kind and detail and fills in the kind's
 * sentence. Each reader refuses the colour past maxColors, and a successful reading with no
 * colours becomes NoColour.
 */
#include "PaletteFile.h"

#include "ColorCodes.h"
#include "ReadColor.h"
#include "TextScan.h"
#include "Translatable.h"
#include "modColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace palettefile {

namespace {

using modColor::isLineBlank;

std::string_view trimmed(std::string_view s)
{
    return modColor::trimmed(s, isLineBlank);
}

// substr clamps its length, so a prefix longer than s simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// tolower is given an unsigned char, because passing a negative char to it is undefined behaviour.
std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The lines of a text, each without its line end, numbered from 1.
class Lines
{
public:
    explicit Lines(std::string_view text)
        : rest_(text)
    { }
    // Empty text yields one empty line, and a text ending in '\n' yields a final empty line, so
    // callers must expect blank lines.
    bool next(std::string_view& line)
    {
        if (done_)
            return false;
        const std::size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        // Removes one '\r' at the end, so files with CRLF line ends read like files with LF line
        // ends.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        done_ = end == std::string_view::npos;
        if (!done_)
            rest_.remove_prefix(end + 1);
        // Counts the lines handed out, so number() is the number of the line last returned.
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    std::string_view rest_;
    int number_ = 0;
    bool done_ = false;
};

// Only %1 is filled here. A sentence with more markers, such as NotAColour, is filled again by its
// caller.
Reading failure(int line, Problem kind, std::string detail = {})
{
    Reading reading;
    reading.line = line;
    reading.kind = kind;
    reading.detail = std::move(detail);
    reading.problem = notation::fillIn(sentenceOf(kind), { reading.detail });
    return reading;
}

// TooMany's sentence has %1 twice, so a limit of 16 reads "more than 16 colours (there are 16
// slots)".
Reading tooMany(int line, std::size_t maxColors)
{
    return failure(line, Problem::TooMany, std::to_string(maxColors));
}

// "R G B" then an optional name; each channel a decimal 0..255.
std::optional<std::int32_t> readGimpColor(std::string_view line)
{
    std::array<int, 3> channels {};
    for (int& channel : channels) {
        while (!line.empty() && isLineBlank(line.front()))
            line.remove_prefix(1);
        std::size_t digits = 0;
        // Stops counting at four digits. A run of four or more digits is refused, which also keeps
        // stoi below overflow; "0255" is refused while "007" is read as 7.
        while (digits < line.size() && digits < 4
            && std::isdigit(static_cast<unsigned char>(line[digits])))
            ++digits;
        if (digits == 0 || digits == 4)
            return std::nullopt;
        channel = std::stoi(std::string(line.substr(0, digits)));
        if (channel > 255)
            return std::nullopt;
        line.remove_prefix(digits);
        // Each channel must end at a blank or at the line's end, so "12a" is refused, and a name
        // after the third channel must begin with a blank. For example, "255 128 0 Orange" gives
        // RGB(255, 128, 0).
        if (!line.empty() && !isLineBlank(line.front()))
            return std::nullopt;
    }
    return modColor::RGB(channels[0], channels[1], channels[2]);
}

// Continues after the "GIMP Palette" line that ReadPalette consumed. Blank lines, '#' comments and
// the Name: and Columns: headers are skipped.
Reading readGimp(Lines& lines, std::size_t maxColors)
{
    Reading reading;
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#' || startsWith(text, "Name:")
            || startsWith(text, "Columns:"))
            continue;
        const auto color = readGimpColor(text);
        if (!color)
            return failure(lines.number(), Problem::NotGimpLine, std::string(text));
        // The limit is checked before each push, so exactly maxColors colours are accepted and the
        // next colour line fails with its own number; a limit of 0 fails on the first colour.
        if (reading.colors.size() == maxColors)
            return tooMany(lines.number(), maxColors);
        reading.colors.push_back(*color);
    }
    return reading;
}

std::optional<std::int32_t> readHexLine(std::string_view text)
{
    // A text of six characters gets a '#' in front, so "FF8000" is read as "#FF8000". Any other
    // length goes to the reader as it is.
    if (text.size() == 6) // a bare RRGGBB, as many palette sites give them
        return notation::readColor("#" + std::string(text), notation::Forms::HexCode).value;
    return notation::readColor(text, notation::Forms::HexCode).value;
}

Reading readHexList(Lines& lines, std::string_view first, std::size_t maxColors)
{
    Reading reading;
    std::string_view line = first;
    // The loop tests at its end, so the first non-blank line that ReadPalette found is read before
    // any further line is pulled. In a do-while, continue jumps to the test, so blank lines still
    // advance.
    do {
        const std::string_view text = trimmed(line);
        if (text.empty())
            continue;
        const auto color = readHexLine(text);
        // lines.number() is the number of the line being read, because that line is always the one
        // last returned by Lines.
        if (!color)
            return failure(lines.number(), Problem::NotHexLine, std::string(text));
        if (reading.colors.size() == maxColors)
            return tooMany(lines.number(), maxColors);
        reading.colors.push_back(*color);
    } while (lines.next(line));
    return reading;
}

// A small scanner for the one CSS rule this reads: ":root { --name: colour; ... }", with comments.
class CssScanner
{
public:
    explicit CssScanner(std::string_view text)
        : text_(text)
    { }

    // Skips blanks, line ends and comments; false with problem_ set for a comment left open.
    bool skipSpace()
    {
        for (;;) {
            while (pos_ < text_.size() && (isLineBlank(text_[pos_]) || text_[pos_] == '\n')) {
                advance();
            }
            if (text_.substr(pos_, 2) != "/*")
                return true;
            // A comment left open is reported at the line where it began, not at the end of the
            // text.
            const int opened = line_;
            const std::size_t end = text_.find("*/", pos_ + 2);
            if (end == std::string_view::npos) {
                problemLine_ = opened;
                problem_ = Problem::OpenComment;
                return false;
            }
            // Steps over the comment one character at a time, so line_ counts the line ends inside
            // it.
            while (pos_ < end + 2)
                advance();
        }
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    bool take(std::string_view token)
    {
        if (text_.substr(pos_, token.size()) != token)
            return false;
        for (std::size_t i = 0; i < token.size(); ++i)
            advance();
        return true;
    }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    // Characters up to (not including) any of stops, or the end of the line.
    std::string_view until(std::string_view stops)
    {
        const std::size_t start = pos_;
        // Also stops at a line end, so a value never spans lines; a value missing its ';' ends at
        // the newline.
        while (pos_ < text_.size() && stops.find(text_[pos_]) == std::string_view::npos
            && text_[pos_] != '\n')
            advance();
        return text_.substr(start, pos_ - start);
    }
    std::string_view identifier()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size()
            && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '-'
                || text_[pos_] == '_'))
            advance();
        return text_.substr(start, pos_ - start);
    }
    int line() const { return line_; }
    Reading failed() const { return failure(problemLine_, problem_); }
    Reading fail(Problem problem, std::string detail = {}) const
    {
        return failure(line_, problem, std::move(detail));
    }

private:
    // Every move of pos_ goes through here, which keeps line_ in step with the position.
    void advance()
    {
        if (text_[pos_] == '\n')
            ++line_;
        ++pos_;
    }
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    // Only skipSpace sets this; failed() reports it, while fail() reports the current line.
    int problemLine_ = 0;
    Problem problem_ = Problem::None;
};

// Scans the whole text from its start; ReadPalette's reading of lines served only to choose this
// format.
Reading readCssPalette(std::string_view text, std::size_t maxColors)
{
    CssScanner css(text);
    if (!css.skipSpace())
        return css.failed();
    if (!css.take(":root"))
        return css.fail(Problem::ExpectedRoot);
    if (!css.skipSpace())
        return css.failed();
    if (!css.take("{"))
        return css.fail(Problem::ExpectedBrace);
    Reading reading;
    for (;;) {
        if (!css.skipSpace())
            return css.failed();
        if (css.atEnd())
            return css.fail(Problem::RootNotClosed);
        if (css.take("}"))
            break;
        // Empty declarations, such as ";;", are skipped.
        if (css.take(";"))
            continue;
        if (!css.take("--"))
            return css.fail(Problem::ExpectedProperty);
        const std::string name = "--" + std::string(css.identifier());
        // A bare "--" with no identifier after it is refused.
        if (name.size() == 2)
            return css.fail(Problem::ExpectedProperty);
        if (!css.skipSpace())
            return css.failed();
        if (!css.take(":"))
            return css.fail(Problem::ExpectedColon, name);
        if (!css.skipSpace())
            return css.failed();
        // The line is taken before the value is read, so a refusal names the value's own line.
        const int line = css.line();
        const std::string_view value = trimmed(css.until(";}"));
        // Any colour a stylesheet can write (frameworks write their palettes in oklch()); the
        // program's own forms that are no CSS are refused, as a stylesheet would refuse them.
        const notation::ColorReading color = notation::readColor(value, notation::Forms::Css);
        if (!color.value) {
            // Keeps the value and the colour reader's kind and detail beside the filled sentence,
            // so a caller has the parts as well as the text.
            Reading refused = failure(line, Problem::NotAColour, name);
            refused.value = value;
            refused.colour = color.kind;
            refused.colourDetail = color.detail;
            // Refills with three arguments: %1 the property's name, %2 the colour reader's own
            // sentence, %3 the value. For example, "--brand: bleu" gives "--brand is not a colour
            // (reason): \"bleu\"".
            refused.problem = notation::fillIn(
                sentenceOf(Problem::NotAColour), { name, color.problem, refused.value });
            return refused;
        }
        if (reading.colors.size() == maxColors)
            return tooMany(line, maxColors);
        reading.colors.push_back(*color.value);
        if (!css.skipSpace())
            return css.failed();
        // Since blanks and line ends were skipped, a value followed on the next line by '}' is
        // accepted without a ';'. The ';' or '}' itself is taken at the top of the loop.
        if (css.peek() != ';' && css.peek() != '}')
            return css.fail(Problem::ExpectedSemicolon, name);
    }
    if (!css.skipSpace())
        return css.failed();
    // Only blanks and comments may follow the closing brace.
    if (!css.atEnd())
        return css.fail(Problem::TextAfterRoot);
    return reading;
}

} // namespace

std::optional<Format> FormatNamed(std::string_view name)
{
    // Only these exact lowercase names match; "txt" and upper-case names give nullopt.
    if (name == "hex")
        return Format::Hex;
    if (name == "gpl")
        return Format::Gimp;
    if (name == "css")
        return Format::Css;
    return std::nullopt;
}

std::optional<Format> FormatForFileName(std::string_view fileName)
{
    // Uses the suffix after the last dot, in any case: "a.b.GPL" is Gimp, a name with no dot gives
    // nullopt, and ".css" alone is Css.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string suffix = lowered(fileName.substr(dot + 1));
    if (suffix == "gpl")
        return Format::Gimp;
    if (suffix == "css")
        return Format::Css;
    if (suffix == "hex" || suffix == "txt")
        return Format::Hex;
    return std::nullopt;
}

const char* SuffixOf(Format format)
{
    switch (format) {
    case Format::Gimp:
        return "gpl";
    case Format::Css:
        return "css";
    case Format::Hex:
        break;
    }
    // Hex, and any value outside the enum, get "hex".
    return "hex";
}

std::string WritePalette(const std::vector<std::int32_t>& colors, Format format)
{
    std::string out;
    switch (format) {
    case Format::Hex:
        for (const std::int32_t color : colors)
            out += modColor::HexCode(color & 0xFFFFFF) + "\n";
        break;
    case Format::Gimp: {
        // Columns is the number of colours, so every slot sits on one row. The header, Name:,
        // Columns: and '#' lines are exactly what readGimp skips.
        out = "GIMP Palette\nName: Colvane slots\nColumns: " + std::to_string(colors.size())
            + "\n#\n";
        int number = 1;
        for (const std::int32_t color : colors) {
            std::array<char, 16> rgb {};
            // Right-aligns each channel to width 3, so RGB(255, 128, 0) becomes "255 128   0". The
            // eleven characters and the terminating NUL fit in 16.
            std::snprintf(rgb.data(), rgb.size(), "%3d %3d %3d", modColor::Red(color),
                modColor::Green(color), modColor::Blue(color));
            out += std::string(rgb.data()) + "\tSlot " + std::to_string(number++) + "\n";
        }
        break;
    }
    case Format::Css: {
        // The text begins with ":root", so ReadPalette picks the CSS reader for it.
        out = ":root {\n";
        int number = 1;
        for (const std::int32_t color : colors) {
            out += "  --slot-" + std::to_string(number++) + ": "
                + modColor::HexCode(color & 0xFFFFFF) + ";\n";
        }
        out += "}\n";
        break;
    }
    }
    return out;
}

const char* sentenceOf(Problem kind)
{
    // Sentences for translation under the "palettefile" context. None and values outside the enum
    // get the empty sentence.
    switch (kind) {
    case Problem::None:
        break;
    case Problem::BinaryData:
        return COLVANE_TRANSLATABLE("palettefile", "binary data, not a palette file");
    case Problem::NoColour:
        return COLVANE_TRANSLATABLE("palettefile", "the file holds no colour");
    case Problem::TooMany:
        return COLVANE_TRANSLATABLE("palettefile", "more than %1 colours (there are %1 slots)");
    case Problem::NotGimpLine:
        return COLVANE_TRANSLATABLE(
            "palettefile", "expected \"R G B name\" with R, G and B from 0 to 255, found \"%1\"");
    case Problem::NotHexLine:
        return COLVANE_TRANSLATABLE("palettefile", "expected a colour #RRGGBB, found \"%1\"");
    case Problem::OpenComment:
        return COLVANE_TRANSLATABLE("palettefile", "a comment is not closed");
    case Problem::ExpectedRoot:
        return COLVANE_TRANSLATABLE("palettefile", "expected a :root rule");
    case Problem::ExpectedBrace:
        return COLVANE_TRANSLATABLE("palettefile", "expected \"{\" after :root");
    case Problem::RootNotClosed:
        return COLVANE_TRANSLATABLE("palettefile", "the :root rule is not closed with \"}\"");
    case Problem::ExpectedProperty:
        return COLVANE_TRANSLATABLE(
            "palettefile", "expected a custom property \"--name: #RRGGBB;\"");
    case Problem::ExpectedColon:
        return COLVANE_TRANSLATABLE("palettefile", "expected \":\" after %1");
    case Problem::NotAColour:
        return COLVANE_TRANSLATABLE("palettefile", "%1 is not a colour (%2): \"%3\"");
    case Problem::ExpectedSemicolon:
        return COLVANE_TRANSLATABLE("palettefile", "expected \";\" after %1");
    case Problem::TextAfterRoot:
        return COLVANE_TRANSLATABLE("palettefile", "unexpected text after the :root rule");
    }
    return "";
}

Reading ReadPalette(std::string_view text, std::size_t maxColors)
{
    if (startsWith(text, "\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        const auto line
            = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
        return failure(static_cast<int>(line), Problem::BinaryData);
    }

    Lines lines(text);
    std::string_view first;
    bool any = false;
    // Skips leading blank lines. If any ends false, every line was blank, including for empty
    // text, and the file holds no colour.
    while ((any = lines.next(first)) && trimmed(first).empty()) { }
    if (!any)
        return failure(0, Problem::NoColour);

    const std::string_view head = trimmed(first);
    Reading reading;
    // The header must be the whole trimmed line. readGimp then continues on the line after it.
    if (head == "GIMP Palette")
        reading = readGimp(lines, maxColors);
    else if (startsWith(head, ":root") || startsWith(head, "/*"))
        reading = readCssPalette(text, maxColors);
    else
        reading = readHexList(lines, first, maxColors);
    if (reading.ok() && reading.colors.empty())
        return failure(0, Problem::NoColour);
    return reading;
}

} // namespace palettefile
