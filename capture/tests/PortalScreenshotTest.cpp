// The portal client against a portal of the test's own on a private session bus: what each answer
// becomes for the user, and which returned files are deleted.

#include "PortalScreenshot.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <utime.h>

namespace {

// Runs the portal client against fake portals served on a dbus-daemon of the test's own, so every
// answer, timing and returned file can be chosen. PrivateBus starts the daemon. The fixture opens
// two named connections on it, one for the client and one for the fake portal, and points TMPDIR
// at a directory of its own. Each row registers its fake with servePortal, runs one request
// through take(), and unregisters the object and the service name again, so that the next
// registration succeeds on a clean bus.
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Answers Screenshot as a portal would: the request object's path at once, the Response signal
// after it (or before it, as a fast portal may), or never.
class FakeScreenshotPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    explicit FakeScreenshotPortal(QDBusConnection bus)
        : bus_(std::move(bus))
    { }

    // Zero sends a Response carrying the uri; any other code sends one with empty results; nullopt
    // never sends a Response, which leaves the client waiting until its timeout.
    std::optional<uint> response = 0u; // none: never answers
    QString uri;
    bool answerBeforeReply = false;
    QVariantMap lastOptions;

public Q_SLOTS:
    // Builds the request path the way a portal does, from the caller's unique name without its
    // leading colon and with dots as underscores, plus handle_token: a caller ":1.42" with token
    // "t" gets ".../request/1_42/t". Without a handle_token the last part is empty.
    QDBusObjectPath Screenshot(const QString&, const QVariantMap& options, const QDBusMessage& call)
    {
        lastOptions = options;
        QString sender = call.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/')
            + options.value(QStringLiteral("handle_token")).toString();
        if (response) {
            // The path and the code are captured by value, because the signal may be sent after
            // this slot has returned.
            auto send = [this, path, code = *response] {
                QDBusMessage signal = QDBusMessage::createSignal(path,
                    QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
                QVariantMap results;
                if (code == 0)
                    results.insert(QStringLiteral("uri"), uri);
                signal << code << results;
                bus_.send(signal);
            };
            // The signal goes out before the method reply, so the client sees the Response before
            // it learns the request path.
            if (answerBeforeReply)
                send();
            else
                QTimer::singleShot(10, this, send);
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
    // Gives the exported object a method, so that the portal path answers with an interface other
    // than Screenshot.
    int Nothing() { return 0; }
};

// A dbus-daemon of the test's own that activates nothing, so no real portal ever answers.
class PrivateBus
{
public:
    // The daemon listens on a socket in its own temporary directory and looks for services only in
    // that directory, which holds no service files, and its policy allows everything. If any step
    // fails, address_ stays empty and ok() reports it.
    PrivateBus()
    {
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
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
        // With --print-address the bus address is the first line the daemon writes.
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    // The connection name is what TearDown later passes to disconnectFromBus.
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

class PortalScreenshotTest : public ::testing::Test
{
protected:
    // The old TMPDIR is saved so that TearDown can put it back.
    void SetUp() override
    {
        // The client deletes returned files only in the temporary directory: make it ours.
        ASSERT_TRUE(tmp_.isValid());
        savedTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        ASSERT_TRUE(bus_.ok()) << "dbus-daemon did not start";
        // Two connections give the client and the portal different unique names on the bus, as a
        // real portal and its caller would have.
        client_ = bus_.connect(QStringLiteral("client"));
        portalBus_ = bus_.connect(QStringLiteral("portal"));
        ASSERT_TRUE(client_.isConnected());
        ASSERT_TRUE(portalBus_.isConnected());
    }
    // Unregisters again in case an ASSERT ended a row before its own cleanup ran.
    void TearDown() override
    {
        portalBus_.unregisterObject(kPath);
        portalBus_.unregisterService(kService);
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        qputenv("TMPDIR", savedTmp_);
    }

    // ExportAllSlots turns Screenshot into a D-Bus method; its trailing QDBusMessage parameter
    // receives the incoming call.
    void servePortal(QObject* portal)
    {
        ASSERT_TRUE(portalBus_.registerObject(kPath, portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portalBus_.registerService(kService));
    }

    // A small picture written where the portal "saved" it, as a file URI.
    QString writePicture(const QString& path)
    {
        // A 3 × 2 fill with one corner pixel different, so the test can see that the file was
        // decoded and not flipped.
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(qRgb(0x12, 0x34, 0x56));
        image.setPixel(2, 1, qRgb(0xAB, 0xCD, 0xEF));
        EXPECT_TRUE(image.save(path, "PNG"));
        return QUrl::fromLocalFile(path).toString();
    }

    // Uses a new client for each call, so no earlier request can leave it busy. The wait allows
    // the client's timeout plus two seconds. If no answer comes, the error "none" makes the
    // comparisons fail.
    capture::PortalScreenshot::Result take(int timeoutMs = 3000)
    {
        capture::PortalScreenshot portal(client_);
        portal.setTimeout(timeoutMs);
        std::optional<capture::PortalScreenshot::Result> result;
        portal.request([&result](capture::PortalScreenshot::Result r) { result = std::move(r); });
        // Checks the rule that done is never called before request() returns.
        EXPECT_FALSE(result) << "answered before request() returned";
        EXPECT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, timeoutMs + 2000));
        return result.value_or(capture::PortalScreenshot::Result { {}, QStringLiteral("none") });
    }

    QTemporaryDir tmp_;
    QByteArray savedTmp_;
    PrivateBus bus_;
    // Empty placeholders; SetUp replaces them with real connections.
    QDBusConnection client_ { QString() };
    QDBusConnection portalBus_ { QString() };
};

TEST_F(PortalScreenshotTest, AnswersBecomeOneMessageOrTheImage)
{
    struct Row
    {
        const char* name;
        std::optional<uint> response;
        bool beforeReply;
        QString expectedError; // empty: the picture
    };
    const Row rows[] = {
        { "success", 0u, false, {} },
        { "success signalled before the call returns", 0u, true, {} },
        { "cancelled", 1u, false, capture::PortalScreenshot::cancelledMessage() },
        { "refused", 2u, false, capture::PortalScreenshot::refusedMessage() },
        { "never answers", std::nullopt, false, capture::PortalScreenshot::noAnswerMessage(1) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeScreenshotPortal portal(portalBus_);
        portal.response = row.response;
        portal.answerBeforeReply = row.beforeReply;
        portal.uri = writePicture(tmp_.filePath(QStringLiteral("shot.png")));
        servePortal(&portal);

        // The row that never answers uses a 400 ms timeout, and its expected message is the one
        // for one second.
        const auto result = take(row.response ? 3000 : 400);
        EXPECT_EQ(result.error, row.expectedError);
        // Every request must ask for a non-interactive screenshot.
        EXPECT_EQ(portal.lastOptions.value(QStringLiteral("interactive")), QVariant(false));
        if (row.expectedError.isEmpty()) {
            ASSERT_EQ(result.image.size(), QSize(3, 2));
            EXPECT_EQ(result.image.pixel(0, 0), qRgb(0x12, 0x34, 0x56));
            EXPECT_EQ(result.image.pixel(2, 1), qRgb(0xAB, 0xCD, 0xEF));
        } else {
            EXPECT_TRUE(result.image.isNull());
        }
        // Clears the bus and removes shot.png, so that no row sees what an earlier row left
        // behind.
        portalBus_.unregisterObject(kPath);
        portalBus_.unregisterService(kService);
        QFile::remove(tmp_.filePath(QStringLiteral("shot.png")));
    }
}

TEST_F(PortalScreenshotTest, NoPortalOrNoScreenshotsNamesWhatToInstall)
{
    // No service holds the portal name on this bus.
    EXPECT_EQ(take().error, capture::PortalScreenshot::noPortalMessage());

    FakeOtherPortal other;
    // The name is now served, but the object there has no Screenshot interface.
    servePortal(&other);
    EXPECT_EQ(take().error, capture::PortalScreenshot::noScreenshotMessage());

    EXPECT_TRUE(capture::PortalScreenshot::noPortalMessage().contains(
        QStringLiteral("xdg-desktop-portal-wlr")));
}

TEST_F(PortalScreenshotTest, DeletesOnlyAFreshFileOfOursInTheTemporaryDirectory)
{
    QDir(tmp_.path()).mkdir(QStringLiteral("Pictures"));
    const QString kept = tmp_.filePath(QStringLiteral("Pictures/Screenshot.png"));
    const QString temp = tmp_.filePath(QStringLiteral("out.png"));
    const QString old = tmp_.filePath(QStringLiteral("old.png"));
    const QString linked = tmp_.filePath(QStringLiteral("linked.png"));
    const QString link = tmp_.filePath(QStringLiteral("link.png"));

    struct Row
    {
        const char* name;
        QString file; // what the portal names
        QString mustRemain; // empty: file must be gone
        bool loads;
    };
    const Row rows[] = {
        { "fresh file in the temporary directory", temp, {}, true },
        { "file the user keeps elsewhere", kept, kept, true },
        { "file older than the request", old, old, true },
        { "a second link to a file", linked, linked, true },
        { "symbolic link: neither followed nor removed", link, kept, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The files are written again in each round, because an earlier row may have deleted one.
        writePicture(kept);
        writePicture(temp);
        writePicture(old);
        // Sets old.png's times far in the past, before any request starts.
        const struct utimbuf past = { 1000000000, 1000000000 };
        ASSERT_EQ(::utime(QFile::encodeName(old).constData(), &past), 0);
        QFile::remove(linked);
        QFile::remove(link);
        // link.png is a symbolic link to the kept file. The client must not load through it or
        // remove it, and the kept file must survive.
        ASSERT_TRUE(QFile::link(kept, link));
        // linked.png is a second hard link to the kept file, so both names have a link count of
        // two and neither may be deleted.
        ASSERT_EQ(
            ::link(QFile::encodeName(kept).constData(), QFile::encodeName(linked).constData()), 0);

        FakeScreenshotPortal portal(portalBus_);
        portal.uri = QUrl::fromLocalFile(row.file).toString();
        servePortal(&portal);
        const auto result = take();
        EXPECT_EQ(result.error.isEmpty(), row.loads) << result.error.toStdString();
        // When mustRemain is empty, the named file must be gone. Otherwise the file that must
        // remain is checked, which for the symbolic link is its target.
        if (row.mustRemain.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(row.file));
        else
            EXPECT_TRUE(QFileInfo::exists(row.mustRemain));
        EXPECT_TRUE(QFileInfo::exists(kept)) << "the kept file went";
        portalBus_.unregisterObject(kPath);
        portalBus_.unregisterService(kService);
    }
}

TEST_F(PortalScreenshotTest, ASecondRequestWhileOneIsUnderWayIsRefusedAlone)
{
    FakeScreenshotPortal portal(portalBus_);
    portal.uri = writePicture(tmp_.filePath(QStringLiteral("shot.png")));
    servePortal(&portal);
    capture::PortalScreenshot client(client_);
    int firstAnswers = 0, secondAnswers = 0;
    QString first, second;
    // The second call is made while the first is still under way, so it must fail through its own
    // callback while the first still loads its picture.
    client.request([&](capture::PortalScreenshot::Result r) { ++firstAnswers, first = r.error; });
    client.request([&](capture::PortalScreenshot::Result r) { ++secondAnswers, second = r.error; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstAnswers && secondAnswers; }, 5000));
    // Waits a little longer, so that a second call of either callback would be counted.
    QTest::qWait(100);
    EXPECT_EQ(firstAnswers, 1);
    EXPECT_EQ(secondAnswers, 1);
    EXPECT_TRUE(first.isEmpty()) << first.toStdString();
    EXPECT_FALSE(second.isEmpty());
}

} // namespace

#include "PortalScreenshotTest.moc"
