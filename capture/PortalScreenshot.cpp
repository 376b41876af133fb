/*
 * Asks the desktop portal's Screenshot interface over D-Bus for one non-interactive screenshot and
 * hands the decoded image, or a message for the user, to a callback. request() subscribes to the
 * Response signal of the expected request object, makes the asynchronous call and starts a timer.
 * Whichever comes first of the call's error, the Response signal or the timer goes through
 * finish(), which stops the timer, drops the subscription and raises serial_ so that anything
 * arriving later is ignored. On success loadAnswer() reads the file the portal names through one
 * descriptor, deletes it when it is this request's temporary file, and converts the image to
 * RGB32.
 */
#include "PortalScreenshot.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcPortal, "colvane.capture.portal")

namespace capture {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// Anything larger is no screenshot of a real desktop (eight 8K screens as PNG stay far below).
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

// Response codes of org.freedesktop.portal.Request.
constexpr uint kResponseSuccess = 0;
constexpr uint kResponseCancelled = 1;

// What the portal's Screenshot reply error means for the user.
QString messageForCallError(const QDBusError& error, int timeoutMs)
{
    // Bus errors are sorted into no portal, a portal without screenshots, no answer and no bus;
    // anything else keeps the bus's error name and text for the user.
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
        return PortalScreenshot::noPortalMessage();
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownProperty:
        return PortalScreenshot::noScreenshotMessage();
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        // The timeout is rounded up to whole seconds: 25000 ms reads 25, and 25001 ms reads 26.
        return PortalScreenshot::noAnswerMessage((timeoutMs + 999) / 1000);
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
        return PortalScreenshot::noBusMessage();
    default:
        return PortalScreenshot::refusedMessage() + QStringLiteral("\n(") + error.name()
            + QStringLiteral(": ") + error.message() + QLatin1Char(')');
    }
}

