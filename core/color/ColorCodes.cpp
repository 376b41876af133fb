#include "ColorCodes.h"

#include "modColor.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace modColor {

namespace {

// Nearest 32-bit integer, halves to the even neighbour. The rule is spelled out rather than
// left to std::nearbyint so that it does not depend on the floating-point rounding mode.
// Infinity and NaN (a sum that left the double range) are overflows like any other.
std::int32_t NearestInt32(double x)
{
    if (!std::isfinite(x))
        throw ColorOverflow("colour code out of range");
    const double below = std::floor(x);
    const double fraction = x - below; // exact for every finite double
    double nearest = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        nearest = below + 1.0;
    // Checked before the conversion: converting an out-of-range double is undefined.
    if (nearest < static_cast<double>(std::numeric_limits<std::int32_t>::min())
        || nearest > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        throw ColorOverflow("colour code out of range");
    return static_cast<std::int32_t>(nearest);
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The number at the start of s, as typed or pasted into the decimal and RGB boxes:
//   [+|-] digits [. digits] [(e|E) [+|-] digits]
// with at least one mantissa digit; reading stops at the first character that does not fit.
// Only this plain decimal form is read. Radix prefixes ("0x10", "&H10"), "inf", "nan",
// blanks and tabs are not numbers here, so "0x10" reads 0, "inf" reads 0 and "1\t2" reads 1;
// an exponent marker without digits is left unread ("1e" reads 1). The conversion is
// locale-independent (std::from_chars): the application may run under a locale with a
// decimal comma. A number too large for a double throws; one too small for it reads 0.
double LeadingNumber(std::string_view s)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t mantissaBegin = i;
    std::size_t intDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++intDigits;
    }
    std::size_t fracDigits = 0;
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        while (j < s.size() && IsDigit(s[j]))
            ++j;
        fracDigits = j - i - 1;
        if (intDigits + fracDigits > 0)
            i = j;
    }
    if (intDigits + fracDigits == 0)
        return 0.0;
    const std::size_t mantissaEnd = i;

    // Decimal exponent, saturated: only its sign matters once it is far out of range.
    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            expNegative = s[j] == '-';
            ++j;
        }
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) {
                if (exponent < 100000)
                    exponent = exponent * 10 + (s[j] - '0');
                ++j;
            }
            if (expNegative)
                exponent = -exponent;
            i = j;
        }
    }

    double magnitude = 0.0;
    const char* first = s.data() + mantissaBegin;
    const char* last = s.data() + i;
    const auto [end, ec] = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double. Tell them apart by the decimal position of
        // the first significant digit: at or above the units place it can only be too large.
        // leading = power of ten of the first non-zero digit, plus one.
        std::int64_t leading = static_cast<std::int64_t>(intDigits) + exponent;
        for (std::size_t k = mantissaBegin; k < mantissaEnd && (s[k] == '0' || s[k] == '.'); ++k) {
            if (s[k] == '0')
                --leading;
        }
        if (leading > 0)
            throw ColorOverflow("colour code out of range");
        return 0.0;
    }
    if (ec != std::errc() || end != last)
        return 0.0; // cannot happen for the scanned form; read as no number
    if (magnitude == 0.0)
        return 0.0;
    return negative ? -magnitude : magnitude;
}

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}

// Length in bytes of the UTF-8 character at s[pos]. A byte that does not begin a well-formed
// sequence counts as one character of its own, so malformed text still splits predictably.
std::size_t CharLength(std::string_view s, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(s[pos]);
    std::size_t length = 1;
    unsigned char secondMin = 0x80, secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondMin = 0xA0; // no overlong forms
        if (lead == 0xED)
            secondMax = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondMin = 0x90;
        if (lead == 0xF4)
            secondMax = 0x8F; // nothing past U+10FFFF
    } else {
        return 1;
    }
    if (pos + length > s.size())
        return 1;
    const auto second = static_cast<unsigned char>(s[pos + 1]);
    if (second < secondMin || second > secondMax)
        return 1;
    for (std::size_t k = 2; k < length; ++k) {
        if (!IsContinuation(static_cast<unsigned char>(s[pos + k])))
            return 1;
    }
    return length;
}

std::size_t CharCount(std::string_view s)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < s.size(); pos += CharLength(s, pos))
        ++count;
    return count;
}

void AppendHex2(std::string& out, int byte)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[(byte >> 4) & 0xF];
    out += kDigits[byte & 0xF];
}

} // namespace

std::string LongCode(std::int32_t value)
{
    return std::to_string(value);
}

std::string HexCode(std::int32_t value)
{
    std::string code = "#";
    AppendHex2(code, Red(value));
    AppendHex2(code, Green(value));
    AppendHex2(code, Blue(value));
    return code;
}

std::string RgbCode(std::int32_t value)
{
    return std::to_string(Red(value)) + ',' + std::to_string(Green(value)) + ','
        + std::to_string(Blue(value));
}

std::string Condense(std::string_view s)
{
    std::string condensed;
    condensed.reserve(s.size());
    for (const char ch : s) {
        if (ch != ' ')
            condensed += ch;
    }
    return condensed;
}

std::int32_t HexToLong(std::string_view s)
{
    if (CharCount(s) > 255)
        return 0;
    // Read from the last digit up, adding each as it comes, so that an overflow among the low
    // digits is raised even when a bad digit further left would have made the run 0. Any
    // non-ASCII character is a bad digit, so the digits read before it are ASCII and each byte
    // position from the end is also its character position.
    std::int32_t result = 0;
    double place = 1.0; // 16^position; at most 16^254 here, well inside the double range
    for (std::size_t i = s.size(); i-- > 0;) {
        const int digit = HexDigitValue(s[i]);
        if (digit < 0)
            return 0;
        result = NearestInt32(static_cast<double>(result) + digit * place);
        place *= 16.0;
    }
    return result;
}

std::int32_t HexTextToColor(std::string& text)
{
    if (!text.empty() && text.front() == '#')
        text.erase(0, 1);
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    }

    // Pairs of characters, lowest channel first. Past 128 pairs 256^k is no longer a finite
    // double, and the sum then overflows even when those pairs are zero.
    std::int32_t result = 0;
    double scale = 1.0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = CharLength(text, pos);
        if (pos + length < text.size())
            length += CharLength(text, pos + length);
        const std::int32_t pair = HexToLong(std::string_view(text).substr(pos, length));
        result = NearestInt32(static_cast<double>(result) + scale * pair);
        scale *= 256.0;
        pos += length;
    }
    return result;
}

std::int32_t RgbTextToColor(std::string_view text)
{
    // Parts are not clamped: 256,0,0 carries into green. Each part's number is taken as read
    // (fractions included) and only the running sum is rounded, once per part.
    std::int32_t result = 0;
    double scale = 1.0;
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = text.find(',', begin);
        const std::string_view part = text.substr(
            begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
        result = NearestInt32(static_cast<double>(result) + LeadingNumber(part) * scale);
        if (comma == std::string_view::npos)
            break;
        scale *= 256.0;
        begin = comma + 1;
    }
    return result;
}

std::int32_t LongTextToColor(std::string_view text)
{
    return NearestInt32(LeadingNumber(text));
}

} // namespace modColor
