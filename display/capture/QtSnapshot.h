#pragma once
// The generic back end: Qt's own grab of each screen, for platforms without a better way.

#include "Snapshot.h"

namespace capture {

class QtSnapshot final : public SnapshotBackend
{
public:
    QString name() const override { return QStringLiteral("qt"); }
    void takeSnapshot(std::function<void(SnapshotResult)> done) override;
    bool warpPointer(const DesktopSnapshot& snapshot, QPoint pixel) override;
};

} // namespace capture
