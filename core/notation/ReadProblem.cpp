/*
 * Maps each kind of refused colour text to an English sentence marked for translation under the
 * "notation" context, and puts detail text into a sentence's numbered markers. problemText joins
 * the two: it takes the kind's sentence and fills its one marker with the detail. fillIn also
 * serves other sentences and other argument counts; the palette reader fills a sentence of its own
 * with three arguments. Sentences without a marker pass through fillIn unchanged, so any kind may
 * be given a detail.
 */
#include "ReadProblem.h"

#include "Translatable.h"

namespace notation {

const char* sentenceOf(ReadProblem kind)
{
    // A switch, not a table: the compiler names a kind that has no sentence.
    switch (kind) {
    // None has no sentence: it breaks out of the switch and gets the same empty result as a value
    // cast from an integer outside the enum.
    case ReadProblem::None:
        break;
    case ReadProblem::TooLong:
        return COLVANE_TRANSLATABLE("notation", "too long to be one colour");
    case ReadProblem::OpenComment:
        return COLVANE_TRANSLATABLE("notation", "a comment that is never closed");
    case ReadProblem::Escape:
        return COLVANE_TRANSLATABLE("notation", "an escaped character, which no colour needs");
    case ReadProblem::HugeNumber:
        return COLVANE_TRANSLATABLE("notation", "a number too large or too small to use");
    // Here %1 is the single character the reader stopped at, as the header's note on the kind
    // says.
    case ReadProblem::UnexpectedCharacter:
        return COLVANE_TRANSLATABLE("notation", "unexpected character \"%1\"");
    case ReadProblem::NoColour:
        return COLVANE_TRANSLATABLE("notation", "no colour given");
    case ReadProblem::ExpectedColour:
        return COLVANE_TRANSLATABLE(
            "notation", "expected a colour: #hex, a name or a function such as rgb()");
    case ReadProblem::TextAfterColour:
        return COLVANE_TRANSLATABLE("notation", "unexpected text after the colour");
    case ReadProblem::HexLength:
        return COLVANE_TRANSLATABLE("notation", "a hex colour has 3, 4, 6 or 8 digits");
    case ReadProblem::NotHexDigit:
        return COLVANE_TRANSLATABLE("notation", "\"%1\" is not a hex digit");
    case ReadProblem::CurrentColor:
        return COLVANE_TRANSLATABLE(
            "notation", "currentcolor is the colour of the text around it, not one fixed colour");
    case ReadProblem::SystemColour:
        return COLVANE_TRANSLATABLE(
            "notation", "\"%1\" is a system colour, which follows the desktop's theme");
    case ReadProblem::UnknownName:
        return COLVANE_TRANSLATABLE("notation", "\"%1\" is not a colour name");
    case ReadProblem::RelativeColour:
        return COLVANE_TRANSLATABLE(
            "notation", "a relative colour (\"from\") is not one fixed colour");
    case ReadProblem::HuePercentage:
        return COLVANE_TRANSLATABLE("notation", "a hue is a number or an angle, not a percentage");
    case ReadProblem::UnitInPlaceOfNumber:
        return COLVANE_TRANSLATABLE(
            "notation", "a unit (\"%1\") where a number or percentage belongs");
    case ReadProblem::ComputedFunction:
        return COLVANE_TRANSLATABLE(
            "notation", "%1() is computed where it is used, not one fixed colour");
    // No marker: the comma's place is reported by the reading's position, not by the text.
    case ReadProblem::StrayComma:
        return COLVANE_TRANSLATABLE("notation",
            "a comma: only rgb(), hsl() and cmyk() take commas, and then between every value");
    case ReadProblem::MissingValue:
        return COLVANE_TRANSLATABLE("notation", "a value is missing");
    case ReadProblem::ExpectedHue:
        return COLVANE_TRANSLATABLE("notation", "expected a hue: a number, an angle or none");
    case ReadProblem::ExpectedNumber:
        return COLVANE_TRANSLATABLE("notation", "expected a number, a percentage or none");
    case ReadProblem::UnknownAngleUnit:
        return COLVANE_TRANSLATABLE(
            "notation", "\"%1\" is not an angle unit: deg, rad, grad or turn");
    case ReadProblem::ExpectedComma:
        return COLVANE_TRANSLATABLE(
            "notation", "expected \",\": the values are separated by commas");
    case ReadProblem::CommaAmongSpaces:
        return COLVANE_TRANSLATABLE("notation", "a comma among values separated by spaces");
    case ReadProblem::MissingParenthesis:
        return COLVANE_TRANSLATABLE("notation", "\")\" is missing");
    case ReadProblem::TooManyValues:
        return COLVANE_TRANSLATABLE("notation", "expected \")\": too many values");
    case ReadProblem::RgbCommasMixed:
        return COLVANE_TRANSLATABLE(
            "notation", "rgb() with commas takes three numbers or three percentages");
    case ReadProblem::HslCommasNeedPercent:
        return COLVANE_TRANSLATABLE(
            "notation", "hsl() with commas takes its saturation and lightness in percent");
    case ReadProblem::UnknownFunction:
        return COLVANE_TRANSLATABLE("notation", "%1() is not a colour function");
    case ReadProblem::UnknownSpace:
        return COLVANE_TRANSLATABLE("notation",
            "expected a colour space: srgb, srgb-linear, display-p3, a98-rgb, "
            "prophoto-rgb, rec2020, xyz, xyz-d50 or xyz-d65");
    case ReadProblem::RgbCode:
        return COLVANE_TRANSLATABLE(
            "notation", "an r,g,b code is three whole numbers 0..255 separated by commas");
    case ReadProblem::DecimalCode:
        return COLVANE_TRANSLATABLE(
            "notation", "a decimal colour value is a whole number 0..16777215");
    case ReadProblem::FarOutOfRange:
        return COLVANE_TRANSLATABLE("notation", "a value too far out of range to make a colour of");
    case ReadProblem::NotCssColour:
        return COLVANE_TRANSLATABLE(
            "notation", "expected a CSS colour such as #RRGGBB, rgb(), oklch() or a name");
    }
    // Reached only by None or by a value outside the enum, since every named kind returns inside
    // the switch.
    return "";
}

std::string problemText(ReadProblem kind, std::string_view detail)
{
    // The detail is always passed, so a sentence without "%1" comes back unchanged. For example,
    // UnknownName with "bleu" gives "\"bleu\" is not a colour name".
    return fillIn(sentenceOf(kind), { detail });
}

std::string fillIn(std::string_view sentence, std::initializer_list<std::string_view> args)
{
    // One pass over the sentence, so that an argument holding "%2" stays as it is (QString::arg
    // behaves the same, which keeps the English and the translated forms alike).
    std::string out;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        // At the last character there is no next one, so a '%' that ends the sentence is copied as
        // it is.
        const char next = i + 1 < sentence.size() ? sentence[i + 1] : '\0';
        // The subtraction may wrap for a character below '1', but n is used only once the test
        // below has shown next to be a digit from 1 to 9.
        const std::size_t n = static_cast<std::size_t>(next - '1');
        // A marker numbered beyond the arguments is copied literally: "%2" with one argument stays
        // "%2". Only one digit is read, so "%10" with one argument becomes that argument followed
        // by "0".
        if (sentence[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            out += *(args.begin() + n);
            // Skips the marker's digit, so the replaced text is never scanned again for markers.
            ++i;
        } else {
            out += sentence[i];
        }
    }
    return out;
}

} // namespace notation
