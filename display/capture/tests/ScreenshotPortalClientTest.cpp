// The portal client against a portal of the test's own on a private session bus: what each answer
// becomes for the user, and which returned files are deleted. The fake behaves as each desktop's
// portal does: GNOME's answers after its dialog, KDE's at once (it asks nobody) with a file in the
// pictures folder, the wlroots one with a file in the temporary folder.

#include "ScreenshotPortalClient.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <utime.h>
#include <vector>

namespace capture {

// Google Test finds this overload by argument-dependent lookup in ResultKind's namespace and uses
// it to print kinds in failure messages instead of raw bytes.
void PrintTo(ResultKind kind, std::ostream* os)
{
    // Indexed by the enumerator's integer value, so the names must stay in ResultKind's
    // declaration order, and a new kind needs a name here.
    static const char* const names[]
        = { "Taken", "Cancelled", "Refused", "NoPortal", "TimedOut", "Failed" };
    *os << names[static_cast<int>(kind)];
}

} // namespace capture

namespace {

// The well-known portal service name and object path the client looks for; servePortal claims both
// on the private bus.
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Answers Screenshot as a portal would: the request object's path at once, the Response signal
// after it (or before it, as a fast portal may, or much later, as a desktop that asks the user
// first does), or never. Writes the picture when asked, as the desktop would.
class FakeScreenshotPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    // The connection is kept to emit the Response signal later, from the timer or from inside the
    // call.
    explicit FakeScreenshotPortal(QDBusConnection bus)
        : bus_(std::move(bus))
    { }

    // A set value is the response code sent in the signal (0 becomes Taken, 1 Cancelled and 2
    // Refused in the tests); nullopt sends no signal at all, so the client can only time out.
    std::optional<uint> response = 0u; // none: never answers
    QString uri;
    // Runs inside Screenshot before the request path is returned, so the file is created during
    // the request, after anything the test wrote beforehand.
    std::function<void()> writeFile; // run as the request comes in
    bool answerBeforeReply = false;
    int answerAfterMs = 10;
    QVariantMap lastOptions;
    QString lastParent;

public Q_SLOTS:
    // The trailing QDBusMessage parameter makes Qt hand over the incoming call, which gives the
    // caller's unique bus name.
    QDBusObjectPath Screenshot(
        const QString& parent, const QVariantMap& options, const QDBusMessage& call)
    {
        lastOptions = options;
        lastParent = parent;
        if (writeFile)
            writeFile();
        // A unique name such as ":1.42" becomes "1_42", giving .../request/1_42/<handle_token>: a
        // path the caller can work out from its own name and token before the reply arrives.
        QString sender = call.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/')
            + options.value(QStringLiteral("handle_token")).toString();
        // Both the immediate and the delayed path emit the same signal; only its timing relative
        // to the method reply changes.
        if (response) {
            // The code and path are captured by value because the delayed send runs after this
            // call has returned.
            auto send = [this, path, code = *response] {
                QDBusMessage signal = QDBusMessage::createSignal(path,
                    QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
                QVariantMap results;
                // The uri is attached only on success, so a non-zero code never carries a picture.
                if (code == 0)
                    results.insert(QStringLiteral("uri"), uri);
                // Arguments go in the order the Request interface defines: the uint code, then the
                // results map.
                signal << code << results;
                bus_.send(signal);
            };
            // Sending from within the slot puts the signal on the bus before the method reply,
            // which Qt sends only once the slot returns.
            if (answerBeforeReply)
                send();
            else
                QTimer::singleShot(answerAfterMs, this, send);
        }
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection bus_;
};

// An object at the portal's path that knows nothing of screenshots.
class FakeOtherPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public Q_SLOTS:
    // A slot is needed so the object has something to export; the path then exists, but without
    // any Screenshot method.
    int Nothing() { return 0; }
};

// A dbus-daemon of the test's own that activates nothing, so no real portal ever answers.
class PrivateBus
{
public:
    // The bus listens in a fresh temporary directory, and its service directory is that same empty
    // directory, so nothing can be activated on it.
    PrivateBus()
    {
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        // Returning early leaves address_ empty, so ok() reports the failure and SetUp stops the
        // test.
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
            "<servicedir>%1</servicedir><policy context=\"default\"><allow "
            "send_destination=\"*\"/><allow receive_sender=\"*\"/>"
            "<allow own=\"*\"/></policy></busconfig>\n")
                       .arg(dir_.path())
                       .toUtf8());
        file.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                QStringLiteral("--print-address") });
        // With --print-address the daemon writes its address as its first output line; a daemon
        // that never starts or prints leaves address_ empty.
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    // Named connections are reused by name, which is why TearDown disconnects both names before
    // the next test's fresh daemon is reached.
    QDBusConnection connect(const QString& name) const
    {
        return QDBusConnection::connectToBus(address_, name);
    }
    bool ok() const { return !address_.isEmpty(); }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
};

