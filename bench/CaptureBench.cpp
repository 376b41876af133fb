// Taking a colour from the screen, against a real X server. Run under Xvfb (1920x1080x24, or
// 3840x1080x24 with two RandR monitors) with the xcb platform, e.g.
//   QT_QPA_PLATFORM=xcb DISPLAY=:N colvane_bench
//   --benchmark_filter='Snap|GetImage|Grab|Capture|Shown|Pointer|Burst'
//     --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Each figure stands beside its floor: the raw X request for the snapshot, an empty full-screen
// window per screen for the surfaces, a pointer move without the loupe for one with it.

#include "BenchApp.h"
#include "CaptureSession.h"
#include "FakeSnapshot.h"
#include "X11Snapshot.h"
#include "frmColorPicker.h"
#include "frmScreen.h"

#include <QElapsedTimer>
#include <QFile>

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#ifdef COLVANE_HAVE_XCB
#include "BenchX11.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#endif

namespace {

#ifdef COLVANE_HAVE_XCB

using bench::connection;
using bench::needX11;

// The bounding box of every screen, in device pixels.
QRect nativeScreenRect()
{
    QRect box;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const double dpr = screen->devicePixelRatio();
        box |= QRect(g.topLeft(), QSize(qRound(g.width() * dpr), qRound(g.height() * dpr)));
    }
    return box;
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

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// A round trip: everything asked of the server before it has been done.
void syncX()
{
    xcb_connection_t* c = connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void setScreenCounters(benchmark::State& state)
{
    const QRect r = nativeScreenRect();
    state.counters["pixels"] = r.width() * r.height();
    state.SetBytesProcessed(state.iterations() * r.width() * r.height() * 4);
}

void BM_SnapScreen(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    capture::X11Snapshot api;
    api.setUseShm(state.range(0) != 0);
    for (auto _ : state) {
        QImage image = api.SnapScreen().snapshot.image;
        benchmark::DoNotOptimize(image.constBits());
        if (image.isNull()) {
            state.SkipWithError("no snapshot");
            break;
        }
    }
    state.SetLabel(api.shmInUse() ? "MIT-SHM" : "GetImage");
    setScreenCounters(state);
}
BENCHMARK(BM_SnapScreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the plain GetImage request of the whole screen, its reply dropped unread.
void BM_RawXcbGetImage(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    xcb_connection_t* c = connection();
    const QRect r = nativeScreenRect();
    for (auto _ : state) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, rootWindow(),
                static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height()), ~0u),
            nullptr);
        benchmark::DoNotOptimize(reply);
        std::free(reply);
    }
    setScreenCounters(state);
}
BENCHMARK(BM_RawXcbGetImage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor for the shared-memory path: one segment attached once, only the copy into it timed.
void BM_ShmGetImage(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    xcb_connection_t* c = connection();
    const QRect r = nativeScreenRect();
    const int id = shmget(
        IPC_PRIVATE, static_cast<std::size_t>(r.width()) * r.height() * 4, IPC_CREAT | 0600);
    void* address = id >= 0 ? shmat(id, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (id >= 0)
        shmctl(id, IPC_RMID, nullptr);
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    xcb_generic_error_t* error = address == reinterpret_cast<void*>(-1)
        ? nullptr
        : xcb_request_check(
            c, xcb_shm_attach_checked(c, segment, static_cast<std::uint32_t>(id), 0));
    if (address == reinterpret_cast<void*>(-1) || error) {
        std::free(error);
        state.SkipWithError("MIT-SHM not usable");
        return;
    }
    for (auto _ : state) {
        xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(c,
            xcb_shm_get_image(c, rootWindow(), static_cast<std::int16_t>(r.x()),
                static_cast<std::int16_t>(r.y()), static_cast<std::uint16_t>(r.width()),
                static_cast<std::uint16_t>(r.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
            nullptr);
        benchmark::DoNotOptimize(reply);
        std::free(reply);
    }
    xcb_shm_detach(c, segment);
    syncX();
    shmdt(address);
    setScreenCounters(state);
}
BENCHMARK(BM_ShmGetImage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Qt's own grab of the screen (QScreen::grabWindow(0)), for comparison.
void BM_QtGrabWindowFloor(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    for (auto _ : state) {
        QPixmap pixmap = screen->grabWindow(0);
        benchmark::DoNotOptimize(pixmap.cacheKey());
    }
    setScreenCounters(state);
}
BENCHMARK(BM_QtGrabWindowFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shown: the window is exposed, has painted, and the server has done everything asked of it.
void waitShown(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    while (!handle || !handle->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        handle = window.windowHandle();
    }
    QCoreApplication::processEvents();
    syncX();
}

// From StartCapture (busy pointer, snapshot, a surface per screen, loupe, show) until every
// surface is shown; the capture is cancelled outside the timing. Reports the memory the showing
// capture adds, against the snapshot's bytes.
void BM_StartCapture(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    bench::MessageCatcher messages;
    frmColorPicker form;
    form.Form_Load();
    waitShown(form);
    long extraKiB = 0;
    for (auto _ : state) {
        const long before = rssKiB();
        form.StartCapture();
        capture::CaptureSession* session = form.captureSession();
        if (!session || session->surfaces().empty()) {
            state.SkipWithError("no capture surface");
            break;
        }
        for (capture::frmScreen* surface : session->surfaces())
            waitShown(*surface);
        state.PauseTiming();
        extraKiB = rssKiB() - before;
        session->keyPressed(Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        syncX();
        state.ResumeTiming();
    }
    const QRect r = nativeScreenRect();
    state.counters["screens"] = QGuiApplication::screens().size();
    state.counters["extra_MB"] = extraKiB / 1024.0;
    state.counters["snapshot_MB"] = r.width() * r.height() * 4 / 1048576.0;
    if (!messages.message().empty())
        state.SkipWithError(messages.message().c_str());
}
BENCHMARK(BM_StartCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: an empty full-screen top-level per screen shown the same way.
void BM_EmptyFullScreenShown(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    for (auto _ : state) {
        std::vector<QWidget*> windows;
        for (const QScreen* screen : QGuiApplication::screens()) {
            auto* window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
            window->setGeometry(screen->geometry());
            window->show();
            windows.push_back(window);
        }
        for (QWidget* window : windows)
            waitShown(*window);
        state.PauseTiming();
        qDeleteAll(windows);
        QCoreApplication::processEvents();
        syncX();
        state.ResumeTiming();
    }
    state.counters["screens"] = QGuiApplication::screens().size();
}
BENCHMARK(BM_EmptyFullScreenShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// A capture of a generated desktop of one 1920x1080 screen or two side by side (3840x1080), run
// by the main window, whose displays the preview fills.
struct PointerBench
{
    explicit PointerBench(int screens)
    {
        std::vector<capture::ScreenGeometry> layout;
        for (int i = 0; i < screens; ++i)
            layout.push_back(
                { QStringLiteral("S%1").arg(i), QRect(1920 * i, 0, 1920, 1080), 1.0, i == 0 });
        form.setSnapshotBackend(std::make_unique<testsupport::FakeSnapshot>(std::move(layout)));
        form.Form_Load();
        waitShown(form);
        form.StartCapture();
        session = form.captureSession();
        if (session) {
            for (capture::frmScreen* surface : session->surfaces())
                waitShown(*surface);
        }
    }
    ~PointerBench()
    {
        if (session && session->isRunning())
            session->keyPressed(Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bench::MessageCatcher messages;
    frmColorPicker form;
    capture::CaptureSession* session = nullptr;
};

// One pointer move until the loupe and the displays are updated: the session's own move
// (preview, loupe moved and repainted), beside the same preview without the loupe; then the
// repaint and a round trip so that the server has it. Two points, far apart and of different
// colours without a name, so that every display and the loupe change each time. Moves in a run
// update the displays once per frame (the figure of a moving pointer); after a pause of a frame
// each move updates them (the figure of a move on its own).
void BM_PointerMove(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    const bool loupe = state.range(0) != 0;
    const int screens = static_cast<int>(state.range(1));
    const bool paused = state.range(2) != 0;
    auto run = std::make_unique<PointerBench>(screens);
    if (!run->session) {
        state.SkipWithError("no capture");
        return;
    }
    const QPoint points[2] = { { 100, 100 }, { 1800 * screens, 1000 } };
    int k = 0;
    for (auto _ : state) {
        if (paused) {
            state.PauseTiming();
            QThread::msleep(20);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        k ^= 1;
        if (loupe)
            run->session->pointAt(points[k]);
        else
            run->form.previewColor(run->session->colorAt(points[k]));
        QCoreApplication::processEvents();
        syncX();
    }
    if (run->form.lCurColor == 0xFFFFFF)
        state.SkipWithError("no colour reached the main window");
    if (!run->messages.message().empty())
        state.SkipWithError(run->messages.message().c_str());
    state.SetLabel(std::string(loupe ? "with loupe, " : "without loupe, ")
        + (screens == 2 ? "3840x1080" : "1920x1080") + (paused ? ", after a pause" : ""));
}
BENCHMARK(BM_PointerMove)
    ->Args({ 1, 1, 0 })
    ->Args({ 0, 1, 0 })
    ->Args({ 1, 2, 0 })
    ->Args({ 0, 2, 0 })
    ->Args({ 1, 1, 1 })
    ->Args({ 0, 1, 1 })
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A burst of 1000 real pointer moves over the surface (the server moves the pointer and sends the
// motion events, as for a fast mouse): sent at once, then timed until the last position is shown
// with the loupe beside it. lag_ms: from the last move sent until then; a backlog of moves would
// show here as many times one frame (16 ms).
void BM_BurstOf1000Moves(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    auto run = std::make_unique<PointerBench>(1);
    if (!run->session) {
        state.SkipWithError("no capture");
        return;
    }
    xcb_connection_t* c = connection();
    double lagMs = 0;
    int round = 0;
    for (auto _ : state) {
        QPoint last;
        for (int i = 0; i < 1000; ++i) {
            last = QPoint(100 + (i * 13 + round) % 1700, 100 + (i * 7) % 900);
            xcb_warp_pointer(c, XCB_WINDOW_NONE, rootWindow(), 0, 0, 0, 0,
                static_cast<std::int16_t>(last.x()), static_cast<std::int16_t>(last.y()));
        }
        ++round;
        syncX(); // every move is made, its event on the way
        QElapsedTimer sinceLast;
        sinceLast.start();
        while (run->session->pickPosition() != last)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        syncX();
        lagMs = std::max(lagMs, sinceLast.nsecsElapsed() / 1e6);
    }
    state.counters["lag_ms_max"] = lagMs;
}
BENCHMARK(BM_BurstOf1000Moves)->Unit(benchmark::kMillisecond)->UseRealTime();

#endif // COLVANE_HAVE_XCB

} // namespace
