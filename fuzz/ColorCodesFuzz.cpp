// The colour code readers on any text, as a code box hands it over (blanks removed first). A
// reader may fail only with ColorOverflow; what it reads is a value whose own code reads back
// to the same value.

#include "ColorCodes.h"
#include "modColor.h"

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

// Runs read; a ColorOverflow is an answer the readers are allowed to give.
template <typename Read> void ReadOrOverflow(Read read)
{
    try {
        read();
    } catch (const modColor::ColorOverflow&) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text
        = modColor::Condense(std::string_view(reinterpret_cast<const char*>(data), size));
    Require(text.find(' ') == std::string::npos);

    ReadOrOverflow([&] {
        const std::int32_t value = modColor::LongTextToColor(text);
        if (modColor::IsColorValue(value))
            Require(modColor::LongTextToColor(modColor::LongCode(value)) == value);
    });
    ReadOrOverflow([&] {
        std::string hex = text;
        const std::int32_t value = modColor::HexTextToColor(hex);
        if (modColor::IsColorValue(value)) {
            std::string code = modColor::HexCode(value);
            Require(modColor::HexTextToColor(code) == value);
        }
    });
    ReadOrOverflow([&] { Require(modColor::HexToLong(text) >= 0); });
    ReadOrOverflow([&] {
        const std::int32_t value = modColor::RgbTextToColor(text);
        if (modColor::IsColorValue(value))
            Require(modColor::RgbTextToColor(modColor::RgbCode(value)) == value);
    });
    return 0;
}
