/*
 * Builds a generated desktop for tests and hands it to whoever asks for a snapshot. takeSnapshot
 * counts the call, runs onSnap, then either answers at once or keeps the callback until answer()
 * runs. make() either reports the configured failure or lays out the screens and fills every pixel
 * with colorAt. warpPointer moves nothing and only records the requested pixel in warps.
 */
#include "FakeSnapshot.h"

#include "CaptureGeometry.h"
#include "modColor.h"

namespace testsupport {

FakeSnapshot::FakeSnapshot() = default;

FakeSnapshot::FakeSnapshot(std::vector<capture::ScreenGeometry> screens)
    : screens_(std::move(screens))
    , ownScreens_(true)
{ }

std::int32_t FakeSnapshot::colorAt(int x, int y)
{
    // Each axis gives its low 8 bits to a channel and its next 4 bits to half of blue. For
    // example, x=300 (0x12C) and y=5 give red 0x2C, green 0x05 and blue 0x01, which makes
    // 0x01052C.
    const int red = x & 0xFF;
    const int green = y & 0xFF;
    const int blue = ((x >> 8) & 0x0F) | (((y >> 8) & 0x0F) << 4);
    return red | (green << 8) | (blue << 16);
}

capture::SnapshotResult FakeSnapshot::make()
{
    // Setting either field is enough to fail. A failKind other than Failed fails even when
    // failWith is empty.
    if (!failWith.isEmpty() || failKind != capture::ResultKind::Failed)
        return capture::SnapshotResult::failure(failKind, failWith);
    QRect bounds;
    capture::DesktopSnapshot snapshot;
    snapshot.screens
        = capture::placeScreens(ownScreens_ ? screens_ : capture::qtScreens(), QRect(), &bounds);
    snapshot.image = QImage(bounds.size(), QImage::Format_RGB32);
    for (int y = 0; y < snapshot.image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(snapshot.image.scanLine(y));
        for (int x = 0; x < snapshot.image.width(); ++x) {
            row[x] = modColor::ToQRgb(colorAt(x, y));
        }
    }
    return { std::move(snapshot), capture::ResultKind::Taken, {} };
}

void FakeSnapshot::takeSnapshot(std::function<void(capture::SnapshotResult)> done)
{
    ++snapCount_;
    if (onSnap)
        onSnap();
    if (answerLater) {
        pending_ = std::move(done);
        return;
    }
    done(make());
}

void FakeSnapshot::answer()
{
    // pending_ is cleared before done runs, so a takeSnapshot made from inside done can store a
    // new callback that survives.
    if (auto done = std::move(pending_)) {
        pending_ = nullptr;
        done(make());
    }
}

bool FakeSnapshot::warpPointer(const capture::DesktopSnapshot&, QPoint pixel)
{
    warps.push_back(pixel);
    return true;
}

} // namespace testsupport