class ScreenshotPortalClientTest : public ::testing::Test
{
protected:
    // Each test gets a fixture of its own, hence its own daemon and temporary directory; the two
    // connections stand in for two separate processes on that bus.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(bus_.ok()) << "dbus-daemon did not start";
        client_ = bus_.connect(QStringLiteral("client"));
        portalBus_ = bus_.connect(QStringLiteral("portal"));
        ASSERT_TRUE(client_.isConnected());
        ASSERT_TRUE(portalBus_.isConnected());
    }
    // Stopping first frees the path and service name; disconnecting then drops the named
    // connections, so the next test's connectToBus reaches its own new daemon instead of reusing
    // this one.
    void TearDown() override
    {
        stopPortal();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    }

    // The object is registered before the name is claimed, so the service never appears without
    // its object; registerObject fails while another object still holds kPath.
    void servePortal(QObject* portal)
    {
        ASSERT_TRUE(portalBus_.registerObject(kPath, portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portalBus_.registerService(kService));
    }
    // Safe to call twice: every row calls it, and TearDown calls it again.
    void stopPortal()
    {
        portalBus_.unregisterObject(kPath);
        portalBus_.unregisterService(kService);
    }

    // A small picture written where the portal "saved" it; returns it as a file URI.
    static QString writePicture(const QString& path)
    {
        // A uniform picture with one distinct corner pixel, so a flipped, shifted or rescaled load
        // shows in the pixel checks.
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(qRgb(0x12, 0x34, 0x56));
        image.setPixel(2, 1, qRgb(0xAB, 0xCD, 0xEF));
        EXPECT_TRUE(image.save(path, "PNG"));
        return QUrl::fromLocalFile(path).toString();
    }

    // The wait allows 2000 ms more than both client limits, so the client's own timeout answers
    // first; the fallback Failed result only appears if nothing answered at all.
    capture::ScreenshotPortalClient::Result take(
        int callMs = 3000, int answerMs = 3000, capture::Desktop desktop = capture::Desktop::Other)
    {
        capture::ScreenshotPortalClient portal(client_);
        portal.setTimeouts(callMs, answerMs);
        portal.setDesktop(desktop);
        portal.setParentWindow(QStringLiteral("x11:2a00003"));
        std::optional<capture::ScreenshotPortalClient::Result> result;
        portal.request(
            [&result](capture::ScreenshotPortalClient::Result r) { result = std::move(r); });
        // The callback must come from the event loop, never from inside request().
        EXPECT_FALSE(result) << "answered before request() returned";
        EXPECT_TRUE(
            QTest::qWaitFor([&result] { return result.has_value(); }, callMs + answerMs + 2000));
        return result.value_or(capture::ScreenshotPortalClient::Result {
            {}, capture::ResultKind::Failed, QStringLiteral("no answer at all") });
    }

    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir_;
    PrivateBus bus_;
    QDBusConnection client_ { QString() };
    QDBusConnection portalBus_ { QString() };
};

using capture::ResultKind;

