// The colour reader on any text, as a person may paste it: it either refuses, saying where, or
// reads one 24-bit colour, and that colour's every notation reads back to it.

#include "CssColor.h"
#include "GamutMap.h"
#include "Notation.h"
#include "ReadColor.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const notation::ColorReading reading = notation::readColor(text);
    if (!reading.value) {
        Require(!reading.problem.empty());
        Require(reading.at <= size);
        return 0;
    }
    Require(reading.problem.empty());
    Require(*reading.value >= 0 && *reading.value <= 0xFFFFFF);

    // Whatever the reader took, its mapping into sRGB stays finite and inside.
    const notation::CssReading css = notation::readCss(text);
    if (css.color) {
        const notation::GamutMapped fitted
            = notation::mapToSrgb(css.color->space, css.color->coords);
        for (const double c : fitted.srgb)
            Require(std::isfinite(c) && c >= 0 && c <= 1);
    }

    for (const notation::Notation n : notation::kAllNotations) {
        const std::string written = notation::write(n, *reading.value);
        if (written.empty()) {
            Require(n == notation::Notation::Name);
            continue;
        }
        const notation::ColorReading back = notation::readColor(written);
        Require(back.value == reading.value);
        Require(!back.mapped && !back.alphaDropped);
    }
    return 0;
}
