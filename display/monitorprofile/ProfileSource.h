#pragma once
// Where a monitor's ICC profile comes from. One file per source, each behind this interface and
// keeping its own state; which ones are asked, and in which order, is chosen once at start
// (makeProfileSources). A source only fetches the bytes: checking them is ColorManager's.

#include "Result.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace monitorprofile {

// A monitor whose profile is wanted: its place among the X screen's monitors (0 the primary one,
// as the X root-window properties count them) and its output's name (as XRandR and colord name it).
struct Monitor
{
    int index = 0;
    QString name;
};

// Why a source has no profile for a monitor.
enum class Missing {
    None, // the source has none for this monitor
    Failed, // the source could not be read
    TimedOut, // the source did not answer in time
};

// What a source found for one monitor: the profile's bytes, not yet checked, or why none; the
// problem's text is the reason for Failed and TimedOut, in the user's words.
struct Found
{
    using Answer = core::Result<QByteArray, Missing, QString>;

    QString origin; // where the profile was, or what was asked: told to the user
    Answer answer = core::problem(Missing::None, QString());

    static Found profile(QString origin, QByteArray bytes)
    {
        return { std::move(origin), Answer(std::move(bytes)) };
    }
    static Found none(QString origin) { return { std::move(origin) }; }
    static Found failed(QString origin, QString why)
    {
        return { std::move(origin), core::problem(Missing::Failed, std::move(why)) };
    }
    static Found timedOut(QString origin, QString why)
    {
        return { std::move(origin), core::problem(Missing::TimedOut, std::move(why)) };
    }
};

class ProfileSource
{
public:
    virtual ~ProfileSource() = default;
    virtual QString name() const = 0; // "file", "x11", "colord"
    // Calls done exactly once, with one answer per monitor in the same order: before returning, or
    // later on this thread. Never waits for another process without a time limit.
    virtual void lookUp(
        const std::vector<Monitor>& monitors, std::function<void(std::vector<Found>)> done)
        = 0;
};

// The sources for this session: the file when one is given (the user's choice outranks the
// desktop's), else the X root window's properties on X11, then colord. COLVANE_PROFILE_SOURCE=
// x11|colord|none forces one (for tests and bug reports); any other value is warned about and
// ignored. The choice is logged once.
std::vector<std::unique_ptr<ProfileSource>> makeProfileSources(const QString& file);

} // namespace monitorprofile
