#pragma once
// The profile that colord (org.freedesktop.ColorManager, on the system bus) holds as the default
// of each monitor's device, found by the output's XRandR name; on X11 and on Wayland alike.
//
// Asked without waiting: every call goes out asynchronously, and whatever has not answered once
// the time limit is over counts as timed out, so a slow or stuck colord costs the capture nothing
// but the conversion.

#include "ProfileSource.h"

#include <QDBusConnection>
#include <QObject>

namespace monitorprofile {

class ColordProfileSource : public ProfileSource
{
public:
    static constexpr int kTimeLimitMs = 500; // for the whole lookup, every monitor

    explicit ColordProfileSource(QDBusConnection bus, int timeLimitMs = kTimeLimitMs);
    static std::unique_ptr<ColordProfileSource> onSystemBus();

    QString name() const override { return QStringLiteral("colord"); }
    void lookUp(const std::vector<Monitor>& monitors,
        std::function<void(std::vector<Found>)> done) override;

private:
    QDBusConnection bus_;
    int timeLimitMs_;
    QObject lookups_; // the lookups under way: they end with the source, answered or not
};

} // namespace monitorprofile
