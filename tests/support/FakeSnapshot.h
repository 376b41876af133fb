#pragma once
// A snapshot back end for tests: a generated desktop whose every pixel's colour encodes its own
// position in the image, laid out as the screens given (or as Qt reports them).

#include "Snapshot.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

class FakeSnapshot final : public capture::SnapshotBackend
{
public:
    // The screens Qt reports.
    FakeSnapshot();
    explicit FakeSnapshot(std::vector<capture::ScreenGeometry> screens);

    QString name() const override { return QStringLiteral("fake"); }
    void takeSnapshot(std::function<void(capture::SnapshotResult)> done) override;
    bool warpPointer(const capture::DesktopSnapshot& snapshot, QPoint pixel) override;

    // The colour value 0x00BBGGRR of image pixel (x, y): distinct up to 4096 × 4096.
    static std::int32_t colorAt(int x, int y);
    static std::int32_t colorAt(QPoint p) { return colorAt(p.x(), p.y()); }

    int snapCount() const { return snapCount_; }
    std::function<void()> onSnap; // called as each snapshot is taken
    QString failWith; // non-empty: every snapshot fails with this message, of this kind
    capture::ResultKind failKind = capture::ResultKind::Failed;
    bool answerLater = false; // keep done until answer() is called, as a portal would
    void answer();
    std::vector<QPoint> warps; // where warpPointer was asked to put the pointer

private:
    capture::SnapshotResult make();
    std::vector<capture::ScreenGeometry> screens_;
    bool ownScreens_ = false;
    int snapCount_ = 0;
    std::function<void(capture::SnapshotResult)> pending_;
};

} // namespace testsupport