// Each answer becomes its kind, and the picture only with Taken. An answer long after the call
// returned (the desktop asked the user first) is still awaited; the call itself is not.
TEST_F(ScreenshotPortalClientTest, AnswersBecomeTheirKinds)
{
    struct Row
    {
        const char* name;
        std::optional<uint> response;
        bool beforeReply;
        int answerAfterMs;
        int answerTimeoutMs;
        ResultKind expected;
    };
    // The client's call limit is 500 ms: the third row answers at 1500 ms and still counts as
    // Taken, because only the answer limit applies once the call has returned; the last row's 300
    // ms answer limit yields TimedOut.
    const Row rows[] = {
        { "success", 0u, false, 10, 3000, ResultKind::Taken },
        { "success signalled before the call returns", 0u, true, 0, 3000, ResultKind::Taken },
        { "success after a dialog, long past the call's limit", 0u, false, 1500, 3000,
            ResultKind::Taken },
        { "cancelled", 1u, false, 10, 3000, ResultKind::Cancelled },
        { "refused", 2u, false, 10, 3000, ResultKind::Refused },
        { "never answers", std::nullopt, false, 0, 300, ResultKind::TimedOut },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeScreenshotPortal portal(portalBus_);
        portal.response = row.response;
        portal.answerBeforeReply = row.beforeReply;
        portal.answerAfterMs = row.answerAfterMs;
        portal.uri = writePicture(path("shot.png"));
        servePortal(&portal);

        const auto result = take(500, row.answerTimeoutMs);
        EXPECT_EQ(result.kind, row.expected) << result.error.toStdString();
        // Each request asks for a non-interactive shot and passes the parent window handle set in
        // take() through unchanged.
        EXPECT_EQ(portal.lastOptions.value(QStringLiteral("interactive")), QVariant(false));
        EXPECT_EQ(portal.lastParent, QStringLiteral("x11:2a00003"));
        if (row.expected == ResultKind::Taken) {
            ASSERT_EQ(result.image.size(), QSize(3, 2));
            EXPECT_EQ(result.image.pixel(0, 0), qRgb(0x12, 0x34, 0x56));
            EXPECT_EQ(result.image.pixel(2, 1), qRgb(0xAB, 0xCD, 0xEF));
        } else {
            EXPECT_TRUE(result.image.isNull());
        }
        // An error text is expected on every outcome except Taken and Cancelled.
        EXPECT_EQ(result.error.isEmpty(),
            row.expected == ResultKind::Taken || row.expected == ResultKind::Cancelled);
        stopPortal();
    }
}

