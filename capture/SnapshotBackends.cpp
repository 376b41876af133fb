// Which back end takes the snapshot: chosen once at start from the platform and the session, or
// forced with COLVANE_CAPTURE=x11|portal|qt (for tests and bug reports).

#include "PortalSnapshot.h"
#include "QtSnapshot.h"
#include "Snapshot.h"

#ifdef COLVANE_HAVE_XCB
#include "X11Snapshot.h"
#endif

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>

namespace capture {

Q_LOGGING_CATEGORY(lcCapture, "colvane.capture")

namespace {

std::unique_ptr<SnapshotBackend> makeNamed(const QString& name)
{
#ifdef COLVANE_HAVE_XCB
    if (name == QLatin1String("x11") && X11Snapshot::available())
        return std::make_unique<X11Snapshot>();
#endif
    if (name == QLatin1String("portal"))
        return std::make_unique<PortalSnapshot>();
    if (name == QLatin1String("qt"))
        return std::make_unique<QtSnapshot>();
    return nullptr;
}

} // namespace

bool inWaylandSession()
{
    // Under XWayland the X root window holds only the X clients, so the platform alone does not
    // tell: the session does.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

std::unique_ptr<SnapshotBackend> makeSnapshotBackend()
{
    const QString forced = qEnvironmentVariable("COLVANE_CAPTURE").trimmed().toLower();
    if (!forced.isEmpty()) {
        if (auto backend = makeNamed(forced))
            return backend;
        qCWarning(lcCapture, "COLVANE_CAPTURE=%s cannot run here; choosing a back end instead",
            qPrintable(forced));
    }
    if (inWaylandSession())
        return makeNamed(QStringLiteral("portal"));
    if (auto x11 = makeNamed(QStringLiteral("x11")))
        return x11;
    return std::make_unique<QtSnapshot>();
}

} // namespace capture
