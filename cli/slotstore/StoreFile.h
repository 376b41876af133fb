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

#include "Result.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

#include <sys/types.h>

namespace slotstore {

// Why a store file was left alone, or a change of it not written. The text is the system's reason
// (CannotRead, LockFailed, WriteFailed); where is the line that does not read (NotSettings).
enum class StoreProblem {
    // The file as found, left alone.
    CannotRead,
    DanglingLink,
    NotRegular,
    TooLarge,
    Replaced, // swapped for another file between the look and the open, at every try
    // Its text, left alone.
    NotText,
    NotSettings,
    // A change not written.
    NoFolder,
    Busy, // another run held the lock for longer than the caller's patience
    LockFailed,
    WriteFailed,
};
using StoreTrouble = core::Problem<StoreProblem, QString>;
template <typename T> using StoreResult = core::Result<T, StoreProblem, QString>;

// A file read whole.
struct FileBytes
{
    QByteArray bytes;
    mode_t mode = 0; // permission bits, kept by a rewrite
};

// Never blocks and never opens anything but a regular file (or a link to one) of at most maxSize
// bytes. nullopt: there is no file.
StoreResult<std::optional<FileBytes>> readWhole(const QString& path, qint64 maxSize);

// The exclusive lock on "<path>.lock" for one read-modify-write of path.
class StoreLock
{
public:
    explicit StoreLock(const QString& path);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Waits at most patience for a live holder: Busy after that, LockFailed with the system's
    // reason.
    StoreResult<void> take(std::chrono::milliseconds patience);

private:
    QByteArray path_;
    int fd_ = -1;
};

// Writes bytes beside path, syncs them, then renames them over path (over the file a link at path
// points to, so the link stays): a write cut short leaves the old file. Call under the StoreLock.
// beforeRename runs once the new file is complete and synced. WriteFailed with the system's reason.
StoreResult<void> replaceFile(const QString& path, const QByteArray& bytes, mode_t mode,
    const std::function<void()>& beforeRename = {});

// What a run killed in the middle of a write leaves beside path: the lock, the lock's ".rmlock"
// files of older builds, the new file not yet renamed. Only when no live run holds the lock.
void removeLeftovers(const QString& path);

QString errnoText(int error);

} // namespace slotstore
