#include "ScreenshotPortalClient.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcPortal, "colvane.capture.portal", QtWarningMsg)

namespace capture {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// Anything larger is no screenshot of a real desktop (eight 8K screens as PNG stay far below).
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

// File times come from the kernel's coarse clock, a tick or so behind the clock that timed the
// request's start.
constexpr qint64 kClockSlackMs = 50;

// Response codes of org.freedesktop.portal.Request.
constexpr uint kResponseSuccess = 0;
constexpr uint kResponseCancelled = 1;

using Result = ScreenshotPortalClient::Result;

Result failure(ResultKind kind, QString message)
{
    return { {}, kind, std::move(message) };
}

// What the portal's Screenshot reply error means for the user.
Result callFailure(const QDBusError& error, Desktop desktop, int timeoutMs)
{
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownProperty:
        return failure(ResultKind::NoPortal, ScreenshotPortalClient::noPortalMessage(desktop));
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return failure(ResultKind::TimedOut,
            ScreenshotPortalClient::noCallAnswerMessage((timeoutMs + 999) / 1000));
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
        return failure(ResultKind::NoPortal, ScreenshotPortalClient::noBusMessage());
    default:
        return failure(ResultKind::Failed,
            unreadableScreenMessage() + QStringLiteral("\n(") + error.name() + QStringLiteral(": ")
                + error.message() + QLatin1Char(')'));
    }
}

