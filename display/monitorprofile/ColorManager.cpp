/*
 * Finds a profile for each screen by asking the profile sources in turn, each only about the
 * monitors no earlier source answered, then builds a transform from each profile and hands one
 * ScreenProfile per monitor to the caller's callback. The state of a lookup lives in a shared
 * Lookup that each source's callback carries into the next ask. alive_ lets callbacks that arrive
 * after the manager is gone do nothing. untold and whyUnconverted turn screens without a
 * conversion into messages, each reason given once per manager.
 */
#include "ColorManager.h"

#include "ProblemTexts.h"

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
    // found and tried are indexed like monitors; tried holds one line per source that answered
    // without a profile.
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
    // A monitor's number is its screen's position in the current screen list.
    for (int i = 0; i < screens.size(); ++i)
        monitors.push_back({ i, screens[i]->name() });
    return monitors;
}

void ColorManager::lookUp(
    const std::vector<Monitor>& monitors, std::function<void(std::vector<ScreenProfile>)> done)
{
    // Held by shared_ptr because each source's callback keeps the lookup alive until it runs.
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
        if (!lookup->found[m].answer) {
            open.push_back(m);
            asked.push_back(lookup->monitors[m]);
        }
    }
    // Ends when the sources run out or every monitor has an answer; with no sources or no
    // monitors, done runs before lookUp returns.
    if (source >= sources_.size() || open.empty()) {
        settle(*lookup);
        return;
    }
    // The callback checks this flag, so a manager destroyed before a source answers is never
    // touched and done is never called.
    std::weak_ptr<bool> alive = alive_;
    sources_[source]->lookUp(asked, [this, alive, lookup, source, open](std::vector<Found> found) {
        if (!alive.lock())
            return;
        // found[k] answers asked[k], that is monitor open[k]; a shorter reply leaves the remaining
        // monitors open for the next source, and extra entries are ignored.
        for (std::size_t k = 0; k < open.size() && k < found.size(); ++k) {
            const std::size_t m = open[k];
            Found& f = found[k];
            if (!f.answer) {
                switch (f.answer.problem().kind) {
                case Missing::None:
                    lookup->tried[m]
                        << QCoreApplication::translate("monitorprofile", "nothing in %1")
                               .arg(f.origin);
                    break;
                case Missing::Failed:
                case Missing::TimedOut:
                    lookup->tried[m] << QCoreApplication::translate("monitorprofile", "%1: %2")
                                            .arg(f.origin, f.answer.problem().text);
                    break;
                }
            }
            // A failed answer is stored too; it stays empty, so the next source is asked about
            // that monitor.
            lookup->found[m] = std::move(f);
        }
        // The next source is asked only from this callback, so sources run one after another,
        // never together.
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
        if (!found.answer) {
            // The reasons join into one text, such as "nothing in A; B: timed out" for two
            // sources.
            p.transform = core::problem(
                colormanage::ProfileProblem::NotFound, lookup.tried[m].join(QStringLiteral("; ")));
            continue;
        }
        const QByteArray& bytes = found.answer.value();
        const auto built = cache_.transformFor(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        p.origin = found.origin;
        if (built) {
            p.transform = built.value();
            qCInfo(lcProfile, "screen %s: profile from %s", qPrintable(p.screen),
                qPrintable(p.origin));
        } else {
            // A profile that builds no transform keeps its origin but gets an empty problem text.
            p.transform = core::problem(built.problem().kind, QString());
        }
    }
    // Moved out before the call, so the lookup no longer holds the callback.
    auto done = std::move(lookup.done);
    done(std::move(profiles));
}

QStringList ColorManager::untold(const std::vector<ScreenProfile>& profiles)
{
    QStringList reasons;
    for (const ScreenProfile& p : profiles) {
        const QString why = whyUnconverted(p);
        // told_ lasts across calls, so a reason repeated on several screens or lookups is returned
        // only once.
        if (!why.isEmpty() && !told_.contains(why)) {
            told_.insert(why);
            reasons << why;
        }
    }
    return reasons;
}

QString whyUnconverted(const ScreenProfile& profile)
{
    if (profile.transform)
        return {};
    const auto& problem = profile.transform.problem();
    if (problem.kind == colormanage::ProfileProblem::NotFound) {
        // Empty text means no source recorded anything for this screen, as when there are no
        // sources.
        const QString tried = problem.text.isEmpty()
            ? QCoreApplication::translate("monitorprofile", "no profile source runs here")
            : problem.text;
        return QCoreApplication::translate(
            "monitorprofile", "No colour conversion for screen %1: no monitor profile found (%2).")
            .arg(profile.screen, tried);
    }
    return QCoreApplication::translate(
        "monitorprofile", "No colour conversion for screen %1: the profile in %2 %3.")
        .arg(profile.screen, profile.origin, translations::profileProblem(problem.kind));
}

} // namespace monitorprofile
