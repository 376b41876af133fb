/*
 * Reads one colour written in stylesheet syntax in two passes. Tokenizer turns the text into a
 * fixed array of tokens ending in an End token, and Parser walks them by recursive descent into a
 * hex colour, a named colour or a colour function. Every problem is raised by refuse as a thrown
 * Refusal carrying a byte offset, a ReadProblem and an optional detail; only readCss catches it,
 * copying these into the CssReading. Components are resolved into each space's own units and
 * clamped as each notation requires. Relative colours, computed functions, currentcolor and system
 * colours are refused.
 */
#include "CssColor.h"

#include "CssNames.h"
#include "Notation.h"
#include "TextScan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace notation {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The marker for a hue of none, passed on to the writers as it is.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

enum class Kind {
    Number,
    Percentage,
    Dimension, // a number with a unit
    Ident,
    Function, // an identifier straight followed by "("
    Hash,
    Comma,
    Slash,
    Open, // "(" on its own
    Close,
    End,
};

struct Token
{
    // Byte offset of the token's first character, used as the position of any refusal about it.
    Kind kind = Kind::End;
    std::size_t at = 0;
    double value = 0; // Number, Percentage, Dimension
    std::string text; // Ident, Function, Hash: lower case; Dimension: the unit in lower case
};

// A refusal: where and why. Thrown inside this file only, caught by readCss, so that the
// recursive parts need not thread a status through every call.
struct Refusal
{
    std::size_t at;
    ReadProblem kind;
    std::string detail;
};

// Being [[noreturn]] lets a switch end a case in refuse without a break, and lets a
// value-returning function end in it.
[[noreturn]] void refuse(std::size_t at, ReadProblem kind, std::string detail = {})
{
    throw Refusal { at, kind, std::move(detail) };
}

using modColor::hexDigit;
constexpr auto isWhitespace = modColor::isCssBlank;
constexpr auto isDigit = modColor::isDecimalDigit;