struct FileDescriptor
{
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

Result fileFailure(const QString& path, int error)
{
    return failure(ResultKind::Failed,
        unreadableScreenMessage()
            + QStringLiteral("\n%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

qint64 msecs(const struct statx_timestamp& t)
{
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The file is the portal's answer to this request alone: a regular file of this user's, with no
// other name, made since the request began (its birth time where the file system keeps one, else
// both its last change and its last write), and unchanged while it was read.
bool madeForThisRequest(
    const QString& path, const struct statx& read, const struct statx& now, qint64 startedMs)
{
    const auto keep = [&path](const char* why) {
        qCDebug(lcPortal) << "keeping" << path << ":" << why;
        return false;
    };
    if (!S_ISREG(now.stx_mode) || now.stx_uid != ::geteuid() || now.stx_nlink != 1)
        return keep("not a regular file of this user's with one link");
    if (now.stx_size != read.stx_size || msecs(now.stx_mtime) != msecs(read.stx_mtime))
        return keep("changed while it was read");
    const qint64 since = startedMs - kClockSlackMs;
    const bool made = (now.stx_mask & STATX_BTIME)
        ? msecs(now.stx_btime) >= since
        : msecs(now.stx_mtime) >= since && msecs(now.stx_ctime) >= since;
    if (!made)
        return keep("older than the request");
    return true;
}

// Runs on a worker thread: reads the portal's file, removes it where it is ours, decodes it.
Result loadFile(const QString& path, qint64 startedMs)
{
    const QByteArray native = QFile::encodeName(path);
    // Read through one descriptor, so that what is checked is what is read; never through a
    // symbolic link, and never blocking on something that is not a plain file.
    FileDescriptor file;
    file.fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0)
        return fileFailure(path, errno);
    const unsigned int fields = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_INO
        | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME;
    struct statx before = {};
    if (::statx(file.fd, "", AT_EMPTY_PATH, fields, &before) != 0)
        return fileFailure(path, errno);
    if (!S_ISREG(before.stx_mode) || qint64(before.stx_size) > kMaxFileBytes)
        return fileFailure(path, EINVAL);
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(before.stx_size));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n
            = ::read(file.fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fileFailure(path, errno);
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);

    struct statx after = {};
    struct statx named = {};
    if (::statx(file.fd, "", AT_EMPTY_PATH, fields, &after) == 0
        && madeForThisRequest(path, before, after, startedMs)
        // Still the file that was read under that name, not one put in its place meanwhile.
        && ::statx(AT_FDCWD, native.constData(), AT_SYMLINK_NOFOLLOW, fields, &named) == 0
        && named.stx_dev_major == after.stx_dev_major && named.stx_dev_minor == after.stx_dev_minor
        && named.stx_ino == after.stx_ino) {
        if (::unlink(native.constData()) != 0)
            qCWarning(lcPortal) << "cannot delete" << path << std::strerror(errno);
    }

    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return failure(ResultKind::Failed, unreadableScreenMessage() + QLatin1Char('\n') + path);
    if (image.format() != QImage::Format_RGB32)
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    return { std::move(image), ResultKind::Taken, {} };
}

} // namespace

ScreenshotPortalClient::ScreenshotPortalClient(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , desktop_(runningDesktop())
    , timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
}

ScreenshotPortalClient::~ScreenshotPortalClient()
{
    unwatchRequest();
}

void ScreenshotPortalClient::setTimeouts(int callMs, int answerMs)
{
    callTimeoutMs_ = callMs;
    answerTimeoutMs_ = answerMs;
}

QString ScreenshotPortalClient::noBusMessage()
{
    return QCoreApplication::translate("capture",
        "The screen cannot be read: there is no D-Bus session bus (package "
        "dbus-user-session).");
}

QString ScreenshotPortalClient::noPortalMessage(Desktop desktop)
{
    QString packages;
    switch (desktop) {
    case Desktop::Gnome:
        packages = QStringLiteral("xdg-desktop-portal xdg-desktop-portal-gnome");
        break;
    case Desktop::Kde:
        packages = QStringLiteral("xdg-desktop-portal xdg-desktop-portal-kde");
        break;
    case Desktop::Wlroots:
        packages = QStringLiteral("xdg-desktop-portal xdg-desktop-portal-wlr grim");
        break;
    case Desktop::Other:
        packages = QStringLiteral("xdg-desktop-portal xdg-desktop-portal-gnome|kde|wlr");
        break;
    }
    return QCoreApplication::translate("capture",
        "The screen cannot be read: no desktop portal offers screenshots here. Install the "
        "packages: %1")
        .arg(packages);
}

QString ScreenshotPortalClient::refusedMessage(Desktop desktop)
{
    const QString refused
        = QCoreApplication::translate("capture", "The desktop did not allow the screenshot.");
    switch (desktop) {
    case Desktop::Gnome:
        // GNOME keeps the answer to its dialog in the portal's permission store.
        return refused + QLatin1Char('\n')
            + QCoreApplication::translate(
                "capture", "GNOME remembers this answer. To be asked again, run:\n%1")
                  .arg(QStringLiteral(
                      "gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore "
                      "--object-path /org/freedesktop/impl/portal/PermissionStore --method "
                      "org.freedesktop.impl.portal.PermissionStore.DeletePermission screenshot "
                      "screenshot ''"));
    case Desktop::Kde:
        return refused + QLatin1Char('\n')
            + QCoreApplication::translate("capture",
                "KDE Plasma takes screenshots only while KWin composites with OpenGL (System "
                "Settings, Display and Monitor, Compositor).");
    case Desktop::Wlroots:
        return refused + QLatin1Char('\n')
            + QCoreApplication::translate("capture",
                "The wlroots portal takes screenshots with grim: install the package grim.");
    case Desktop::Other:
        break;
    }
    return refused;
}

// Never fewer than a few seconds: one plural form serves.
QString ScreenshotPortalClient::noCallAnswerMessage(int seconds)
{
    return QCoreApplication::translate("capture",
        "The screen cannot be read: the desktop portal did not answer within %1 seconds.")
        .arg(seconds);
}

QString ScreenshotPortalClient::noAnswerMessage(int seconds)
{
    return QCoreApplication::translate("capture",
        "The desktop did not hand over the screenshot within %1 seconds; it may still be "
        "waiting for an answer to its question whether to allow it.")
        .arg(seconds);
}

void ScreenshotPortalClient::request(std::function<void(Result)> done)
{
    if (!done)
        return;
    if (busy()) {
        QTimer::singleShot(0, this, [done = std::move(done)] {
            done(failure(ResultKind::Failed, unreadableScreenMessage()));
        });
        return;
    }
    done_ = std::move(done);
    started_ = QDateTime::currentDateTimeUtc();
    if (!bus_.isConnected()) {
        QTimer::singleShot(
            0, this, [this] { finish(failure(ResultKind::NoPortal, noBusMessage())); });
        return;
    }

    // The portal names the request object after our bus name and this token; watching it before
    // the call means a fast answer cannot be missed.
    const QString token
        = QStringLiteral("colvane%1_%2").arg(++serial_).arg(QRandomGenerator::global()->generate());
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    watchRequest(kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, kScreenshot, QStringLiteral("Screenshot"));
    const QVariantMap options { { QStringLiteral("handle_token"), token },
        { QStringLiteral("interactive"), false } };
    call << parentWindow_ << options;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, callTimeoutMs_), this);
    const quint64 serial = serial_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, serial](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            if (serial != serial_ || !busy())
                return; // answered, or given up, already
            const QDBusPendingReply<QDBusObjectPath> reply = *w;
            if (reply.isError()) {
                finish(callFailure(reply.error(), desktop_, callTimeoutMs_));
                return;
            }
            callReturned(serial, reply.value().path());
        });
    // Until the call returns: a portal that does not answer at all.
    timer_->disconnect();
    connect(timer_, &QTimer::timeout, this, [this] {
        closeRequest();
        finish(failure(ResultKind::TimedOut, noCallAnswerMessage((callTimeoutMs_ + 999) / 1000)));
    });
    timer_->start(callTimeoutMs_);
}

