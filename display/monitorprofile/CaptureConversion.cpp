/*
 * Holds the per-screen profiles from one lookup and converts screen colours into sRGB through
 * them, remembering the last conversion. setProfiles marks the set ready and forgets the
 * remembered answer, because its index pointed into the vector being replaced.
 */
#include "CaptureConversion.h"

#include "ColorCodes.h"

#include <QCoreApplication>

namespace monitorprofile {

void CaptureConversion::setProfiles(std::vector<ScreenProfile> profiles)
{
    profiles_ = std::move(profiles);
    ready_ = true;
    lastProfile_ = -1;
}

const ScreenProfile* CaptureConversion::profileOf(const QString& screen) const
{
    for (const ScreenProfile& p : profiles_) {
        if (p.screen == screen)
            return &p;
    }
    return nullptr;
}

std::optional<colormanage::SrgbValue> CaptureConversion::convert(
    const QString& screen, std::int32_t iCol) const
{
    // Only 24-bit values from 0 to 0xFFFFFF convert; a negative value or one above 0xFFFFFF gets
    // no conversion.
    if (iCol < 0 || iCol > 0xFFFFFF)
        return std::nullopt;
    const ScreenProfile* p = profileOf(screen);
    if (!p || !p->transform)
        return std::nullopt;
    // The remembered answer is keyed by the profile's index and the colour, so asking again for
    // the same pixel on the same screen skips the transform.
    const std::ptrdiff_t index = p - profiles_.data();
    if (index != lastProfile_ || iCol != lastColor_) {
        lastValue_ = colormanage::intoSrgb((*p->transform)->convert(iCol));
        lastProfile_ = index;
        lastColor_ = iCol;
    }
    return lastValue_;
}

QString srgbNote(const colormanage::SrgbValue& value)
{
    const QString code = QString::fromStdString(modColor::HexCode(value.iCol));
    return value.mapped
        ? QCoreApplication::translate("monitorprofile", "sRGB %1 (mapped)").arg(code)
        : QCoreApplication::translate("monitorprofile", "sRGB %1").arg(code);
}

} // namespace monitorprofile
