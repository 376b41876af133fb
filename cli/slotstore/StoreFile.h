#pragma once
// The disk side of the files Colvane keeps for every one of its runs (the slots, the history):
// reading one whole, the lock that serialises their read-modify-write steps across processes, and
// replacing one by renaming a complete new file over it. The text inside is the caller's.
//
// Three rules keep a user's colours and other programs' files safe: nothing but a regular file is
// ever opened (a FIFO would block the open for good, a device could act on it), nothing that was
// not read as a whole is written over (the caller's to check, with what readWhole() found), and a
// write replaces the file by renaming a complete new one over it.
//
// Writers are serialised by flock() on "<file>.lock". The kernel drops that lock when its process
// ends, however it ends, so a lock file that nobody holds is free at once whatever it contains:
// empty after a kill between its creation and its contents, or naming a dead process. Older
// builds locked through QLockFile, which also holds flock() on its files, so a run of theirs that
// is still alive is recognised the same way.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

#include <sys/types.h>

namespace slotstore {

// A file as found: absent, read whole, or left alone for a reason.
struct FoundFile
{
    enum class State { Absent, Read, LeftAlone };
    enum class Reason {
        None,
        CannotRead, // error holds errno
        DanglingLink,
        NotRegular,
        TooLarge,
        Replaced, // swapped for another file between the look and the open, at every try
    };
    State state = State::Absent;
    Reason reason = Reason::None;
    int error = 0;
    QByteArray bytes;
    mode_t mode = 0; // permission bits, kept by a rewrite
};

// Never blocks and never opens anything but a regular file (or a link to one) of at most maxSize
// bytes.
FoundFile readWhole(const QString& path, qint64 maxSize);

// The exclusive lock on "<path>.lock" for one read-modify-write of path.
class StoreLock
{
public:
    explicit StoreLock(const QString& path);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    enum class Result { Taken, Busy, Failed };
    // Waits at most patience for a live holder; Failed leaves errno in *error.
    Result take(std::chrono::milliseconds patience, int* error);

private:
    QByteArray path_;
    int fd_ = -1;
};

// Writes bytes beside path, syncs them, then renames them over path (over the file a link at path
// points to, so the link stays): a write cut short leaves the old file. Call under the StoreLock.
// beforeRename runs once the new file is complete and synced. Empty result when written, else the
// system's reason.
QString replaceFile(const QString& path, const QByteArray& bytes, mode_t mode,
    const std::function<void()>& beforeRename = {});

// What a run killed in the middle of a write leaves beside path: the lock, the lock's ".rmlock"
// files of older builds, the new file not yet renamed. Only when no live run holds the lock.
void removeLeftovers(const QString& path);

QString errnoText(int error);

} // namespace slotstore