// The advice is the running desktop's own, never another's.
TEST_F(ScreenshotPortalClientTest, NoPortalAndRefusalNameTheRemedyOfTheRunningDesktop)
{
    // First with no service name at all, then with the name held by an object lacking the
    // Screenshot interface: both count as no portal.
    EXPECT_EQ(take().kind, ResultKind::NoPortal);
    FakeOtherPortal other;
    servePortal(&other);
    EXPECT_EQ(take().kind, ResultKind::NoPortal) << "a portal without screenshots";
    stopPortal();

    struct Row
    {
        capture::Desktop desktop;
        const char* xdgCurrentDesktop;
        const char* ownPackage;
        const char* refusalNames; // in the refusal's remedy
        std::vector<const char*> never; // in neither message
    };
    // The last row shows that a colon-separated desktop value still maps to Wlroots when another
    // desktop follows the first entry.
    const Row rows[] = {
        { capture::Desktop::Gnome, "GNOME", "xdg-desktop-portal-gnome", "PermissionStore",
            { "wlr", "grim", "kde", "KWin" } },
        { capture::Desktop::Kde, "KDE", "xdg-desktop-portal-kde", "KWin",
            { "wlr", "grim", "gnome", "GNOME" } },
        { capture::Desktop::Wlroots, "sway:GNOME", "xdg-desktop-portal-wlr", "grim",
            { "gnome", "GNOME", "kde", "KWin" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xdgCurrentDesktop);
        EXPECT_EQ(capture::desktopOf(QString::fromUtf8(row.xdgCurrentDesktop)), row.desktop);
        const auto missing = take(3000, 3000, row.desktop);
        EXPECT_EQ(missing.kind, ResultKind::NoPortal);
        EXPECT_TRUE(missing.error.contains(QString::fromUtf8(row.ownPackage)))
            << missing.error.toStdString();
        FakeScreenshotPortal portal(portalBus_);
        portal.response = 2u;
        servePortal(&portal);
        const auto refused = take(3000, 3000, row.desktop);
        EXPECT_EQ(refused.kind, ResultKind::Refused);
        // A refusal begins with the generic message and then adds the running desktop's own
        // remedy.
        EXPECT_TRUE(refused.error.startsWith(
            capture::ScreenshotPortalClient::refusedMessage(capture::Desktop::Other)));
        EXPECT_TRUE(refused.error.contains(QString::fromUtf8(row.refusalNames)))
            << refused.error.toStdString();
        // Each foreign word is checked in both the missing-portal and the refusal message.
        for (const char* foreign : row.never) {
            EXPECT_FALSE(missing.error.contains(QString::fromUtf8(foreign))) << foreign;
            EXPECT_FALSE(refused.error.contains(QString::fromUtf8(foreign))) << foreign;
        }
        stopPortal();
    }
}

// The file that the portal wrote for the request goes once read, wherever the desktop put it (GNOME
// and KDE write into the pictures folder, wlroots into the temporary one); nothing else goes.
TEST_F(ScreenshotPortalClientTest, RemovesOnlyTheFileMadeForTheRequest)
{
    QDir(dir_.path()).mkdir(QStringLiteral("Pictures"));
    const QString kept = path("Pictures/Screenshot.png");
    const QString fresh = path("Pictures/Screenshot-1.png");
    const QString old = path("Pictures/old.png");
    const QString linked = path("linked.png");
    const QString link = path("link.png");
    const QString temp = path("out.png");

    struct Row
    {
        const char* name;
        QString file; // what the portal names
        bool writes; // the portal writes it during the request
        bool removed;
        bool loads;
    };
    const Row rows[] = {
        { "written into the pictures folder (GNOME, KDE)", fresh, true, true, true },
        { "written into the temporary folder (wlroots)", temp, true, true, true },
        { "a file that was there before", old, false, false, true },
        { "written, but with a second link", linked, true, false, true },
        { "a symbolic link: neither followed nor removed", link, false, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writePicture(kept);
        writePicture(old);
        // The old file gets a fixed earlier access and modification time, so it clearly predates
        // the request even though it is rewritten each row.
        const struct utimbuf past = { 1000000000, 1000000000 };
        ASSERT_EQ(::utime(QFile::encodeName(old).constData(), &past), 0);
        // QFile::link fails when the link name already exists, so the previous row's link is
        // removed first.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(kept, link));
        QTest::qWait(100); // the request begins after these

        FakeScreenshotPortal portal(portalBus_);
        portal.uri = QUrl::fromLocalFile(row.file).toString();
        const QString file = row.file;
        if (row.writes) {
            portal.writeFile = [file] {
                // Removing first makes the portal's file a new one rather than an overwrite of an
                // earlier row's file.
                QFile::remove(file);
                writePicture(file);
                if (file.endsWith(QLatin1String("linked.png"))) {
                    // A second hard link gives the file a link count of two, which must keep it
                    // from being deleted.
                    EXPECT_EQ(::link(QFile::encodeName(file).constData(),
                                  QFile::encodeName(file + QStringLiteral(".2")).constData()),
                        0);
                }
            };
        }
        servePortal(&portal);
        const auto result = take();
        // Only the symbolic link fails to load; every other file is read, including those that are
        // kept.
        EXPECT_EQ(result.kind == ResultKind::Taken, row.loads) << result.error.toStdString();
        EXPECT_EQ(QFileInfo::exists(row.file), !row.removed);
        EXPECT_TRUE(QFileInfo::exists(kept)) << "the kept file went";
        EXPECT_TRUE(QFileInfo::exists(old)) << "the old file went";
        stopPortal();
    }
}

TEST_F(ScreenshotPortalClientTest, ASecondRequestWhileOneIsUnderWayIsRefusedAlone)
{
    FakeScreenshotPortal portal(portalBus_);
    portal.uri = writePicture(path("shot.png"));
    servePortal(&portal);
    capture::ScreenshotPortalClient client(client_);
    int firstAnswers = 0, secondAnswers = 0;
    // Both kinds start at values other than the expected ones, so a callback that never sets them
    // fails the checks.
    ResultKind first = ResultKind::Failed, second = ResultKind::Taken;
    client.request(
        [&](capture::ScreenshotPortalClient::Result r) { ++firstAnswers, first = r.kind; });
    client.request(
        [&](capture::ScreenshotPortalClient::Result r) { ++secondAnswers, second = r.kind; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstAnswers && secondAnswers; }, 5000));
    // The extra wait catches a callback that fires a second time after both have answered.
    QTest::qWait(100);
    EXPECT_EQ(firstAnswers, 1);
    EXPECT_EQ(secondAnswers, 1);
    EXPECT_EQ(first, ResultKind::Taken);
    // The second request fails on its own while the first still completes as Taken.
    EXPECT_EQ(second, ResultKind::Failed);
}

} // namespace

#include "ScreenshotPortalClientTest.moc"
