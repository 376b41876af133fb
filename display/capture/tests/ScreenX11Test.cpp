// The real screen reader and the capture surface against a real X server (run by with_xvfb.sh),
// also with QT_SCALE_FACTOR=2.

#include "CaptureSession.h"
#include "Loupe.h"
#include "X11Snapshot.h"
#include "XcbAtom.h"
#include "frmScreen.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>
#include <xcb/xcb.h>

#if defined(__SANITIZE_ADDRESS__)
#define COLVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COLVANE_ASAN 1
#endif
#endif

namespace {

// Every device pixel its own colour, so that a shift by one pixel in either direction shows.
QRgb patternAt(int x, int y)
{
    return qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x + y * 64) & 0xFF);
}

// A borderless window painting the pattern in device pixels at a known place on the screen.
class PatternWindow : public QWidget
{
public:
    PatternWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(101, 77, 60, 45);
    }
    QSize deviceSize() const
    {
        const double dpr = devicePixelRatioF();
        return QSize(qRound(width() * dpr), qRound(height() * dpr));
    }
    QPoint deviceTopLeft() const
    {
        // Qt keeps a screen's native origin; positions on it scale from there.
        const QPoint global = mapToGlobal(QPoint(0, 0));
        const QPoint origin = screen()->geometry().topLeft();
        return origin + (global - origin) * devicePixelRatioF();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QSize size = deviceSize();
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, patternAt(x, y));
        image.setDevicePixelRatio(devicePixelRatioF());
        QPainter(this).drawImage(0, 0, image);
    }
};

// The first pixel of image (from origin) that differs from the pattern, or "" if none does.
std::string patternMismatch(const QImage& image, QPoint origin, QSize size)
{
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QPoint p = origin + QPoint(x, y);
            if (!image.rect().contains(p))
                return "pattern pixel " + std::to_string(x) + "," + std::to_string(y)
                    + " lies outside the snapshot";
            const QRgb got = image.pixel(p);
            if (got != patternAt(x, y)) {
                char text[96];
                std::snprintf(text, sizeof text, "pattern pixel %d,%d: got #%06X, expected #%06X",
                    x, y, got & 0xFFFFFFu, patternAt(x, y) & 0xFFFFFFu);
                return text;
            }
        }
    }
    return {};
}

// The window system shows what was painted a little later: polls until the snapshot has it.
std::string waitForPattern(capture::X11Snapshot& api, const PatternWindow& window)
{
    std::string mismatch = "nothing read";
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        const QImage snapshot = api.SnapScreen().snapshot.image;
        mismatch = patternMismatch(snapshot, window.deviceTopLeft(), window.deviceSize());
        if (mismatch.empty())
            break;
        QTest::qWait(20);
    }
    return mismatch;
}

long rssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// SysV shared memory segments of this user, removed ones still attached included.
int shmSegmentsOfThisProcess()
{
    QFile shm(QStringLiteral("/proc/sysvipc/shm"));
    if (!shm.open(QIODevice::ReadOnly))
        return -1;
    int count = 0;
    const QList<QByteArray> lines = shm.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        // key shmid perms size cpid lpid nattch uid ...: only ours, since other programs on the
        // same X server (parallel tests) make segments of their own.
        if (fields.size() > 7 && fields[4].toLongLong() == getpid())
            ++count;
    }
    return count;
}

void syncX(xcb_connection_t* c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

class X11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!capture::X11Snapshot::available())
            GTEST_SKIP() << "needs Qt's xcb platform and an X server";
    }
};

TEST_F(X11Test, SnapshotCoversTheScreenInDevicePixels)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    capture::X11Snapshot api;
    const capture::SnapshotResult result = api.SnapScreen();
    ASSERT_TRUE(result.ok());
    const double dpr = screen->devicePixelRatio();
    EXPECT_EQ(result.snapshot.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(result.snapshot.image.size(), screen->geometry().size() * dpr);
    ASSERT_EQ(result.snapshot.screens.size(), 1u);
    EXPECT_EQ(
        result.snapshot.screens[0].device, QRect(QPoint(0, 0), screen->geometry().size() * dpr));
    EXPECT_EQ(result.snapshot.screens[0].dpr, dpr);
    EXPECT_TRUE(result.snapshot.screens[0].primary);
}

