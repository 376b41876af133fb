#include "ColorManager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

namespace monitorprofile {

// Quiet unless asked for (QT_LOGGING_RULES=colvane.profile.info=true): the choice of sources and
// the profile of each screen.
Q_LOGGING_CATEGORY(lcProfile, "colvane.profile", QtWarningMsg)

struct ColorManager::Lookup
{
    std::vector<Monitor> monitors;
    std::vector<Found> found; // the answer that counts for each monitor so far
    std::vector<QStringList> tried; // what each monitor's sources said, for the user
    std::function<void(std::vector<ScreenProfile>)> done;
};

ColorManager::ColorManager(std::vector<std::unique_ptr<ProfileSource>> sources)
    : sources_(std::move(sources))
    , alive_(std::make_shared<bool>(true))
{ }

ColorManager::~ColorManager() = default;

std::vector<Monitor> ColorManager::qtMonitors()
{
    std::vector<Monitor> monitors;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i)
        monitors.push_back({ i, screens[i]->name() });
    return monitors;
}

void ColorManager::lookUp(
    const std::vector<Monitor>& monitors, std::function<void(std::vector<ScreenProfile>)> done)
{
    auto lookup = std::make_shared<Lookup>();
    lookup->monitors = monitors;
    lookup->found.resize(monitors.size());
    lookup->tried.resize(monitors.size());
    lookup->done = std::move(done);
    ask(std::move(lookup), 0);
}

void ColorManager::ask(std::shared_ptr<Lookup> lookup, std::size_t source)
{
    // The monitors that no source before this one has a profile for.
    std::vector<std::size_t> open;
    std::vector<Monitor> asked;
    for (std::size_t m = 0; m < lookup->monitors.size(); ++m) {
        if (lookup->found[m].kind != Found::Kind::Profile) {
            open.push_back(m);
            asked.push_back(lookup->monitors[m]);
        }
    }
    if (source >= sources_.size() || open.empty()) {
        settle(*lookup);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    sources_[source]->lookUp(asked, [this, alive, lookup, source, open](std::vector<Found> found) {
        if (!alive.lock())
            return;
        for (std::size_t k = 0; k < open.size() && k < found.size(); ++k) {
            const std::size_t m = open[k];
            Found& f = found[k];
            switch (f.kind) {
            case Found::Kind::Profile:
                break;
            case Found::Kind::None:
                lookup->tried[m]
                    << QCoreApplication::translate("monitorprofile", "nothing in %1").arg(f.origin);
                break;
            case Found::Kind::Failed:
            case Found::Kind::TimedOut:
                lookup->tried[m] << QCoreApplication::translate("monitorprofile", "%1: %2")
                                        .arg(f.origin, f.detail);
                break;
            }
            lookup->found[m] = std::move(f);
        }
        ask(lookup, source + 1);
    });
}

void ColorManager::settle(Lookup& lookup)
{
    std::vector<ScreenProfile> profiles(lookup.monitors.size());
    for (std::size_t m = 0; m < lookup.monitors.size(); ++m) {
        ScreenProfile& p = profiles[m];
        const Found& found = lookup.found[m];
        p.screen = lookup.monitors[m].name;
        if (found.kind != Found::Kind::Profile) {
            const QString tried = lookup.tried[m].isEmpty()
                ? QCoreApplication::translate("monitorprofile", "no profile source runs here")
                : lookup.tried[m].join(QStringLiteral("; "));
            p.why = QCoreApplication::translate("monitorprofile",
                "No colour conversion for screen %1: no monitor profile found (%2).")
                        .arg(p.screen, tried);
            continue;
        }
        colormanage::ProfileProblem problem = colormanage::ProfileProblem::None;
        p.transform = cache_.transformFor(
            std::string_view(found.bytes.constData(), static_cast<std::size_t>(found.bytes.size())),
            &problem);
        if (p.transform) {
            p.origin = found.origin;
            qCInfo(lcProfile, "screen %s: profile from %s", qPrintable(p.screen),
                qPrintable(p.origin));
        } else {
            p.why = QCoreApplication::translate(
                "monitorprofile", "No colour conversion for screen %1: the profile in %2 %3.")
                        .arg(p.screen, found.origin, problemText(problem));
        }
    }
    auto done = std::move(lookup.done);
    done(std::move(profiles));
}

QStringList ColorManager::untold(const std::vector<ScreenProfile>& profiles)
{
    QStringList reasons;
    for (const ScreenProfile& p : profiles) {
        if (!p.why.isEmpty() && !told_.contains(p.why)) {
            told_.insert(p.why);
            reasons << p.why;
        }
    }
    return reasons;
}

QString problemText(colormanage::ProfileProblem problem)
{
    using colormanage::ProfileProblem;
    switch (problem) {
    case ProfileProblem::None:
        break;
    case ProfileProblem::Empty:
        return QCoreApplication::translate("monitorprofile", "is empty");
    case ProfileProblem::TooLarge:
        return QCoreApplication::translate("monitorprofile", "is too large for a profile");
    case ProfileProblem::Truncated:
        return QCoreApplication::translate("monitorprofile", "is cut short");
    case ProfileProblem::NotIcc:
        return QCoreApplication::translate("monitorprofile", "is not an ICC profile");
    case ProfileProblem::NotDisplay:
        return QCoreApplication::translate("monitorprofile",
            "is not a display profile (but a printer's, a scanner's or another kind)");
    case ProfileProblem::NotRgb:
        return QCoreApplication::translate(
            "monitorprofile", "is a display profile, but not of RGB values");
    case ProfileProblem::BadTagTable:
        return QCoreApplication::translate("monitorprofile",
            "is damaged (its table of contents points outside it or lacks the colorants)");
    case ProfileProblem::Unusable:
        return QCoreApplication::translate(
            "monitorprofile", "cannot be used for a conversion into sRGB");
    }
    return QCoreApplication::translate("monitorprofile", "is not usable");
}

} // namespace monitorprofile
