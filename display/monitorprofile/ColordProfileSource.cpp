/*
 * Asks colord over D-Bus for each monitor's default profile, then reads the file it names.
 * ColordProfileSource::lookUp hands the monitors to a ColordLookup, a child of the source's
 * lookups_ object, which sends one FindDeviceByProperty call per monitor. Each reply leads through
 * deviceFound, profilesFound and fileFound to the next call, and each error reply goes to failed.
 * Every monitor's entry starts as timed out and is replaced when its chain ends. pending_ counts
 * the chains still open, and finish runs when it reaches zero or when the time limit fires,
 * whichever comes first.
 */
#include "ColordProfileSource.h"

#include "ProfileFile.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

namespace monitorprofile {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ColorManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// One lookup: a chain of calls per monitor (its device, the device's profiles, the first
// profile's file), all monitors at once. It deletes itself once it has answered.
class ColordLookup : public QObject
{
public:
    ColordLookup(QDBusConnection bus, const std::vector<Monitor>& monitors, int timeLimitMs,
        std::function<void(std::vector<Found>)> done, QObject* parent)
        : QObject(parent)
        , bus_(std::move(bus))
        , deadline_(timeLimitMs)
        , done_(std::move(done))
        , found_(monitors.size())
        , pending_(monitors.size())
    {
        // Each entry starts as timed out and names the device that was asked for. An answer
        // replaces it, and any entry still unanswered at finish keeps this.
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            found_[i] = Found::timedOut(
                QCoreApplication::translate("monitorprofile", "colord (device XRANDR_name=%1)")
                    .arg(monitors[i].name),
                QCoreApplication::translate("monitorprofile", "no answer within %1 ms")
                    .arg(timeLimitMs));
        }
        // Ends the lookup at the limit even while replies are still outstanding. Once done_ has
        // been cleared, finish returns at once, so a late firing does nothing.
        QTimer::singleShot(timeLimitMs, this, [this] { finish(); });
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            QDBusMessage call = QDBusMessage::createMethodCall(kService,
                QStringLiteral("/org/freedesktop/ColorManager"), kService,
                QStringLiteral("FindDeviceByProperty"));
            call << QStringLiteral("XRANDR_name") << monitors[i].name;
            send(call, i,
                [this](std::size_t m, const QDBusMessage& reply) { deviceFound(m, reply); });
        }
        // With no monitors no chain will ever settle, so finish is queued here rather than called.
        // This keeps done from running inside the constructor.
        if (monitors.empty())
            QTimer::singleShot(0, this, [this] { finish(); });
    }

