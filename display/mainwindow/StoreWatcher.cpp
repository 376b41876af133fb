#include "StoreWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Long enough for one store's lock, rename and unlock to come as one burst, short beside the
// second within which the window is to show another run's change.
constexpr int kSettleMs = 20;

QString nearestExistingFolder(QString folder)
{
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return {};
        folder = parent;
    }
    return folder;
}

} // namespace

StoreWatcher::StoreWatcher(const QStringList& files, QObject* parent)
    : QObject(parent)
    , files_(files)
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &StoreWatcher::changed);
    // Timed from the first event of a burst, not the last: a folder that never goes quiet (the
    // config folder above ours, watched while ours is missing) must not hold the reload back.
    const auto seen = [this] {
        rearm();
        if (!settle_.isActive())
            settle_.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, seen);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, seen);
    rearm();
}

void StoreWatcher::rearm()
{
    QSet<QString> wanted;
    for (const QString& file : files_) {
        const QFileInfo info(file);
        if (info.isFile())
            wanted.insert(info.absoluteFilePath());
        const QString folder = nearestExistingFolder(info.absolutePath());
        if (!folder.isEmpty())
            wanted.insert(folder);
    }
    // Files are watched afresh each time: the path may name a new file since the watch began.
    QStringList gone = watcher_.files();
    QStringList watched = watcher_.directories();
    for (const QString& path : watched) {
        if (!wanted.contains(path))
            gone.append(path);
    }
    if (!gone.isEmpty())
        watcher_.removePaths(gone);
    QStringList added;
    for (const QString& path : wanted) {
        if (!watched.contains(path))
            added.append(path);
    }
    if (!added.isEmpty())
        watcher_.addPaths(added);
}
