#include "ReadColor.h"

#include "ColorInput.h"
#include "CssColor.h"
#include "GamutMap.h"
#include "TextScan.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace notation {

namespace {

bool onlyDigitsAndCommas(std::string_view text)
{
    for (const char c : text)
        if (!(c >= '0' && c <= '9') && c != ',' && c != ' ')
            return false;
    return !text.empty();
}

// Any number the reader takes is finite, but a huge one can overflow on its way through the
// transfer curves and cubes. Below a thousand nothing can, which spares the check for every real
// colour.
bool convertsFinitely(const CssColor& color)
{
    const auto huge = [](double c) { return std::fabs(c) > 1000; };
    if (!std::any_of(color.coords.begin(), color.coords.end(), huge))
        return true;
    const Coords oklab = convert(color.space, Space::Oklab, color.coords);
    return std::all_of(oklab.begin(), oklab.end(), [](double c) { return std::isfinite(c); });
}

ColorReading refused(std::size_t at, ReadProblem kind, std::string detail = {})
{
    ColorReading reading;
    reading.at = at;
    reading.kind = kind;
    reading.problem = problemText(kind, detail);
    reading.detail = std::move(detail);
    return reading;
}

// Stylesheets write a colour as a hash, a function or a name; the program's own r,g,b and decimal
// forms are no CSS.
bool looksLikeCss(std::string_view text)
{
    const auto nameChar
        = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '-'; };
    return !text.empty()
        && (text.front() == '#' || text.find('(') != std::string_view::npos
            || std::all_of(text.begin(), text.end(), nameChar));
}

ColorReading valueOf(std::optional<std::int32_t> value)
{
    if (!value)
        return refused(0, ReadProblem::ExpectedColour);
    ColorReading reading;
    reading.value = *value;
    return reading;
}

} // namespace

ColorReading readColor(std::string_view text, Forms forms)
{
    switch (forms) {
    case Forms::CodeBoxes:
        return valueOf(modColor::ReadColorText(text));
    case Forms::HexCode:
        return valueOf(modColor::ReadHexColor(text));
    case Forms::Css:
        if (!looksLikeCss(text))
            return refused(0, ReadProblem::NotCssColour);
        break;
    case Forms::Any:
        break;
    }
    // The code boxes' forms first: they keep their own rules (blanks ignored, the name list's
    // spellings such as "fuchia"). None of them has a parenthesis, every function does.
    if (text.find('(') == std::string_view::npos) {
        if (const std::optional<std::int32_t> code = modColor::ReadColorText(text)) {
            ColorReading reading;
            reading.value = *code;
            return reading;
        }
    }
    const std::string_view t = modColor::trimmed(text, modColor::isCssBlank);
    const std::size_t start = static_cast<std::size_t>(t.data() - text.data());
    if (onlyDigitsAndCommas(t)) {
        return refused(start,
            t.find(',') != std::string_view::npos ? ReadProblem::RgbCode
                                                  : ReadProblem::DecimalCode);
    }

    const CssReading css = readCss(text);
    if (!css.color)
        return refused(css.at, css.kind, css.detail);
    const CssColor& color = *css.color;
    if (!convertsFinitely(color))
        return refused(start, ReadProblem::FarOutOfRange);
    const GamutMapped fitted = mapToSrgb(color.space, color.coords);
    ColorReading reading;
    reading.value = colorValueOf(fitted.srgb);
    reading.mapped = fitted.mapped;
    reading.alphaDropped = color.alpha < 1;
    return reading;
}

} // namespace notation