// Both ways of reading give the screen's pixels one to one, where the screen shows them.
TEST_F(X11Test, SnapshotHoldsTheScreenPixelsInPlace)
{
    PatternWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const bool shm : { true, false }) {
        SCOPED_TRACE(shm ? "MIT-SHM" : "GetImage");
        capture::X11Snapshot api;
        api.setUseShm(shm);
        EXPECT_EQ(api.shmInUse(), shm) << "Xvfb offers MIT-SHM";
        EXPECT_EQ(waitForPattern(api, window), "");
    }
}

// A capture's pixels may come over after its surfaces show: they are still the screen as it was
// when the snapshot was taken, without whatever showed over it since.
TEST_F(X11Test, PixelsReadAfterTheSnapshotAreTheScreenAsItWasTaken)
{
    PatternWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    capture::X11Snapshot api;
    ASSERT_EQ(waitForPattern(api, window), "");
    capture::SnapshotResult taken;
    api.takeSnapshot([&taken](capture::SnapshotResult result) { taken = std::move(result); });
    ASSERT_TRUE(taken.ok());

    QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint);
    cover.setPalette(QPalette(Qt::black));
    cover.setAutoFillBackground(true);
    cover.setGeometry(window.geometry().adjusted(-10, -10, 10, 10));
    cover.show();
    std::string covered;
    QElapsedTimer timer;
    timer.start();
    while (covered.empty() && timer.elapsed() < 5000) {
        QTest::qWait(20);
        covered = patternMismatch(
            api.SnapScreen().snapshot.image, window.deviceTopLeft(), window.deviceSize());
    }
    ASSERT_NE(covered, "") << "the cover never showed";

    ASSERT_TRUE(api.awaitPixels(taken.snapshot));
    EXPECT_EQ(
        patternMismatch(taken.snapshot.image, window.deviceTopLeft(), window.deviceSize()), "");
}

TEST_F(X11Test, SnapWindowReadsAWindowFromItsOwnOrigin)
{
    PatternWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    capture::X11Snapshot api;
    ASSERT_EQ(waitForPattern(api, window), "");
    const QSize size = window.deviceSize();
    // Without a window manager the frame is the window itself.
    for (const bool client : { true, false }) {
        SCOPED_TRACE(client ? "client area" : "frame");
        const QImage image = api.SnapWindow(
            static_cast<std::uint32_t>(window.winId()), client, 3, 2, size.width() - 3, 10);
        ASSERT_EQ(image.size(), QSize(size.width() - 3, 10));
        const QImage expected = [&] {
            QImage e(image.size(), QImage::Format_RGB32);
            for (int y = 0; y < e.height(); ++y)
                for (int x = 0; x < e.width(); ++x)
                    e.setPixel(x, y, patternAt(x + 3, y + 2));
            return e;
        }();
        EXPECT_TRUE(image == expected);
    }
    // A rectangle outside the window cannot be read.
    EXPECT_TRUE(
        api.SnapWindow(static_cast<std::uint32_t>(window.winId()), true, 0, 0, 5000, 10).isNull());
}

std::vector<std::string> netWmStates(xcb_connection_t* c, xcb_window_t window)
{
    const auto intern = [c](const char* name) { return capture::internAtom(c, name, false); };
    std::vector<std::string> names;
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, intern("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    if (!p)
        return names;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
    for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i) {
        xcb_get_atom_name_reply_t* n
            = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atoms[i]), nullptr);
        if (n) {
            names.emplace_back(xcb_get_atom_name_name(n), xcb_get_atom_name_name_length(n));
            std::free(n);
        }
    }
    std::free(p);
    return names;
}

