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
    const auto checked = colormanage::readDisplayProfile(bytes);
    const auto built = colormanage::SrgbTransform::create(bytes);
    if (!checked && (built || built.problem() != checked.problem()))
        std::abort();
    if (!built)
        return 0;
    const auto& transform = *built;
    for (const std::int32_t color : { 0, 0xFFFFFF, 0x336699, 0x00FF00 }) {
        const colormanage::SrgbValue value = colormanage::intoSrgb(transform->convert(color));
        if (value.color < 0 || value.color > 0xFFFFFF)
            std::abort();
    }
    return 0;
}
