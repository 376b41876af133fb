// The store file on disk. Three rules keep a user's colours and other programs' files safe:
// nothing but a regular file is ever opened (a FIFO would block the open for good, a device could
// act on it), nothing that was not read as a whole is written over, and a save replaces the file
// by renaming a complete new one over it.
//
// Saves are serialised by flock() on "<file>.lock". The kernel drops that lock when its process
// ends, however it ends, so a lock file that nobody holds is free at once whatever it contains:
// empty after a kill between its creation and its contents, or naming a dead process. Older
// builds locked through QLockFile, which also holds flock() on its files, so a run of theirs that
// is still alive is recognised the same way.

#include "SlotStore.h"

#include "SlotFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace slotstore {

namespace {

using Clock = std::chrono::steady_clock;

// Another run's save holds the lock for a few milliseconds; one that holds it longer is stuck,
// and the window must not wait for it.
constexpr auto kLockPatience = std::chrono::milliseconds(50);

const QString kApplication = QStringLiteral("QelvoColorPicker");
// The new file before its rename. A store reached through a link is replaced in the folder of the
// file linked to, which may be the user's own: the suffix is one no other program uses.
const QString kNewSuffix = QStringLiteral(".colvane-new");

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock is taken on the file the descriptor holds; if its holder removed it meanwhile, the
// lock guards a file no one else will open, and taking it means nothing.
bool holdsFileAtPath(int fd, const QByteArray& path)
{
    struct stat held
    {
    };
    struct stat atPath
    {
    };
    return ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
        && ::lstat(path.constData(), &atPath) == 0 && sameFile(held, atPath);
}

class StoreLock
{
public:
    explicit StoreLock(QByteArray path)
        : path_(std::move(path))
    { }
    ~StoreLock()
    {
        if (fd_ >= 0) {
            // Removed while still held, so that whoever opened it meanwhile sees it is gone.
            ::unlink(path_.constData());
            ::close(fd_);
        }
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Empty reason when taken; waits at most patience for a live holder.
    QString take(std::chrono::milliseconds patience)
    {
        const auto deadline = Clock::now() + patience;
        for (;;) {
            const int fd = ::open(
                path_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            if (fd < 0)
                return errnoText(errno);
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                if (holdsFileAtPath(fd, path_)) {
                    fd_ = fd;
                    return {};
                }
            } else if (errno != EWOULDBLOCK && errno != EINTR) {
                const int error = errno;
                ::close(fd);
                return errnoText(error);
            }
            ::close(fd);
            if (Clock::now() >= deadline)
                return QCoreApplication::translate(
                    "slotstore", "Another program is saving the colour slots.");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    QByteArray path_;
    int fd_ = -1;
};

bool isRegularFile(const QByteArray& path)
{
    struct stat info
    {
    };
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// A QLockFile ".rmlock" of an older build, removed only when no live process holds it.
void removeIfUnheld(const QByteArray& path)
{
    if (!isRegularFile(path))
        return;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && holdsFileAtPath(fd, path))
        ::unlink(path.constData());
    ::close(fd);
}

// What a run killed in the middle of a save leaves beside the store: the lock, the lock's
// ".rmlock" files, the new file not yet renamed. Only when no live run holds the lock.
void removeLeftovers(const QString& path)
{
    const QByteArray lockPath = QFile::encodeName(path + QStringLiteral(".lock"));
    const QByteArray newPath = QFile::encodeName(path + kNewSuffix);
    const QFileInfo store(path);
    const QStringList rmlocks
        = QDir(store.absolutePath())
              .entryList({ store.fileName() + QStringLiteral(".lock.rmlock*") },
                  QDir::Files | QDir::Hidden | QDir::System);
    if (rmlocks.isEmpty() && !isRegularFile(lockPath) && !isRegularFile(newPath))
        return;
    StoreLock lock(lockPath);
    if (!lock.take(std::chrono::milliseconds(0)).isEmpty())
        return; // a live run is saving, and cleans up after itself
    for (const QString& name : rmlocks)
        removeIfUnheld(QFile::encodeName(QDir(store.absolutePath()).filePath(name)));
    if (isRegularFile(newPath))
        ::unlink(newPath.constData());
}

// The store file as found: absent, read whole, or left alone with the reason for the user.
struct Found
{
    enum class State { Absent, Read, LeftAlone };
    State state = State::Absent;
    SlotFile file;
    mode_t mode = 0;
    QString problem;
};

// reason completes "The colour slots file <path> ...".
Found leftAlone(const QString& path, const QString& reason)
{
    Found found;
    found.state = Found::State::LeftAlone;
    found.problem = QCoreApplication::translate("slotstore",
        "The colour slots file %1 %2. It was not read and will not be "
        "overwritten; until it is mended, slot changes show in the window but "
        "are not saved.")
                        .arg(native(path), reason);
    return found;
}

Found cannotRead(const QString& path, int error)
{
    return leftAlone(path,
        QCoreApplication::translate("slotstore", "cannot be read (%1)").arg(errnoText(error)));
}

Found find(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) != 0) {
        // No file, or no folder where the folder should be: nothing stored yet, and a save will
        // say what is in its way.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return cannotRead(path, errno);
    }
    if (S_ISLNK(info.st_mode) && ::stat(name.constData(), &info) != 0)
        return leftAlone(path,
            QCoreApplication::translate("slotstore", "is a link to a file that does not exist"));
    if (!S_ISREG(info.st_mode))
        return leftAlone(path, QCoreApplication::translate("slotstore", "is not a regular file"));
    const auto tooLarge = [&] {
        const QString cap = QString::number(kMaxFileSize / 1024);
        return leftAlone(path,
            QCoreApplication::translate(
                "slotstore", "is larger than %1 KiB, far more than this program writes")
                .arg(cap));
    };
    if (info.st_size > kMaxFileSize)
        return tooLarge();

    // Not blocking, and checked again once open: the path may have been swapped for a FIFO
    // since the stat.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return cannotRead(path, errno);
    struct stat opened
    {
    };
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, info)) {
        ::close(fd);
        return leftAlone(
            path, QCoreApplication::translate("slotstore", "was replaced while it was being read"));
    }
    // One byte more than the file's size, to see it end; should it grow meanwhile, up to one
    // byte past the cap.
    QByteArray bytes(std::min<qint64>(opened.st_size, kMaxFileSize) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (bytes.size() > kMaxFileSize)
                break;
            bytes.resize(kMaxFileSize + 1);
        }
        const ssize_t n
            = ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return cannotRead(path, error);
        }
        if (n == 0)
            break;
        total += n;
    }
    ::close(fd);
    if (total > kMaxFileSize)
        return tooLarge();
    bytes.truncate(total);

    int badLine = 0;
    std::optional<SlotFile> file = parseSlotFile(bytes, &badLine);
    if (!file) {
        if (badLine == 0)
            return leftAlone(path, QCoreApplication::translate("slotstore", "is not a text file"));
        return leftAlone(path,
            QCoreApplication::translate("slotstore", "does not read as a settings file at line %1")
                .arg(badLine));
    }
    Found found;
    found.state = Found::State::Read;
    found.file = std::move(*file);
    found.mode = opened.st_mode & 07777;
    return found;
}