// Closes the descriptor on every return out of loadAnswer(), including the early error returns.
struct FileDescriptor
{
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QString fileError(const QString& path, int error)
{
    return QCoreApplication::translate("capture", "The portal's screenshot could not be read.")
        + QStringLiteral("\n%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// A file that the portal wrote for this request into the shared temporary directory: nobody
// else's, and nothing the user keeps.
bool isOurTemporaryFile(const QString& path, const struct stat& st, const QDateTime& started)
{
    const QString dir = QFileInfo(path).absoluteDir().canonicalPath();
    const QString temp = QDir(QDir::tempPath()).canonicalPath();
    // canonicalPath() resolves symbolic links and yields an empty string for a missing directory,
    // so the empty check stops a missing directory from matching a missing temp directory.
    if (dir.isEmpty() || dir != temp) {
        qCDebug(lcPortal) << "keeping" << path << ": not in" << temp;
        return false;
    }
    // Only a regular file owned by this process's effective user and with a single hard link is
    // deleted; a file with another link is also reachable under another name, so it is kept.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
        qCDebug(lcPortal) << "keeping" << path << ": not a plain file of ours";
        return false;
    }
    // File times come from a coarse clock that may lag the wall clock a little.
    const QDateTime written = QDateTime::fromMSecsSinceEpoch(
        qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    // For a request started at time t, a file stamped at t − 1.5 s still counts as this request's,
    // while one stamped at t − 2.5 s is kept.
    if (written < started.addSecs(-2)) {
        qCDebug(lcPortal) << "keeping" << path << ": older than the request";
        return false;
    }
    return true;
}

} // namespace

PortalScreenshot::PortalScreenshot(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    // Fires only if neither the call's error nor a Response came first, since finish() stops the
    // timer.
    connect(timer_, &QTimer::timeout, this, [this] {
        // Tell the portal we no longer wait; it may still be showing something.
        if (!requestPath_.isEmpty())
            bus_.call(QDBusMessage::createMethodCall(
                          kService, requestPath_, kRequest, QStringLiteral("Close")),
                QDBus::NoBlock);
        finish({ {}, noAnswerMessage((timeoutMs_ + 999) / 1000) });
    });
}

// Drops the signal subscription, so the bus keeps no connection to a destroyed object.
PortalScreenshot::~PortalScreenshot()
{
    unwatchRequest();
}

QString PortalScreenshot::noBusMessage()
{
    return QCoreApplication::translate("capture",
        "The screen cannot be read: there is no D-Bus session bus (Debian package dbus).");
}

QString PortalScreenshot::noPortalMessage()
{
    return QCoreApplication::translate("capture",
        "The screen cannot be read: the desktop portal is not running. Install the Debian "
        "packages xdg-desktop-portal and the portal of this desktop (xdg-desktop-portal-gnome, "
        "xdg-desktop-portal-kde or xdg-desktop-portal-wlr).");
}

QString PortalScreenshot::noScreenshotMessage()
{
    return QCoreApplication::translate("capture",
        "The screen cannot be read: the desktop portal offers no screenshots. Install the "
        "portal of this desktop (Debian packages xdg-desktop-portal-gnome, "
        "xdg-desktop-portal-kde, or xdg-desktop-portal-wlr with xdg-desktop-portal-gtk).");
}

QString PortalScreenshot::refusedMessage()
{
    return QCoreApplication::translate("capture",
        "The screen cannot be read: the desktop portal refused the screenshot (with "
        "xdg-desktop-portal-wlr, the Debian package grim takes it).");
}

QString PortalScreenshot::cancelledMessage()
{
    return QCoreApplication::translate("capture", "The screenshot was cancelled.");
}

QString PortalScreenshot::noAnswerMessage(int seconds)
{
    return QCoreApplication::translate("capture",
        "The screen cannot be read: the desktop portal did not answer within %1 seconds "
        "(Debian package xdg-desktop-portal and the portal of this desktop).")
        .arg(seconds);
}

void PortalScreenshot::request(std::function<void(Result)> done)
{
    // Without a callback there is nobody to tell, so nothing is requested and no state changes.
    if (!done)
        return;
    if (busy()) {
        // The refusal is posted through the event loop, so the callback never runs inside
        // request() itself, and the running request keeps its own callback.
        QTimer::singleShot(0, this, [done = std::move(done)] {
            done({ {},
                QCoreApplication::translate("capture", "A screenshot is already under way.") });
        });
        return;
    }
    done_ = std::move(done);
    started_ = QDateTime::currentDateTimeUtc();
    // Also reported later from the event loop, after done_ and started_ are set, so finish() has a
    // callback to call.
    if (!bus_.isConnected()) {
        QTimer::singleShot(0, this, [this] { finish({ {}, noBusMessage() }); });
        return;
    }

    // The portal names the request object after our bus name and this token; watching it before
    // the call means a fast answer cannot be missed.
    const QString token
        = QStringLiteral("colvane%1_%2").arg(++serial_).arg(QRandomGenerator::global()->generate());
    // The unique bus name, for example ":1.42", becomes "1_42" in the request path: the leading
    // colon is dropped and dots turn into underscores.
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    watchRequest(kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, kScreenshot, QStringLiteral("Screenshot"));
    // With interactive false, no dialog is asked for, and handle_token fixes the request object's
    // path.
    const QVariantMap options { { QStringLiteral("handle_token"), token },
        { QStringLiteral("interactive"), false } };
    // The empty string is the parent window identifier, so no window is named.
    call << QString() << options;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, timeoutMs_), this);
    // serial_ was just raised for the token, and finish() raises it again, so a reply whose
    // captured serial differs belongs to a request that has already finished.
    const quint64 serial = serial_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, serial](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            if (serial != serial_ || !busy())
                return; // answered, or given up, already
            const QDBusPendingReply<QDBusObjectPath> reply = *w;
            if (reply.isError()) {
                finish({ {}, messageForCallError(reply.error(), timeoutMs_) });
                return;
            }
            // Portals older than handle_token pick their own path.
            const QString path = reply.value().path();
            // Re-subscribing only on a different path keeps the existing subscription in place
            // when the portal honoured the token.
            if (path != requestPath_)
                watchRequest(path);
        });
    // The timer and the call's own timeout both use timeoutMs_. finish() stops the timer, and the
    // serial check drops a call reply that arrives after it.
    timer_->start(timeoutMs_);
}

