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
#include <QScreen>
#include <QString>

namespace capture {

Q_LOGGING_CATEGORY(lcCapture, "colvane.capture", QtWarningMsg)

namespace {

// The X server can be read: an X platform whose server is not Xwayland.
bool x11Readable()
{
#ifdef COLVANE_HAVE_XCB
    return X11Snapshot::available() && !X11Snapshot::onXWayland();
#else
    return false;
#endif
}

std::unique_ptr<SnapshotBackend> makeNamed(const QString& name)
{
#ifdef COLVANE_HAVE_XCB
    if (name == QLatin1String("x11") && x11Readable())
        return std::make_unique<X11Snapshot>();
#endif
    if (name == QLatin1String("portal"))
        return std::make_unique<PortalSnapshot>();
    if (name == QLatin1String("qt"))
        return std::make_unique<QtSnapshot>();
    return nullptr;
}

std::unique_ptr<SnapshotBackend> choose(const char*& why)
{
    const QString forced = qEnvironmentVariable("COLVANE_CAPTURE").trimmed().toLower();
    if (!forced.isEmpty()) {
        if (auto backend = makeNamed(forced)) {
            why = "COLVANE_CAPTURE names it";
            return backend;
        }
        qCWarning(lcCapture,
            "COLVANE_CAPTURE=%s cannot read the screen here; choosing a back end "
            "instead",
            qPrintable(forced));
    }
    if (inWaylandSession()) {
        why = xwaylandScreens() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                && qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland")
            // The session variables were lost on the way (sudo, ssh, a desktop file), not the
            // compositor: Xwayland's root window reads black wherever no X client is.
            ? "the X server is Xwayland, which cannot see the Wayland desktop"
            : "a Wayland session, where only the desktop portal may read the screen";
        return makeNamed(QStringLiteral("portal"));
    }
    if (auto x11 = makeNamed(QStringLiteral("x11"))) {
        why = "an X11 session";
        return x11;
    }
    why = "no X11 or Wayland session";
    return std::make_unique<QtSnapshot>();
}

} // namespace

bool inWaylandSession()
{
    // Under XWayland the X root window holds only the X clients, so the platform alone does not
    // tell: the session does.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || xwaylandScreens();
}

bool xwaylandScreens()
{
    // Xwayland names its RandR outputs XWAYLAND0, XWAYLAND1, …, which Qt's xcb platform reports
    // as the screens' names.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("xcb")))
        return false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->name().startsWith(QLatin1String("XWAYLAND")))
            return true;
    }
    return false;
}

std::unique_ptr<SnapshotBackend> makeSnapshotBackend()
{
    const char* why = "";
    std::unique_ptr<SnapshotBackend> backend = choose(why);
    qCInfo(
        lcCapture, "reading the screen with the %s back end: %s", qPrintable(backend->name()), why);
    return backend;
}

} // namespace capture