QString notSavedMessage(const QString& path, const QString& reason)
{
    return QCoreApplication::translate(
        "slotstore", "The colour slots could not be saved to %1.\n%2")
        .arg(native(path), reason);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n
            = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

// Written beside the target, synced, then renamed over it: a save cut short leaves the old file.
// Empty reason when written.
QString replaceFile(const QString& target, const QByteArray& bytes, mode_t mode)
{
    const QByteArray finalName = QFile::encodeName(target);
    const QByteArray newName = QFile::encodeName(target + kNewSuffix);
    ::unlink(newName.constData()); // what a killed save left, held by no one under the lock
    const int fd
        = ::open(newName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errnoText(errno);
    bool ok = (mode == 0 || ::fchmod(fd, mode) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(newName.constData(), finalName.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(newName.constData());
        return errnoText(error);
    }
    return {};
}

} // namespace

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
        + kApplication + u'/' + kApplication + QStringLiteral(".ini");
}

Loaded load()
{
    const QString path = filePath();
    removeLeftovers(path);
    Found found = find(path);
    Loaded loaded;
    loaded.colors.fill(kMissing);
    if (found.state == Found::State::Read)
        loaded.colors = readColors(found.file);
    loaded.problem = found.problem;
    loaded.canSave = found.state != Found::State::LeftAlone;
    return loaded;
}

bool save(const Colors& colors, QString* error)
{
    const QString path = filePath();
    const auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(notSavedMessage(
            path, QCoreApplication::translate("slotstore", "Its folder cannot be made.")));

    StoreLock lock(QFile::encodeName(path + QStringLiteral(".lock")));
    const QString busy = lock.take(kLockPatience);
    if (!busy.isEmpty())
        return fail(notSavedMessage(path, busy));

    // Looked at again under the lock: the file may have changed since the window loaded it.
    const Found found = find(path);
    if (found.state == Found::State::LeftAlone)
        return fail(found.problem);

    // A link to the store is kept: the file it points to is the one replaced.
    const QString target = QFileInfo(path).isSymLink() ? QFileInfo(path).canonicalFilePath() : path;
    const QString reason = replaceFile(target, renderWithColors(found.file, colors), found.mode);
    if (!reason.isEmpty())
        return fail(notSavedMessage(path, reason));
    return true;
}

} // namespace slotstore