void PortalScreenshot::watchRequest(const QString& path)
{
    // Only one request object is watched at a time, so the old subscription is dropped first.
    unwatchRequest();
    requestPath_ = path;
    bus_.connect(kService, requestPath_, kRequest, QStringLiteral("Response"), this,
        SLOT(onResponse(uint, QVariantMap)));
}

void PortalScreenshot::unwatchRequest()
{
    if (requestPath_.isEmpty())
        return;
    bus_.disconnect(kService, requestPath_, kRequest, QStringLiteral("Response"), this,
        SLOT(onResponse(uint, QVariantMap)));
    requestPath_.clear();
}

void PortalScreenshot::onResponse(uint response, const QVariantMap& results)
{
    // A Response that arrives after finish(), for example after the timer gave up, is ignored.
    if (!busy())
        return;
    // Any code other than success or cancelled, including unknown ones, counts as a refusal.
    if (response == kResponseSuccess)
        finish(loadAnswer(results));
    else if (response == kResponseCancelled)
        finish({ {}, cancelledMessage() });
    else
        finish({ {}, refusedMessage() });
}

void PortalScreenshot::finish(Result result)
{
    timer_->stop();
    unwatchRequest();
    ++serial_; // a late reply to the call made no longer counts
    // done_ is emptied before the callback runs, so a new request() started from within the
    // callback installs its own done_, which nothing here overwrites afterwards.
    auto done = std::move(done_);
    done_ = nullptr;
    done(std::move(result));
}

PortalScreenshot::Result PortalScreenshot::loadAnswer(const QVariantMap& results) const
{
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile()) {
        return { {},
            QCoreApplication::translate("capture", "The desktop portal gave no screenshot file.")
                + QStringLiteral("\n") + uri.toString() };
    }
    const QString path = uri.toLocalFile();
    const QByteArray native = QFile::encodeName(path);

    // Read through one descriptor, so that what is checked is what is read; never through a
    // symbolic link, and never blocking on something that is not a plain file.
    FileDescriptor file;
    file.fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0)
        return { {}, fileError(path, errno) };
    struct stat st = {};
    if (::fstat(file.fd, &st) != 0)
        return { {}, fileError(path, errno) };
    // Files over 1 GiB and files that are not regular are both reported with the EINVAL text.
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes)
        return { {}, fileError(path, EINVAL) };
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(st.st_size));
    qsizetype got = 0;
    // Reads until the size fstat reported. An interrupted read is retried, and a short read
    // continues from where it stopped.
    while (got < bytes.size()) {
        const ssize_t n
            = ::read(file.fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return { {}, fileError(path, errno) };
        // A file that shrank after fstat ends the loop early, and truncate(got) below drops the
        // unread tail.
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);

    // Deletion comes only after the bytes are in memory and only for this request's temporary
    // file; any other file the portal names is left in place.
    if (isOurTemporaryFile(path, st, started_)) {
        // Still the file that was read (only its owner can replace it in a sticky directory).
        struct stat now = {};
        if (::lstat(native.constData(), &now) == 0 && now.st_dev == st.st_dev
            && now.st_ino == st.st_ino) {
            if (::unlink(native.constData()) != 0)
                qCWarning(lcPortal) << "cannot delete" << path << std::strerror(errno);
        }
    }

    // The format is detected from the bytes themselves, not from the file name.
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        return { {},
            QCoreApplication::translate("capture", "The portal's screenshot could not be read.")
                + QStringLiteral("\n") + path };
    }
    // Every successful result is RGB32, whatever the file's own format.
    if (image.format() != QImage::Format_RGB32)
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    return { std::move(image), {} };
}

} // namespace capture