private:
    using Step = std::function<void(std::size_t, const QDBusMessage&)>;

    void send(const QDBusMessage& call, std::size_t m, Step next)
    {
        // Each call gets only what is left of the one shared deadline. The value is at least 1 ms,
        // because remainingTime gives 0 once the deadline has passed. For a 500 ms limit and a
        // chain that is 480 ms in, the next call waits 20 ms.
        const int left = static_cast<int>(std::max<qint64>(1, deadline_.remainingTime()));
        // The watcher is a child of the lookup, so any call still pending is dropped along with
        // the lookup.
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, left), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, m, next, watcher] {
            watcher->deleteLater();
            if (!done_)
                return; // answered already: too late
            const QDBusMessage reply = watcher->reply();
            if (reply.type() == QDBusMessage::ErrorMessage)
                failed(m, reply);
            else
                next(m, reply);
        });
    }

    QDBusMessage propertyCall(const QString& path, const QString& interface, const QString& name)
    {
        QDBusMessage call
            = QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("Get"));
        call << interface << name;
        return call;
    }

    // Properties.Get answers with a single variant. A reply without arguments gives an invalid
    // QVariant, which the callers read as empty.
    static QVariant propertyOf(const QDBusMessage& reply)
    {
        const QVariantList arguments = reply.arguments();
        return arguments.isEmpty() ? QVariant()
                                   : qvariant_cast<QDBusVariant>(arguments.first()).variant();
    }

    void deviceFound(std::size_t m, const QDBusMessage& reply)
    {
        const QVariantList arguments = reply.arguments();
        const QString device = arguments.isEmpty()
            ? QString()
            : qvariant_cast<QDBusObjectPath>(arguments.first()).path();
        // A reply whose first argument is not an object path yields an empty path. That counts as
        // a failure, not as a missing profile.
        if (device.isEmpty())
            return answer(m, Missing::Failed,
                QCoreApplication::translate("monitorprofile", "an answer that is not a device"));
        send(propertyCall(device, kService + QStringLiteral(".Device"), QStringLiteral("Profiles")),
            m, [this](std::size_t n, const QDBusMessage& r) { profilesFound(n, r); });
    }

    void profilesFound(std::size_t m, const QDBusMessage& reply)
    {
        // An array of object paths arrives as a QDBusArgument inside the variant.
        QList<QDBusObjectPath> profiles;
        const QVariant value = propertyOf(reply);
        if (value.canConvert<QDBusArgument>())
            qvariant_cast<QDBusArgument>(value) >> profiles;
        // No profiles, or a value that is not an array, means colord knows the device but holds no
        // profile for it: None, with no text.
        if (profiles.isEmpty())
            return answer(m, Missing::None, {});
        // colord lists the device's default profile first.
        send(propertyCall(profiles.first().path(), kService + QStringLiteral(".Profile"),
                 QStringLiteral("Filename")),
            m, [this](std::size_t n, const QDBusMessage& r) { fileFound(n, r); });
    }

    void fileFound(std::size_t m, const QDBusMessage& reply)
    {
        const QString file = propertyOf(reply).toString();
        if (file.isEmpty())
            return answer(m, Missing::None, {});
        Found read = readProfileFile(file);
        // The colord query is kept as context. For file /x.icc on monitor DP-1 this reads "/x.icc
        // (colord's profile of colord (device XRANDR_name=DP-1))". It is kept whether the read
        // succeeded or failed.
        read.origin = QCoreApplication::translate("monitorprofile", "%1 (colord's profile of %2)")
                          .arg(file, found_[m].origin);
        found_[m] = std::move(read);
        settle(m);
    }

    void failed(std::size_t m, const QDBusMessage& reply)
    {
        const QString error = reply.errorName();
        // NoReply arrives when a call's own timeout, the rest of the deadline, runs out. The chain
        // is not settled, so pending_ stays above zero and only the timer can finish the lookup.
        if (error == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
            return; // stays timed out
        // These three errors mean nothing owns colord's name on the bus, and every monitor's chain
        // reports it the same way.
        if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
            || error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")
            || error == QLatin1String("org.freedesktop.DBus.Error.Disconnected")) {
            return answer(m, Missing::Failed,
                QCoreApplication::translate("monitorprofile", "colord does not run"));
        }
        // NotFound means colord has no device of that name. That is no profile rather than a
        // failure.
        if (error == QLatin1String("org.freedesktop.ColorManager.NotFound"))
            return answer(m, Missing::None, {});
        // Any other error is a failure, told by its message, or by the error's name when the
        // message is empty.
        answer(m, Missing::Failed, reply.errorMessage().isEmpty() ? error : reply.errorMessage());
    }

    void answer(std::size_t m, Missing why, QString detail)
    {
        found_[m].answer = core::problem(why, std::move(detail));
        settle(m);
    }

    void settle(std::size_t m)
    {
        (void)m;
        // pending_ starts at the number of monitors and drops once per chain. Each step either
        // sends the next call or settles, so a chain settles at most once.
        if (--pending_ == 0)
            finish();
    }

    void finish()
    {
        if (!done_)
            return;
        // done may start another lookup, or end the program's event loop: this one is finished
        // first.
        auto done = std::move(done_);
        done_ = nullptr;
        // deleteLater only queues the deletion, so found_ is still whole when it is moved into
        // done on the next line.
        deleteLater();
        done(std::move(found_));
    }

    QDBusConnection bus_;
    QDeadlineTimer deadline_;
    std::function<void(std::vector<Found>)> done_;
    std::vector<Found> found_;
    std::size_t pending_;
};

} // namespace

ColordProfileSource::ColordProfileSource(QDBusConnection bus, int timeLimitMs)
    : bus_(std::move(bus))
    , timeLimitMs_(timeLimitMs)
{ }

std::unique_ptr<ColordProfileSource> ColordProfileSource::onSystemBus()
{
    return std::make_unique<ColordProfileSource>(QDBusConnection::systemBus());
}

void ColordProfileSource::lookUp(
    const std::vector<Monitor>& monitors, std::function<void(std::vector<Found>)> done)
{
    // Without a bus connection every monitor fails at once, before this returns, all with the same
    // reason.
    if (!bus_.isConnected()) {
        std::vector<Found> found(monitors.size(),
            Found::failed(QStringLiteral("colord"),
                QCoreApplication::translate("monitorprofile", "no system bus to reach colord")));
        done(std::move(found));
        return;
    }
    // The lookup deletes itself after answering. One still running when the source is destroyed
    // goes with lookups_ and never calls done.
    new ColordLookup(bus_, monitors, timeLimitMs_, std::move(done), &lookups_);
}

} // namespace monitorprofile