void ScreenshotPortalClient::callReturned(quint64 serial, const QString& path)
{
    // Portals older than handle_token pick their own path.
    if (path != requestPath_)
        watchRequest(path);
    // The request is accepted: the desktop may now be asking the user, who takes their time.
    timer_->disconnect();
    connect(timer_, &QTimer::timeout, this, [this, serial] {
        if (serial != serial_)
            return;
        closeRequest();
        finish(failure(ResultKind::TimedOut, noAnswerMessage((answerTimeoutMs_ + 999) / 1000)));
    });
    timer_->start(answerTimeoutMs_);
}

void ScreenshotPortalClient::closeRequest()
{
    // Tell the portal we no longer wait; it may still be showing something.
    if (!requestPath_.isEmpty())
        bus_.call(QDBusMessage::createMethodCall(
                      kService, requestPath_, kRequest, QStringLiteral("Close")),
            QDBus::NoBlock);
}

void ScreenshotPortalClient::watchRequest(const QString& path)
{
    unwatchRequest();
    requestPath_ = path;
    bus_.connect(kService, requestPath_, kRequest, QStringLiteral("Response"), this,
        SLOT(onResponse(uint, QVariantMap)));
}

void ScreenshotPortalClient::unwatchRequest()
{
    if (requestPath_.isEmpty())
        return;
    bus_.disconnect(kService, requestPath_, kRequest, QStringLiteral("Response"), this,
        SLOT(onResponse(uint, QVariantMap)));
    requestPath_.clear();
}

void ScreenshotPortalClient::onResponse(uint response, const QVariantMap& results)
{
    if (!busy() || !timer_->isActive())
        return; // not awaited, or already being read
    timer_->stop();
    unwatchRequest();
    if (response == kResponseCancelled) {
        finish(failure(ResultKind::Cancelled, {}));
        return;
    }
    if (response != kResponseSuccess) {
        finish(failure(ResultKind::Refused, refusedMessage(desktop_)));
        return;
    }
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile()) {
        finish(failure(
            ResultKind::Failed, unreadableScreenMessage() + QLatin1Char('\n') + uri.toString()));
        return;
    }
    // A screenshot of a large desktop takes a while to decode: the GUI thread goes on meanwhile.
    auto* watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (busy())
            finish(watcher->result());
    });
    watcher->setFuture(
        QtConcurrent::run(loadFile, uri.toLocalFile(), started_.toMSecsSinceEpoch()));
}

void ScreenshotPortalClient::finish(Result result)
{
    timer_->stop();
    unwatchRequest();
    ++serial_; // a late reply to the call made no longer counts
    auto done = std::move(done_);
    done_ = nullptr;
    done(std::move(result));
}

} // namespace capture
