#pragma once
// The X11 back end: reads the root window straight from the X server, with MIT-SHM where the
// server offers it and a plain GetImage otherwise, and moves the pointer to exact device pixels.

#include "Snapshot.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace capture {

class X11Snapshot final : public SnapshotBackend
{
public:
    X11Snapshot();
    ~X11Snapshot() override;
    X11Snapshot(const X11Snapshot&) = delete;
    X11Snapshot& operator=(const X11Snapshot&) = delete;

    static bool available(); // running on Qt's xcb platform
    // The X server is Xwayland, whose root window holds only the X clients and reads black
    // everywhere else: no way to read the screen.
    static bool onXWayland();

    QString name() const override { return QStringLiteral("x11"); }
    // Has the server freeze the screen in a pixmap of its own, and hands the snapshot over before
    // its pixels come over (awaitPixels reads them from that pixmap): the surfaces then wait for
    // the server's copy within its own memory only. Where the pixels would need rewriting, or
    // without MIT-SHM, it reads them at once as SnapScreen does.
    void takeSnapshot(std::function<void(SnapshotResult)> done) override;
    bool awaitPixels(const DesktopSnapshot& snapshot) override;
    bool warpPointer(const DesktopSnapshot& snapshot, QPoint pixel) override;
    // The X server paints the screen's part of the snapshot from a pixmap over the same shared
    // segment (no copy) on each exposure; null when the picture is not part of a shared-memory
    // snapshot or the window's depth does not match it.
    std::unique_ptr<ServerPicture> showInWindow(
        const QImage& screenImage, quintptr window) override;

    // The whole desktop: the bounding box of every screen Qt reports, in device pixels. It first
    // gives a window manager up to half a second to take the frames of windows just closed (the
    // instruction box) off the screen, so that the snapshot does not show them.
    SnapshotResult SnapScreen();

    // Copies a rectangle of a window: of its client area when bClient is true, else of its whole
    // frame (the window manager's frame around a top-level window), from lLeft, lTop relative to
    // that area. The rectangle must lie inside the area. A null image when the window cannot be
    // read or its visual is not one BitmapToPicture knows.
    //
    // With MIT-SHM the server writes the pixels into a new shared segment that becomes the
    // picture's buffer, without a copy, and goes with the last copy of the picture. A segment is
    // marked for removal as soon as it is mapped, so it cannot outlive the process.
    QImage SnapWindow(
        std::uint32_t window, bool bClient, int lLeft, int lTop, int lWidth, int lHeight);

    // For tests and benchmarks: read without MIT-SHM even where the server offers it.
    void setUseShm(bool use) { shmAllowed_ = use; }
    bool shmInUse() const; // MIT-SHM allowed and offered by the server

    struct Segment; // a picture's shared segment (xcb types stay out of this header)

private:
    // The desktop as SnapScreen reads it; with pixelsLater its pixels frozen in the server's
    // pixmap, for awaitPixels to read, where that can be done.
    SnapshotResult readDesktop(bool pixelsLater);
    // The root's rectangle frozen in a pixmap of the server's, as a picture over the shared
    // segment that its pixels will come into; null where that cannot be done.
    QImage freezeRoot(const QRect& bounds);
    std::shared_ptr<Segment> segmentOf(const QImage& picture, QPoint* source) const;

    bool shmAllowed_ = true;
    mutable int shmState_ = -1; // -1 not yet asked, 0 absent or refused, 1 usable
    mutable bool sharedPixmaps_ = false; // the server makes pixmaps of segments (with shmState_)
    std::uint32_t clientList_ = 0; // the atom _NET_CLIENT_LIST, once a window manager made it
    // The segments that pictures still hold, so that a picture can be shown from its segment.
    std::vector<std::weak_ptr<Segment>> segments_;
};

} // namespace capture