// A capture with the real reader, fifty times in a row: while it shows, the snapshot is in memory
// once (the X server paints it from its shared segment, Qt keeps no backing store of the
// surface); once it is gone, its segment is gone too, in the server as well, and the memory in
// use is back where it was.
// The server paints the surface from the snapshot wherever it is uncovered: a loupe moved
// diagonally by less than its size uncovers two rectangles at once, and neither keeps the loupe.
TEST_F(X11Test, TheSurfaceShowsTheSnapshotWhereTheLoupeWas)
{
    capture::X11Snapshot backend;
    if (!backend.shmInUse())
        GTEST_SKIP() << "the server paints the surface only with MIT-SHM";
    capture::CaptureSession session(backend, {});
    session.start();
    ASSERT_EQ(session.surfaces().size(), 1u);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(session.surfaces()[0]));
    const QImage& snapshot = session.snapshot().image;
    const QPoint start(snapshot.width() / 2, snapshot.height() / 2);
    session.pointAt(start);
    QCoreApplication::processEvents();
    capture::Loupe* loupe = session.loupe();
    ASSERT_NE(loupe, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(loupe));
    const qreal dpr = loupe->devicePixelRatioF();
    const auto device = [dpr](const QRect& r) {
        return QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toRect();
    };
    const QRect left = device(loupe->geometry());
    session.pointAt(start + QPoint(40, -30) * dpr);
    QCoreApplication::processEvents();
    const QRect now = device(loupe->geometry());
    ASSERT_TRUE(now.intersects(left) && now.topLeft() != left.topLeft());

    capture::X11Snapshot reader;
    int stale = -1;
    QElapsedTimer timer;
    timer.start();
    while (stale != 0 && timer.elapsed() < 3000) {
        QTest::qWait(20);
        const QImage screen = reader.SnapScreen().snapshot.image;
        stale = 0;
        for (int y = left.top(); y <= left.bottom(); ++y)
            for (int x = left.left(); x <= left.right(); ++x)
                stale += !now.contains(x, y) && screen.pixel(x, y) != snapshot.pixel(x, y);
    }
    EXPECT_EQ(stale, 0) << "pixels that still show the loupe where it was";
}

TEST_F(X11Test, FiftyCapturesLeaveNothingBehind)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    capture::X11Snapshot backend;
    const bool shm = backend.shmInUse();
    const int segmentsBefore = shmSegmentsOfThisProcess();
    const long rssBefore = rssKiB();
    long rssShowing = 0;
    int shown = 0;
    for (int i = 0; i < 50; ++i) {
        capture::CaptureSession::Callbacks callbacks;
        callbacks.picked = [&shown](std::int32_t c) {
            if (c >= 0)
                ++shown;
        };
        auto session = std::make_unique<capture::CaptureSession>(backend, std::move(callbacks));
        session->start();
        ASSERT_EQ(session->surfaces().size(), 1u);
        QPointer<capture::frmScreen> alive = session->surfaces()[0];
        capture::frmScreen* surface = alive.data();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(surface));
        if (i == 0) {
            rssShowing = rssKiB();
            EXPECT_EQ(surface->geometry(), screen->geometry());
            EXPECT_EQ(surface->serverPaintsSnapshot(), shm);
            const auto states
                = netWmStates(x11->connection(), static_cast<xcb_window_t>(surface->winId()));
            EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_SKIP_TASKBAR"),
                states.end());
        }
        QTest::mousePress(surface->Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        session.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(alive);
        syncX(x11->connection()); // the server has let go of the segment too
        ASSERT_EQ(shmSegmentsOfThisProcess(), segmentsBefore);
    }
    QCoreApplication::processEvents();
    const long rssAfter = rssKiB();
    EXPECT_EQ(shown, 50);
    syncX(x11->connection());
    EXPECT_EQ(shmSegmentsOfThisProcess(), segmentsBefore);

    const QSize device = screen->geometry().size() * screen->devicePixelRatio();
    const long snapshotKiB = static_cast<long>(device.width()) * device.height() * 4 / 1024;
    std::printf("[ memory   ] %dx%d snapshot %ld KiB; VmRSS before %ld KiB, one capture showing "
                "%ld KiB, after 50 captures %ld KiB\n",
        device.width(), device.height(), snapshotKiB, rssBefore, rssShowing, rssAfter);
#ifndef COLVANE_ASAN
    // Margins well above what is measured (1.0 snapshot while showing, well under a tenth after),
    // well below a second copy showing or a snapshot kept after the capture.
    if (shm) {
        EXPECT_LT(rssShowing - rssBefore, snapshotKiB * 3 / 2);
    }
    EXPECT_LT(rssAfter - rssBefore, snapshotKiB / 2);
#endif
}

} // namespace
