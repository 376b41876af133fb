#pragma once
// The back end for Wayland sessions, where no program may read the screen itself: the desktop
// portal's screenshot of the whole desktop, with each screen Qt reports placed in it.

#include "ScreenshotPortalClient.h"
#include "Snapshot.h"

#include <QDBusConnection>
#include <QSize>

#include <vector>

namespace capture {

class PortalSnapshot final : public SnapshotBackend
{
public:
    explicit PortalSnapshot(QDBusConnection bus = QDBusConnection::sessionBus());

    QString name() const override { return QStringLiteral("portal"); }
    void takeSnapshot(std::function<void(SnapshotResult)> done) override;

    ScreenshotPortalClient& portal() { return portal_; }

private:
    ScreenshotPortalClient portal_;
};

// Where each screen lies in a screenshot of the whole desktop of the given size. Portals lay the
// screens out as the compositor does, in one image over the bounding box of their logical
// geometries, at one scale for all (that of the most detailed screen, sometimes fractional); each
// screen gets the device pixels from its logical edges times that scale, rounded, so that
// neighbours meet without gap or overlap, and that scale as its device pixel ratio. Where the
// compositor's layout is in device pixels (the image is as large as the logical bounds), each
// screen keeps Qt's own ratio for it: a pointer at surface position p is on device pixel p × ratio.
std::vector<ScreenPlace> placeScreensInScreenshot(
    const std::vector<ScreenGeometry>& screens, QSize image);

} // namespace capture
