#pragma once
// Tells the window when files that other runs of the program write may have changed. Each file
// is watched itself (an edit in place) and through its folder, since a store renames a new file
// over it, which ends the watch on the old one; a folder not made yet is watched through the
// nearest folder above it that exists. A burst of events (a store creates its lock, its new file,
// renames it and removes the lock) comes out as one changed(), a moment after its first event.

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

class StoreWatcher : public QObject
{
    Q_OBJECT
public:
    explicit StoreWatcher(const QStringList& files, QObject* parent = nullptr);

signals:
    void changed();

private:
    void rearm();

    QStringList files_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};
