/*
 * Holds one capture's profile answers and converts picked screen values through them. lookUp
 * creates the ColorManager when there is none, using file_. It then clears the previous answers,
 * the held pick and the conversion cache, and asks about Qt's monitors. setProfiles stores the
 * answer and marks it ready. convert finds the screen's profile by name and remembers the last
 * profile and colour it converted.
 */
#include "ManagedPick.h"

#include "ColorCodes.h"

#include <QCoreApplication>

namespace monitorprofile {

ManagedPick::ManagedPick(const QString& file)
    : file_(file)
{ }

ManagedPick::~ManagedPick() = default;

void ManagedPick::useProfileFile(const QString& file)
{
    file_ = file;
    manager_.reset();
}

void ManagedPick::lookUp(std::function<void()> answered)
{
    if (!manager_)
        manager_ = std::make_unique<ColorManager>(makeProfileSources(file_));
    ready_ = false;
    profiles_.clear();
    held_.reset();
    // Clears the conversion cache, so nothing converted under the last capture's profiles is
    // reused.
    lastProfile_ = -1;
    // The manager never answers once it is gone, and it goes before this object does.
    manager_->lookUp(ColorManager::qtMonitors(),
        [this, answered = std::move(answered)](std::vector<ScreenProfile> profiles) {
            setProfiles(std::move(profiles));
            answered();
        });
}

void ManagedPick::setProfiles(std::vector<ScreenProfile> profiles)
{
    profiles_ = std::move(profiles);
    ready_ = true;
    // The new vector can hold other profiles at the same indices, so the cached index must not
    // match again.
    lastProfile_ = -1;
}

const ScreenProfile* ManagedPick::profileOf(const QString& screen) const
{
    for (const ScreenProfile& p : profiles_) {
        if (p.screen == screen)
            return &p;
    }
    return nullptr;
}

std::optional<colormanage::SrgbValue> ManagedPick::convert(
    const QString& screen, std::int32_t color) const
{
    // Only 24-bit values from 0x000000 to 0xFFFFFF are converted. This also means -1, the cache's
    // empty colour, never matches a real pick.
    if (color < 0 || color > 0xFFFFFF)
        return std::nullopt;
    const ScreenProfile* p = profileOf(screen);
    if (!p || !p->transform)
        return std::nullopt;
    // The cache identifies the profile by its index in profiles_, compared together with the
    // colour.
    const std::ptrdiff_t index = p - profiles_.data();
    if (index != lastProfile_ || color != lastColor_) {
        lastValue_ = colormanage::intoSrgb((*p->transform)->convert(color));
        lastProfile_ = index;
        lastColor_ = color;
    }
    return lastValue_;
}

QString ManagedPick::whyNot(const QString& screen) const
{
    const ScreenProfile* p = profileOf(screen);
    return p ? whyUnconverted(*p) : QString();
}

QStringList ManagedPick::untold()
{
    // Without a manager, as when setProfiles was given the answers directly, there is nothing to
    // tell.
    return manager_ ? manager_->untold(profiles_) : QStringList();
}

QString ManagedPick::note(const QString& screen, std::int32_t color) const
{
    const auto value = convert(screen, color);
    return value ? note(*value) : QString();
}

QString ManagedPick::note(const colormanage::SrgbValue& value)
{
    const QString code = QString::fromStdString(modColor::HexCode(value.color));
    return QCoreApplication::translate("monitorprofile", "sRGB %1").arg(code)
        + (value.mapped ? mappedMark() : QString());
}

QString ManagedPick::mappedMark()
{
    return QCoreApplication::translate("monitorprofile", " (mapped)");
}

QString ManagedPick::mappedSentence()
{
    return QCoreApplication::translate(
        "monitorprofile", "the colour lies outside sRGB; it was mapped into sRGB");
}

} // namespace monitorprofile
