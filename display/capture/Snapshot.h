#pragma once
// The desktop snapshot and the back ends that take it.
//
// A snapshot is one image of device pixels covering the bounding box of every screen, plus where
// each screen lies in it. Pixels of the image that no screen covers (gaps between screens of
// different sizes or places) are never picked.
//
// A back end is chosen once at start (makeSnapshotBackend). Back ends may answer later (a desktop
// portal answers by a D-Bus signal); synchronous ones call done before takeSnapshot returns.

#include <QImage>
#include <QLoggingCategory>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace capture {

Q_DECLARE_LOGGING_CATEGORY(lcCapture) // colvane.capture: warnings only unless asked for more

// One screen as Qt reports it, and where its device pixels lie in the snapshot image.
struct ScreenPlace
{
    QString name;
    QRect logical; // Qt's logical geometry (global logical coordinates)
    double dpr = 1.0; // device pixels per logical pixel
    QRect device; // its device pixels in the snapshot image
    bool primary = false;
};

// A screen as Qt reports it.
struct ScreenGeometry
{
    QString name;
    QRect logical;
    double dpr = 1.0;
    bool primary = false;
};

// Every screen that Qt reports now, the primary one marked.
std::vector<ScreenGeometry> qtScreens();

struct DesktopSnapshot
{
    QImage image; // Format_RGB32, device pixels, devicePixelRatio 1
    std::vector<ScreenPlace> screens;

    bool isNull() const { return image.isNull() || screens.empty(); }
    int primaryIndex() const; // the primary screen, else the first
    // The part of the image that screen i shows, sharing the snapshot's buffer (no copy), with the
    // screen's devicePixelRatio set.
    QImage screenImage(int i) const;
};

// How a request for the screen ended. A cancel is the user's own choice: nothing to report.
enum class ResultKind {
    Taken,
    Cancelled, // the user cancelled the desktop's own dialog
    Refused, // the desktop did not allow it
    NoPortal, // nothing here offers screenshots
    TimedOut, // no answer in time
    Failed, // anything else: the screen or the screenshot could not be read
};

// Either a snapshot or, when there is none, its kind and a message for the user that says why
// (empty for a cancel).
struct SnapshotResult
{
    DesktopSnapshot snapshot;
    ResultKind kind = ResultKind::Taken;
    QString error;

    bool ok() const { return kind == ResultKind::Taken && !snapshot.isNull(); }
    static SnapshotResult failure(ResultKind kind, QString message)
    {
        return { {}, kind, std::move(message) };
    }
};

// The message for a screen that could not be read, where nothing more precise is known.
QString unreadableScreenMessage();

class SnapshotBackend
{
public:
    virtual ~SnapshotBackend() = default;
    virtual QString name() const = 0; // "x11", "portal", "qt", or a test's own
    // Reads every screen and calls done exactly once, now or later, on the GUI thread.
    virtual void takeSnapshot(std::function<void(SnapshotResult)> done) = 0;
    // The pixels of a snapshot that takeSnapshot handed over may still be on their way into the
    // program: the window system has frozen the screen on its side, and they come over once the
    // surfaces show (so that they need not wait for them). The capture calls this once its
    // surfaces show, before it reads a pixel; false when the pixels could not be read.
    virtual bool awaitPixels(const DesktopSnapshot& snapshot)
    {
        (void)snapshot;
        return true;
    }
    // Puts the pointer on a device pixel of the snapshot's image; false where the platform does
    // not let programs move the pointer.
    virtual bool warpPointer(const DesktopSnapshot& snapshot, QPoint pixel)
    {
        (void)snapshot;
        (void)pixel;
        return false;
    }
    // A window that can show part of the snapshot itself (the X server paints it from its own
    // copy, so the program keeps no backing store the size of the screen): returns an object that
    // keeps it so until destroyed, or null where the caller must paint it.
    class ServerPicture
    {
    public:
        virtual ~ServerPicture() = default;
    };
    virtual std::unique_ptr<ServerPicture> showInWindow(const QImage& screenImage, quintptr window)
    {
        (void)screenImage;
        (void)window;
        return nullptr;
    }
};

// True in a Wayland session, on Qt's Wayland platform or under Xwayland (known by the session's
// variables or by Xwayland's screens): the desktop portal is the only way to read the screen there.
bool inWaylandSession();
// Qt's xcb platform on Xwayland, known by its screens' names.
bool xwaylandScreens();

// The back end for this platform and session, or the one that COLVANE_CAPTURE names (x11, portal,
// qt) where that one can run here. Says which and why in the category colvane.capture (info).
std::unique_ptr<SnapshotBackend> makeSnapshotBackend();

} // namespace capture
