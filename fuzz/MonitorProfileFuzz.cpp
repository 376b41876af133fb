// A monitor profile from outside (an X property, a file) on any bytes: the check and LittleCMS
// never crash, a profile the check refuses never reaches LittleCMS, and whatever transform comes
// out gives a colour value for every screen colour tried.

#include "IccProfile.h"
#include "IntoSrgb.h"
#include "SrgbTransform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    colormanage::ProfileProblem checked = colormanage::ProfileProblem::None;
    const bool wellFormed = colormanage::readDisplayProfile(bytes, &checked).has_value();

    colormanage::ProfileProblem built = colormanage::ProfileProblem::None;
    const auto transform = colormanage::SrgbTransform::create(bytes, &built);
    if (!wellFormed && (transform || built != checked))
        std::abort();
    if (transform && built != colormanage::ProfileProblem::None)
        std::abort();
    if (!transform)
        return 0;
    for (const std::int32_t color : { 0, 0xFFFFFF, 0x336699, 0x00FF00 }) {
        const colormanage::SrgbValue value = colormanage::intoSrgb(transform->convert(color));
        if (value.color < 0 || value.color > 0xFFFFFF)
            std::abort();
    }
    return 0;
}
