#pragma once
// One capture's conversions into sRGB, by screen: what a ColorManager lookup answered, held for
// the pointer moves of that capture. Before the answer, and on a screen without a profile, there
// is no conversion and the screen value stands.

#include "ColorManager.h"
#include "IntoSrgb.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace monitorprofile {

class CaptureConversion
{
public:
    bool ready() const { return ready_; }
    void setProfiles(std::vector<ScreenProfile> profiles);
    const std::vector<ScreenProfile>& profiles() const { return profiles_; }

    const ScreenProfile* profileOf(const QString& screen) const;
    // iCol (a screen colour value) as sRGB; nullopt without a conversion for that screen.
    std::optional<colormanage::SrgbValue> convert(const QString& screen, std::int32_t iCol) const;

private:
    bool ready_ = false;
    std::vector<ScreenProfile> profiles_;
    // The last answer: the displays and the loupe ask for the same pixel on every move, and the
    // gamut mapping of a colour from outside sRGB costs a few microseconds.
    mutable std::ptrdiff_t lastProfile_ = -1; // index into profiles_
    mutable std::int32_t lastColor_ = -1;
    mutable colormanage::SrgbValue lastValue_;
};

// "sRGB #2F6A9F", with "(mapped)" after it for a colour from outside sRGB.
QString srgbNote(const colormanage::SrgbValue& value);

} // namespace monitorprofile
