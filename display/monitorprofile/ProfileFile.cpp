/*
 * Reads a profile file with POSIX calls, so the file's type and size are checked on the open
 * descriptor before any byte is read. Every failure becomes a Failed Found that names the path and
 * the reason.
 */
#include "ProfileFile.h"

#include "IccProfile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace monitorprofile {

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

Found readProfileFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return Found::failed(path, errnoText(errno));
    // Closes the descriptor on every return after a successful open.
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer { fd };
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return Found::failed(path, errnoText(errno));
    if (!S_ISREG(st.st_mode))
        return Found::failed(
            path, QCoreApplication::translate("monitorprofile", "not a regular file"));
    // The size is checked before the buffer is allocated, so a file too large is refused without
    // being read.
    if (static_cast<std::uint64_t>(st.st_size) > colormanage::kMaxProfileBytes)
        return Found::failed(path,
            QCoreApplication::translate("monitorprofile", "%1 bytes, too large for a profile")
                .arg(static_cast<qint64>(st.st_size)));
    QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n
            = ::read(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        // A read interrupted by a signal is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Found::failed(path, errnoText(errno));
        if (n == 0)
            break; // shrunk while read: the check finds it truncated
        done += n;
    }
    // If the file shrank during the read, only the bytes actually read are kept.
    bytes.truncate(done);
    return Found::profile(path, std::move(bytes));
}

} // namespace monitorprofile
