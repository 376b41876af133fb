#pragma once
// A pick through the monitor's profile, as the window and --pick make it: each monitor's profile
// looked up beside the snapshot, a screen value turned into sRGB through the profile of the screen
// it was picked on, a pick made before the lookup answered kept until it has, and the words that
// tell the user of it. Before the answer, and on a screen without a profile, there is no
// conversion and the screen value stands.

#include "ColorManager.h"
#include "IntoSrgb.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace monitorprofile {

class ManagedPick
{
public:
    // file: one profile for every monitor, outranking the desktop's; empty: the desktop's.
    explicit ManagedPick(const QString& file = {});
    ~ManagedPick();

    // The sources are made again from file at the next lookUp; what this run told goes with them.
    void useProfileFile(const QString& file);

    // A new capture: drops the last one's answers and any pick held, and asks for every monitor's
    // profile. answered is called exactly once the profiles are known, now or later on this
    // thread, never after this object is gone.
    void lookUp(std::function<void()> answered);
    bool ready() const { return ready_; }
    // The lookup's answer, one per monitor; given directly by benchmarks.
    void setProfiles(std::vector<ScreenProfile> profiles);

    // color (a screen colour value) as sRGB; nullopt without a conversion for that screen.
    std::optional<colormanage::SrgbValue> convert(const QString& screen, std::int32_t color) const;
    // Why screen has no conversion, for the user; empty where it has one or is unknown.
    QString whyNot(const QString& screen) const;
    // The reasons for no conversion in the last answer that this run has not told yet.
    QStringList untold();

    // A pick made before the answer, held until it comes.
    void hold(std::int32_t color) { held_ = color; }
    std::optional<std::int32_t> takeHeld() { return std::exchange(held_, std::nullopt); }

    // "sRGB #2F6A9F", with mappedMark() after it for a colour from outside sRGB; empty without a
    // conversion. For the loupe and the window's note.
    QString note(const QString& screen, std::int32_t color) const;
    static QString note(const colormanage::SrgbValue& value);
    // " (mapped)": the colour lay outside sRGB and was mapped into it.
    static QString mappedMark();
    // The same said on its own, where a line of text has room for it (--pick's standard error).
    static QString mappedSentence();

private:
    const ScreenProfile* profileOf(const QString& screen) const;

    QString file_;
    std::unique_ptr<ColorManager> manager_; // made at the first lookUp after useProfileFile
    bool ready_ = false;
    std::vector<ScreenProfile> profiles_;
    std::optional<std::int32_t> held_;
    // The last answer: the displays and the loupe ask for the same pixel on every move, and the
    // gamut mapping of a colour from outside sRGB costs a few microseconds.
    mutable std::ptrdiff_t lastProfile_ = -1; // index into profiles_
    mutable std::int32_t lastColor_ = -1;
    mutable colormanage::SrgbValue lastValue_;
};

} // namespace monitorprofile
