// The palette-file reader and the typed-colour reader on any bytes: they never crash, a file is
// read all or nothing, and whatever was read is written back and read again unchanged in every
// format.

#include "PaletteFile.h"
#include "ReadColor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)notation::readColor(text, notation::Forms::CodeBoxes);

    constexpr std::size_t kSlots = 11;
    const palettefile::Reading reading = palettefile::ReadPalette(text, kSlots);
    if (!reading.ok()) {
        if (!reading.colors.empty() || reading.line < 0)
            std::abort();
        return 0;
    }
    if (reading.colors.empty() || reading.colors.size() > kSlots)
        std::abort();
    for (const std::int32_t color : reading.colors) {
        if (color < 0 || color > 0xFFFFFF)
            std::abort();
    }
    for (const auto format :
        { palettefile::Format::Hex, palettefile::Format::Gimp, palettefile::Format::Css }) {
        const std::string written = palettefile::WritePalette(reading.colors, format);
        if (palettefile::ReadPalette(written, kSlots).colors != reading.colors)
            std::abort();
    }
    return 0;
}
