#pragma once
// Colour management of a capture: the profile of each monitor, looked up once per capture from the
// sources chosen at start, and the transform of that monitor's screen values into sRGB (built once
// per profile). Where there is none, the screen value stays as it is and the reason, naming what
// was tried, is for the user: untold() hands each reason out once per run.

#include "ProfileSource.h"
#include "TransformCache.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace monitorprofile {

struct ScreenProfile
{
    using Transform = core::Result<std::shared_ptr<const colormanage::SrgbTransform>,
        colormanage::ProfileProblem, QString>;

    QString screen; // the monitor's name
    QString origin; // where the profile came from, taken or refused
    // The conversion, or why the screen's values stay as they are: the profile's problem, or
    // NotFound with what each source said as the problem's text.
    Transform transform = core::problem(colormanage::ProfileProblem::NotFound, QString());
};

// Why a screen has no conversion, for the user; empty when it has one.
QString whyUnconverted(const ScreenProfile& profile);

class ColorManager
{
public:
    explicit ColorManager(std::vector<std::unique_ptr<ProfileSource>> sources);
    ~ColorManager();

    // Every monitor of Qt's screens, in Qt's order (the primary one first on X11, as the X
    // server's own list of monitors has it).
    static std::vector<Monitor> qtMonitors();

    // Calls done exactly once with one answer per monitor, now or later on this thread; never
    // after this object is gone.
    void lookUp(
        const std::vector<Monitor>& monitors, std::function<void(std::vector<ScreenProfile>)> done);

    // The reasons for no conversion in these answers that this run has not told yet.
    QStringList untold(const std::vector<ScreenProfile>& profiles);

private:
    struct Lookup;
    void ask(std::shared_ptr<Lookup> lookup, std::size_t source);
    void settle(Lookup& lookup);

    std::vector<std::unique_ptr<ProfileSource>> sources_;
    colormanage::TransformCache cache_;
    QSet<QString> told_;
    std::shared_ptr<bool> alive_;
};

} // namespace monitorprofile