bool isNameStart(char c)
{
    // Bytes from 0x80 up count as name characters, so a multi-byte UTF-8 sequence stays inside one
    // identifier instead of being refused byte by byte.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'
        || static_cast<unsigned char>(c) >= 0x80;
}
bool isNameChar(char c)
{
    return isNameStart(c) || isDigit(c) || c == '-';
}
char lower(char c)
{
    // ASCII-only lower-casing that does not depend on the locale; every other byte passes through
    // unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// A colour has at most 14 tokens (cmyk() with commas and an alpha, and the end); anything longer
// is refused, so reading allocates no list.
struct Tokens
{
    std::array<Token, 16> list;
    std::size_t count = 0;
};

class Tokenizer
{
public:
    explicit Tokenizer(std::string_view text)
        : s_(text)
    { }

    Tokens run()
    {
        Tokens tokens;
        for (;;) {
            skipWhitespace();
            // Checked before each token, End included, so at most 16 tokens fit and the last of
            // them must be End; a seventeenth attempt is refused as TooLong.
            if (tokens.count == tokens.list.size())
                refuse(pos_, ReadProblem::TooLong);
            Token& token = tokens.list[tokens.count++];
            token = next();
            if (token.kind == Kind::End)
                return tokens;
        }
    }

private:
    // Reads past the end as '\0', so one or two characters of lookahead never need a bounds test;
    // next still detects the real end by position.
    char at(std::size_t i) const { return i < s_.size() ? s_[i] : '\0'; }

    void skipWhitespace()
    {
        for (;;) {
            if (isWhitespace(at(pos_))) {
                ++pos_;
            } else if (at(pos_) == '/' && at(pos_ + 1) == '*') {
                const std::size_t close = s_.find("*/", pos_ + 2);
                if (close == std::string_view::npos)
                    refuse(pos_, ReadProblem::OpenComment);
                pos_ = close + 2;
            } else {
                return;
            }
        }
    }

    bool startsNumber(std::size_t i) const
    {
        // A sign counts only when a digit, or a dot and then a digit, follows it: "-5" and "-.5"
        // start numbers, while "-" and "." on their own do not.
        if (at(i) == '+' || at(i) == '-')
            ++i;
        return isDigit(at(i)) || (at(i) == '.' && isDigit(at(i + 1)));
    }

    bool startsName(std::size_t i) const
    {
        // A leading hyphen starts a name when a name character or a second hyphen follows it, as
        // in "-x" or "--x".
        if (at(i) == '-')
            return isNameStart(at(i + 1)) || at(i + 1) == '-';
        return isNameStart(at(i));
    }

    std::string name()
    {
        std::string out;
        while (pos_ < s_.size() && isNameChar(s_[pos_]))
            out += lower(s_[pos_++]);
        // Escapes are refused rather than decoded, so a name is exactly the characters it shows,
        // lower-cased.
        if (at(pos_) == '\\')
            refuse(pos_, ReadProblem::Escape);
        return out;
    }

    // Scans the longest number the grammar allows, then converts the scanned slice with
    // from_chars, which does not depend on the locale.
    double number()
    {
        const std::size_t start = pos_;
        if (at(pos_) == '+' || at(pos_) == '-')
            ++pos_;
        while (isDigit(at(pos_)))
            ++pos_;
        if (at(pos_) == '.' && isDigit(at(pos_ + 1))) {
            ++pos_;
            while (isDigit(at(pos_)))
                ++pos_;
        }
        // An "e" is an exponent only when digits follow; otherwise it starts a unit ("1em").
        if (lower(at(pos_)) == 'e') {
            std::size_t i = pos_ + 1;
            if (at(i) == '+' || at(i) == '-')
                ++i;
            if (isDigit(at(i))) {
                pos_ = i;
                while (isDigit(at(pos_)))
                    ++pos_;
            }
        }
        std::string_view text = s_.substr(start, pos_ - start);
        if (text.front() == '+')
            text.remove_prefix(1); // from_chars takes no plus sign
        double value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // A value out of range, such as "1e999", makes from_chars report an error; together with
        // the finiteness test, this keeps any infinity from reaching the parser.
        if (result.ec != std::errc() || !std::isfinite(value))
            refuse(start, ReadProblem::HugeNumber);
        return value;
    }

    Token next()
    {
        Token token;
        token.at = pos_;
        const char c = at(pos_);
        // The end is judged by position, not by the '\0' that at returns, so a real NUL byte in
        // the text falls through to the unexpected-character refusal.
        if (pos_ >= s_.size()) {
            token.kind = Kind::End;
        } else if (startsNumber(pos_)) {
            token.value = number();
            if (at(pos_) == '%') {
                ++pos_;
                token.kind = Kind::Percentage;
            } else if (startsName(pos_)) {
                token.kind = Kind::Dimension;
                token.text = name();
            } else {
                token.kind = Kind::Number;
            }
        } else if (startsName(pos_)) {
            token.text = name();
            // Only a "(" right after the name makes a function; "rgb (" reads as an identifier
            // followed by Open.
            if (at(pos_) == '(') {
                ++pos_;
                token.kind = Kind::Function;
            } else {
                token.kind = Kind::Ident;
            }
        } else if (c == '#') {
            ++pos_;
            token.kind = Kind::Hash;
            // The hash's text is whatever name characters follow, lower-cased; an empty or non-hex
            // text is left for hex to check for length and digits.
            token.text = name();
        } else if (c == ',' || c == '/' || c == '(' || c == ')') {
            ++pos_;
            token.kind = c == ',' ? Kind::Comma
                : c == '/'        ? Kind::Slash
                : c == '('        ? Kind::Open
                                  : Kind::Close;
        } else {
            refuse(pos_, ReadProblem::UnexpectedCharacter, std::string(1, c));
        }
        return token;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// Functions that stand for a colour computed elsewhere or later, never for one fixed colour.
bool isComputingFunction(const std::string& name)
{
    static const char* const names[] = { "calc", "var", "env", "attr", "color-mix", "light-dark",
        "contrast-color", "min", "max", "clamp", "round", "mod", "rem", "abs", "sign", "sin", "cos",
        "tan", "asin", "acos", "atan", "atan2", "pow", "sqrt", "hypot", "log", "exp" };
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// System colours follow the desktop's theme.
bool isSystemColor(const std::string& name)
{
    static const char* const names[] = { "accentcolor", "accentcolortext", "activetext",
        "buttonborder", "buttonface", "buttontext", "canvas", "canvastext", "field", "fieldtext",
        "graytext", "highlight", "highlighttext", "linktext", "mark", "marktext", "selecteditem",
        "selecteditemtext", "visitedtext", "activeborder", "activecaption", "appworkspace",
        "background", "buttonhighlight", "buttonshadow", "captiontext", "inactiveborder",
        "inactivecaption", "inactivecaptiontext", "infobackground", "infotext", "menu", "menutext",
        "scrollbar", "threeddarkshadow", "threedface", "threedhighlight", "threedlightshadow",
        "threedshadow", "window", "windowframe", "windowtext" };
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// How a component's percentage and plain number are read.
enum class Component {
    Hue, // number (degrees) or angle
    Fraction, // number 0..1, or percentage (100% = 1)
    Percent, // number 0..100 standing for a percentage, or percentage; both to 0..1
    Byte, // number 0..255 or percentage; to 0..1
};

struct Value
{
    double value = 0; // in the space's own unit; NaN for none
    // none is kept apart from value so that each caller decides what it means: 0 for most
    // components and for alpha, NaN for a hue.
    bool none = false;
    bool percentage = false;
};
using Values = std::array<Value, 4>; // a function's values, at most four (cmyk())

class Parser
{
public:
    explicit Parser(const Tokens& tokens)
        : t_(tokens)
    { }

    CssColor color()
    {
        const Token& first = peek();
        CssColor result;
        switch (first.kind) {
        case Kind::Hash:
            result = hex(take());
            break;
        case Kind::Ident:
            result = named(take());
            break;
        case Kind::Function:
            result = function(take());
            break;
        case Kind::End:
            refuse(first.at, ReadProblem::NoColour);
        default:
            refuse(first.at, ReadProblem::ExpectedColour);
        }
        // The colour must use up every token, so "red blue" is refused at "blue".
        if (peek().kind != Kind::End)
            refuse(peek().at, ReadProblem::TextAfterColour);
        return result;
    }

private:
    // The index is clamped to the last token, which run always makes End, so reading past the end
    // keeps returning End; take never moves past it.
    const Token& peek() const { return t_.list[std::min(i_, t_.count - 1)]; }
    const Token& take()
    {
        const Token& token = peek();
        if (i_ < t_.count - 1)
            ++i_;
        return token;
    }

    static CssColor hex(const Token& token)
    {
        const std::string& digits = token.text;
        const std::size_t n = digits.size();
        // Only 3, 4, 6 or 8 digits make a colour; 4 and 8 also carry alpha.
        if (n != 3 && n != 4 && n != 6 && n != 8)
            refuse(token.at, ReadProblem::HexLength);
        int values[8] = {};
        for (std::size_t k = 0; k < n; ++k) {
            values[k] = hexDigit(digits[k]); // digits are lower case already
            if (values[k] < 0)
                refuse(token.at + 1 + k, ReadProblem::NotHexDigit, std::string(1, digits[k]));
        }
        const bool shortForm = n <= 4;
        const auto channel = [&](std::size_t k) {
            // Short forms repeat each digit, so "#1ac" gives 1 * 17 = 17, 10 * 17 = 170 and 12 *
            // 17 = 204, the same as "#11aacc".
            return shortForm ? values[k] * 17 : values[2 * k] * 16 + values[2 * k + 1];
        };
        CssColor color;
        color.coords = { channel(0) / 255.0, channel(1) / 255.0, channel(2) / 255.0 };
        if (n == 4 || n == 8)
            color.alpha = channel(3) / 255.0;
        return color;
    }

    static CssColor named(const Token& token)
    {
        const std::string& name = token.text;
        // transparent sets only alpha and leaves the coordinates at their defaults.
        if (name == "transparent") {
            CssColor color;
            color.alpha = 0;
            return color;
        }
        // currentcolor depends on the element it is used on, so there is no single value to read.
        if (name == "currentcolor")
            refuse(token.at, ReadProblem::CurrentColor);
        if (isSystemColor(name))
            refuse(token.at, ReadProblem::SystemColour, name);
        // Named colours are looked up as packed 24-bit values and unpacked into 0..1 sRGB
        // channels.
        const std::optional<std::int32_t> value = cssNamedColor(name);
        if (!value)
            refuse(token.at, ReadProblem::UnknownName, name);
        CssColor color;
        color.coords = srgbOf(*value);
        return color;
    }

    // A component: a number, percentage, angle or none, as kind allows.
    Value component(Component kind, bool allowNone)
    {
        const Token& token = take();
        Value v;
        switch (token.kind) {
        // An identifier other than an allowed none, or "from", ends at the refusal after the
        // switch.
        case Kind::Ident:
            if (token.text == "none" && allowNone) {
                v.none = true;
                return v;
            }
            if (token.text == "from")
                refuse(token.at, ReadProblem::RelativeColour);
            break;
        case Kind::Number:
            // A plain number stays as written; scaling is left to resolve, which knows the
            // function's range.
            v.value = token.value;
            return v;
        case Kind::Percentage:
            if (kind == Component::Hue)
                refuse(token.at, ReadProblem::HuePercentage);
            // The percentage is kept raw with its flag set, and resolve scales it later.
            v.value = token.value;
            v.percentage = true;
            return v;
        case Kind::Dimension:
            if (kind != Component::Hue)
                refuse(token.at, ReadProblem::UnitInPlaceOfNumber, token.text);
            v.value = degrees(token);
            return v;
        case Kind::Function:
            if (isComputingFunction(token.text))
                refuse(token.at, ReadProblem::ComputedFunction, token.text);
            break;
        // A comma reaching this point was not expected by arguments, for example in a function
        // that has no legacy syntax.
        case Kind::Comma:
            refuse(token.at, ReadProblem::StrayComma);
        case Kind::Slash:
        case Kind::Close:
        case Kind::End:
            refuse(token.at, ReadProblem::MissingValue);
        default:
            break;
        }
        // Every case that does not return ends here, so the function never runs off its end.
        refuse(token.at,
            kind == Component::Hue ? ReadProblem::ExpectedHue : ReadProblem::ExpectedNumber);
    }

    static double degrees(const Token& token)
    {
        const std::string& unit = token.text;
        if (unit == "deg")
            return token.value;
        if (unit == "rad")
            return token.value * 180 / kPi;
        // 400 grad make one full turn, hence 0.9 degrees per grad; 0.5turn gives 180 degrees.
        if (unit == "grad")
            return token.value * 0.9;
        if (unit == "turn")
            return token.value * 360;
        refuse(token.at, ReadProblem::UnknownAngleUnit, unit);
    }

    // The arguments of a function, as components of the given kinds, in the modern (spaces and
    // "/ alpha") or legacy (commas) syntax. Legacy syntax takes no none.
    Values arguments(
        std::initializer_list<Component> kinds, bool legacyAllowed, double& alpha, bool& legacy)
    {
        Values values {};
        legacy = false;
        std::size_t k = 0;
        for (const Component kind : kinds) {
            // The syntax is decided at the second component only: a comma right after the first
            // value switches to legacy, and from then on each value must be preceded by a comma.
            // In a function without legacy syntax, such as lab(50, 0, 0), the comma reaches
            // component instead and is refused there as stray.
            if (k == 1 && legacyAllowed && peek().kind == Kind::Comma)
                legacy = true;
            if (k > 0 && legacy) {
                if (peek().kind != Kind::Comma)
                    refuse(peek().at, ReadProblem::ExpectedComma);
                take();
            }
            // Legacy syntax passes allowNone as false, so a none written there is refused.
            values[k++] = component(kind, !legacy);
        }
        alpha = 1;
        const bool hasAlpha = legacy ? peek().kind == Kind::Comma : peek().kind == Kind::Slash;
        if (hasAlpha) {
            take();
            const Value a = component(Component::Fraction, !legacy);
            // An alpha of none counts as 0, and a percentage is divided by 100 before clamping:
            // 150% gives 1 and -0.2 gives 0.
            alpha = a.none ? 0 : std::clamp(a.percentage ? a.value / 100 : a.value, 0.0, 1.0);
        }
        const Token& close = take();
        // A comma after the values in modern syntax, as in "rgb(1 2 3, 0.5)", gets its own
        // refusal. A text that ends before ")" and one with an extra value, as in "rgb(1 2 3 4)",
        // get theirs below.
        if (close.kind == Kind::Comma && !legacy)
            refuse(close.at, ReadProblem::CommaAmongSpaces);
        if (close.kind != Kind::Close) {
            refuse(close.at,
                close.kind == Kind::End ? ReadProblem::MissingParenthesis
                                        : ReadProblem::TooManyValues);
        }
        return values;
    }

    // value in the space's unit: plain numbers as they are, percentages scaled so that 100% is
    // hundred; none is 0 (a hue's none stays NaN, for the writers' sake).
    static double resolve(const Value& v, double hundred)
    {
        if (v.none)
            return 0;
        // resolve on a 50 percentage with hundred 255 gives 127.5, while a plain 50 stays 50.
        return v.percentage ? v.value / 100 * hundred : v.value;
    }
    static double hue(const Value& v) { return v.none ? kNan : v.value; }

    CssColor function(const Token& token)
    {
        const std::string& name = token.text;
        CssColor color;
        bool legacy = false;
        if (name == "rgb" || name == "rgba") {
            const Values v = arguments(
                { Component::Byte, Component::Byte, Component::Byte }, true, color.alpha, legacy);
            // Legacy rgb() must use all numbers or all percentages, so "rgb(255, 50%, 0)" is
            // refused.
            if (legacy
                && !(v[0].percentage == v[1].percentage && v[1].percentage == v[2].percentage))
                refuse(token.at, ReadProblem::RgbCommasMixed);
            for (std::size_t k = 0; k < 3; ++k)
                color.coords[k] = std::clamp(resolve(v[k], 255) / 255, 0.0, 1.0);
        } else if (name == "hsl" || name == "hsla" || name == "hsv") {
            const bool hsv = name == "hsv";
            // hsv takes only the modern syntax, because legacyAllowed is false for it.
            const Values v = arguments({ Component::Hue, Component::Percent, Component::Percent },
                !hsv, color.alpha, legacy);
            // Legacy hsl() needs saturation and lightness as percentages; the modern syntax also
            // takes plain numbers 0..100, so hsl(120 50 25) gives s 0.5 and l 0.25.
            if (legacy && !(v[1].percentage && v[2].percentage))
                refuse(token.at, ReadProblem::HslCommasNeedPercent);
            color.space = hsv ? Space::Hsv : Space::Hsl;
            color.coords = { hue(v[0]), std::clamp(resolve(v[1], 100) / 100, 0.0, 1.0),
                std::clamp(resolve(v[2], 100) / 100, 0.0, 1.0) };
        } else if (name == "hwb") {
            const Values v = arguments({ Component::Hue, Component::Percent, Component::Percent },
                false, color.alpha, legacy);
            color.space = Space::Hwb;
            color.coords = { hue(v[0]), std::clamp(resolve(v[1], 100) / 100, 0.0, 1.0),
                std::clamp(resolve(v[2], 100) / 100, 0.0, 1.0) };
        } else if (name == "lab" || name == "oklab" || name == "lch" || name == "oklch") {
            // The ranges that percentages stand for are the notations' own.
            const NotationRow& row = *rowOfFunction(name);
            const bool polar = row.space == Space::Lch || row.space == Space::Oklch;
            const Values v = arguments({ Component::Fraction, Component::Fraction,
                                           polar ? Component::Hue : Component::Fraction },
                false, color.alpha, legacy);
            // hundred holds what 100% means for each component of this notation; lightness is
            // clamped between 0 and that value.
            const double lightness = row.hundred[0];
            color.space = row.space;
            color.coords[0] = std::clamp(resolve(v[0], lightness), 0.0, lightness);
            if (polar) {
                // Chroma may not be negative, and a hue of none stays NaN. The a and b of Lab and
                // OKLab keep their sign and are not clamped.
                color.coords[1] = std::max(resolve(v[1], row.hundred[1]), 0.0);
                color.coords[2] = hue(v[2]);
            } else {
                color.coords[1] = resolve(v[1], row.hundred[1]);
                color.coords[2] = resolve(v[2], row.hundred[2]);
            }
        } else if (name == "color") {
            // The space's identifier comes first, then three components where 100% is 1; values
            // outside 0..1 are kept as they are, with no clamping.
            color.space = predefinedSpace();
            const Values v
                = arguments({ Component::Fraction, Component::Fraction, Component::Fraction },
                    false, color.alpha, legacy);
            for (std::size_t k = 0; k < 3; ++k)
                color.coords[k] = resolve(v[k], 1);
        } else if (name == "cmyk" || name == "device-cmyk") {
            color = cmyk();
        } else if (isComputingFunction(name)) {
            refuse(token.at, ReadProblem::ComputedFunction, name);
        } else {
            refuse(token.at, ReadProblem::UnknownFunction, name);
        }
        return color;
    }

    Space predefinedSpace()
    {
        const Token& token = take();
        if (token.kind == Kind::Ident) {
            if (const std::optional<Space> space = predefinedSpaceNamed(token.text))
                return *space;
            if (token.text == "from")
                refuse(token.at, ReadProblem::RelativeColour);
        }
        // Any other token, an unlisted identifier included, is refused as an unknown space.
        refuse(token.at, ReadProblem::UnknownSpace);
    }

    // Naive device CMYK: each ink takes away its share of what black leaves.
    CssColor cmyk()
    {
        CssColor color;
        bool legacy = false;
        const Values v = arguments(
            { Component::Fraction, Component::Fraction, Component::Fraction, Component::Fraction },
            true, color.alpha, legacy);
        double inks[4];
        for (std::size_t k = 0; k < 4; ++k)
            inks[k] = std::clamp(resolve(v[k], 1), 0.0, 1.0);
        for (std::size_t k = 0; k < 3; ++k)
            color.coords[k] = 1 - std::min(1.0, inks[k] * (1 - inks[3]) + inks[3]);
        return color;
    }

    const Tokens& t_;
    std::size_t i_ = 0;
};

} // namespace

CssReading readCss(std::string_view text)
{
    CssReading reading;
    // Tokenizing and parsing share this one handler, so whichever refuses first decides the
    // reading.
    try {
        const Tokens tokens = Tokenizer(text).run();
        reading.color = Parser(tokens).color();
    } catch (const Refusal& refusal) {
        reading.at = refusal.at;
        reading.kind = refusal.kind;
        reading.detail = refusal.detail;
        // The problem text is built from the kind and detail; reading.color keeps its default
        // value.
        reading.problem = problemText(refusal.kind, refusal.detail);
    }
    return reading;
}

} // namespace notation
