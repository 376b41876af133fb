// Which sources give the monitor profiles: chosen once at start from the command line, the
// window's setting and the session, or forced with COLVANE_PROFILE_SOURCE=x11|colord|none.

#include "ColordProfileSource.h"
#include "FileProfileSource.h"
#include "ProfileSource.h"
#ifdef COLVANE_HAVE_XCB
#include "X11ProfileSource.h"
#endif

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStringList>

namespace monitorprofile {

Q_DECLARE_LOGGING_CATEGORY(lcProfile)

namespace {

void addX11(std::vector<std::unique_ptr<ProfileSource>>& sources)
{
#ifdef COLVANE_HAVE_XCB
    if (auto x11 = X11ProfileSource::forQt())
        sources.push_back(std::move(x11));
#else
    (void)sources;
#endif
}

} // namespace

std::vector<std::unique_ptr<ProfileSource>> makeProfileSources(const QString& file)
{
    std::vector<std::unique_ptr<ProfileSource>> sources;
    QString why;
    QString forced = qEnvironmentVariable("COLVANE_PROFILE_SOURCE").trimmed().toLower();
    const QStringList known { QStringLiteral("x11"), QStringLiteral("colord"),
        QStringLiteral("none") };
    if (file.isEmpty() && !forced.isEmpty() && !known.contains(forced)) {
        // As COLVANE_CAPTURE does: a misspelt value must not quietly turn colour management off.
        qCWarning(lcProfile,
            "COLVANE_PROFILE_SOURCE=%s is none of %s; choosing the sources as if it were unset",
            qPrintable(forced), qPrintable(known.join(QStringLiteral(", "))));
        forced.clear();
    }
    if (!file.isEmpty()) {
        sources.push_back(std::make_unique<FileProfileSource>(file));
        why = QStringLiteral("a profile file was chosen");
    } else if (!forced.isEmpty()) {
        if (forced == QLatin1String("x11"))
            addX11(sources);
        else if (forced == QLatin1String("colord"))
            sources.push_back(ColordProfileSource::onSystemBus());
        why = QStringLiteral("COLVANE_PROFILE_SOURCE=%1").arg(forced);
    } else {
        // On X11 the desktop's root-window property first: it is what the running desktop set
        // (from colord, where colord runs); Wayland compositors of today publish none.
        addX11(sources);
        sources.push_back(ColordProfileSource::onSystemBus());
        why = QStringLiteral("platform %1").arg(QGuiApplication::platformName());
    }
    QStringList names;
    for (const auto& source : sources)
        names << source->name();
    qCInfo(lcProfile, "monitor profile sources: %s (%s)",
        names.isEmpty() ? "none" : qPrintable(names.join(QStringLiteral(", "))), qPrintable(why));
    return sources;
}

} // namespace monitorprofile
