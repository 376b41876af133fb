#include "StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace slotstore {

namespace {

using Clock = std::chrono::steady_clock;

// The new file before its rename. A store reached through a link is replaced in the folder of the
// file linked to, which may be the user's own: the suffix is one no other program uses.
const QString kNewSuffix = QStringLiteral(".colvane-new");
const QString kLockSuffix = QStringLiteral(".lock");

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

using FoundFile = StoreResult<std::optional<FileBytes>>;

FoundFile leftAlone(StoreProblem kind)
{
    return core::problem(kind, QString());
}

FoundFile cannotRead(int error)
{
    return core::problem(StoreProblem::CannotRead, errnoText(error));
}

} // namespace

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

StoreLock::StoreLock(const QString& path)
    : path_(QFile::encodeName(path + kLockSuffix))
{ }

StoreLock::~StoreLock()
{
    if (fd_ >= 0) {
        // Removed while still held, so that whoever opened it meanwhile sees it is gone.
        ::unlink(path_.constData());
        ::close(fd_);
    }
}

StoreResult<void> StoreLock::take(std::chrono::milliseconds patience)
{
    const auto deadline = Clock::now() + patience;
    for (;;) {
        const int fd = ::open(
            path_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0)
            return core::problem(StoreProblem::LockFailed, errnoText(errno));
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (holdsFileAtPath(fd, path_)) {
                fd_ = fd;
                return {};
            }
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            ::close(fd);
            return core::problem(StoreProblem::LockFailed, errnoText(error));
        }
        ::close(fd);
        if (Clock::now() >= deadline)
            return core::problem(StoreProblem::Busy, QString());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

namespace {

FoundFile readOnce(const QString& path, qint64 maxSize)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) != 0) {
        // No file, or no folder where the folder should be: nothing stored yet, and a write will
        // say what is in its way.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::optional<FileBytes>();
        return cannotRead(errno);
    }
    if (S_ISLNK(info.st_mode) && ::stat(name.constData(), &info) != 0)
        return leftAlone(StoreProblem::DanglingLink);
    if (!S_ISREG(info.st_mode))
        return leftAlone(StoreProblem::NotRegular);
    if (info.st_size > maxSize)
        return leftAlone(StoreProblem::TooLarge);

    // Not blocking, and checked again once open: the path may have been swapped for a FIFO
    // since the stat.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return cannotRead(errno);
    struct stat opened
    {
    };
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, info)) {
        ::close(fd);
        return leftAlone(StoreProblem::Replaced);
    }
    // One byte more than the file's size, to see it end; should it grow meanwhile, up to one
    // byte past the cap.
    QByteArray bytes(std::min<qint64>(opened.st_size, maxSize) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (bytes.size() > maxSize)
                break;
            bytes.resize(maxSize + 1);
        }
        const ssize_t n
            = ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return cannotRead(error);
        }
        if (n == 0)
            break;
        total += n;
    }
    ::close(fd);
    if (total > maxSize)
        return leftAlone(StoreProblem::TooLarge);
    bytes.truncate(total);

    return std::optional<FileBytes>(FileBytes { std::move(bytes), opened.st_mode & 07777 });
}

} // namespace

FoundFile readWhole(const QString& path, qint64 maxSize)
{
    // Another run's store renames its new file over this one; caught between the look and the
    // open, the file is read again as it now is. Only a file swapped at every try is left alone.
    constexpr int kTries = 8;
    for (int i = 1;; ++i) {
        FoundFile found = readOnce(path, maxSize);
        if (found || found.problem().kind != StoreProblem::Replaced || i == kTries)
            return found;
    }
}

StoreResult<void> replaceFile(const QString& path, const QByteArray& bytes, mode_t mode,
    const std::function<void()>& beforeRename)
{
    // A link to the file is kept: the file it points to is the one replaced.
    const QString target = QFileInfo(path).isSymLink() ? QFileInfo(path).canonicalFilePath() : path;
    const QByteArray finalName = QFile::encodeName(target);
    const QByteArray newName = QFile::encodeName(target + kNewSuffix);
    ::unlink(newName.constData()); // what a killed write left, held by no one under the lock
    const int fd
        = ::open(newName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return core::problem(StoreProblem::WriteFailed, errnoText(errno));
    bool ok = (mode == 0 || ::fchmod(fd, mode) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && beforeRename)
        beforeRename();
    if (ok && ::rename(newName.constData(), finalName.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(newName.constData());
        return core::problem(StoreProblem::WriteFailed, errnoText(error));
    }
    return {};
}

void removeLeftovers(const QString& path)
{
    const QByteArray lockPath = QFile::encodeName(path + kLockSuffix);
    const QByteArray newPath = QFile::encodeName(path + kNewSuffix);
    const QFileInfo file(path);
    const QStringList rmlocks
        = QDir(file.absolutePath())
              .entryList({ file.fileName() + kLockSuffix + QStringLiteral(".rmlock*") },
                  QDir::Files | QDir::Hidden | QDir::System);
    if (rmlocks.isEmpty() && !isRegularFile(lockPath) && !isRegularFile(newPath))
        return;
    StoreLock lock(path);
    if (!lock.take(std::chrono::milliseconds(0)))
        return; // a live run is writing, and cleans up after itself
    for (const QString& name : rmlocks)
        removeIfUnheld(QFile::encodeName(QDir(file.absolutePath()).filePath(name)));
    if (isRegularFile(newPath))
        ::unlink(newPath.constData());
}

} // namespace slotstore
