#include "SquareFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = "colvane-";
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
constexpr std::size_t kRandomLength = 6; // the XXXXXX of mkdtemp

bool isFolderName(const char* name)
{
    if (std::strncmp(name, kPrefix, kPrefixLength) != 0
        || std::strlen(name) != kPrefixLength + kRandomLength)
        return false;
    for (const char* c = name + kPrefixLength; *c; ++c) {
        const bool alnum
            = (*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        if (!alnum)
            return false;
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True while the descriptor's folder is the one at name in parentFd (or at path when parentFd is
// AT_FDCWD): a folder removed and made again under the same name is another folder.
bool isAt(int fd, int parentFd, const char* name)
{
    struct stat held
    {
    };
    struct stat atName
    {
    };
    return ::fstat(fd, &held) == 0 && ::fstatat(parentFd, name, &atName, AT_SYMLINK_NOFOLLOW) == 0
        && sameFile(held, atName);
}

} // namespace

SquareFolder::SquareFolder(QString path, int fd)
    : path_(std::move(path))
    , fd_(fd)
{ }

SquareFolder::~SquareFolder()
{
    const QByteArray name = QFile::encodeName(path_);
    ::unlinkat(fd_, QFile::encodeName(kSquareFileName).constData(), 0);
    if (isAt(fd_, AT_FDCWD, name.constData()))
        ::rmdir(name.constData());
    ::close(fd_);
}

std::unique_ptr<SquareFolder> SquareFolder::make(const QString& parent, QString* error)
{
    const QByteArray pattern
        = QFile::encodeName(QDir(parent).filePath(QStringLiteral("colvane-XXXXXX")));
    // Another run's clean-up may take a folder between its making and its lock; then it is gone
    // and another is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QByteArray name = pattern;
        if (!::mkdtemp(name.data())) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return nullptr;
        }
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Blocking: a clean-up holds the lock only while it looks inside.
        if (::flock(fd, LOCK_EX) == 0 && isAt(fd, AT_FDCWD, name.constData()))
            return std::unique_ptr<SquareFolder>(new SquareFolder(QFile::decodeName(name), fd));
        ::close(fd);
    }
    if (error)
        *error
            = QCoreApplication::translate("frmColorPicker", "Each new folder was removed at once.");
    return nullptr;
}

bool SquareFolder::stillThere() const
{
    return isAt(fd_, AT_FDCWD, QFile::encodeName(path_).constData());
}

void removeAbandonedSquareFolders(const QString& parent)
{
    DIR* dir = ::opendir(QFile::encodeName(parent).constData());
    if (!dir)
        return;
    const int parentFd = ::dirfd(dir);
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        if (!isFolderName(entry->d_name))
            continue;
        struct stat info
        {
        };
        // The temporary folder is shared: other users' folders, and links, are not ours.
        if (::fstatat(parentFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISDIR(info.st_mode) || info.st_uid != me)
            continue;
        const int fd
            = ::openat(parentFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && isAt(fd, parentFd, entry->d_name)) {
            ::unlinkat(fd, QFile::encodeName(kSquareFileName).constData(), 0);
            ::unlinkat(parentFd, entry->d_name,
                AT_REMOVEDIR); // fails, and keeps it, if anything else is inside
        }
        ::close(fd);
    }
    ::closedir(dir);
}
