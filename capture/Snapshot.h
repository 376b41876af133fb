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
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace capture {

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

// What the user is told when a back end cannot read the screen and knows no more.
QString unreadableScreenMessage();

// Either a snapshot or, when the screen cannot be read, a message for the user that says why.
struct SnapshotResult
{
    DesktopSnapshot snapshot;
    QString error;

    bool ok() const { return error.isEmpty() && !snapshot.isNull(); }
    static SnapshotResult failure(QString message) { return { {}, std::move(message) }; }
};

class SnapshotBackend
{
public:
    virtual ~SnapshotBackend() = default;
    virtual QString name() const = 0; // "x11", "portal", "qt", or a test's own
    // Reads every screen and calls done exactly once, now or later, on the GUI thread.
    virtual void takeSnapshot(std::function<void(SnapshotResult)> done) = 0;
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

// True in a Wayland session, on Qt's Wayland platform or under XWayland: the desktop portal is the
// only way to read the screen there.
bool inWaylandSession();

// The back end for this platform and session, or the one that COLVANE_CAPTURE names (x11, portal,
// qt) where that one can run here.
std::unique_ptr<SnapshotBackend> makeSnapshotBackend();

} // namespace capture
