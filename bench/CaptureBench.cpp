// Taking a colour from the screen, against a real X server. Run under Xvfb at 1920x1080x24 with
// the xcb platform, e.g.
//   QT_QPA_PLATFORM=xcb DISPLAY=:N colvane_bench
//   --benchmark_filter='Snap|GetImage|Grab|Capture|Shown|Pointer'
//     --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Each figure stands beside its floor: the raw X request for the snapshot, an empty full-screen
// window for the surface.

#include "BenchApp.h"
#include "ScreenAPI.h"
#include "frmColorPicker.h"
#include "frmScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#ifdef COLVANE_HAVE_XCB
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#endif

namespace {

#ifdef COLVANE_HAVE_XCB

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The application on xcb, or a reason to skip.
const char* needX11()
{
    if (!std::getenv("DISPLAY"))
        return "needs an X display: run under Xvfb with DISPLAY set";
    bench::application();
    if (!connection())
        return "needs Qt's xcb platform: run with QT_QPA_PLATFORM=xcb";
    return nullptr;
}

QRect nativeScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect g = screen->geometry();
    const double dpr = screen->devicePixelRatio();
    return QRect(g.topLeft(), QSize(qRound(g.width() * dpr), qRound(g.height() * dpr)));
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
    capture::X11ScreenAPI api;
    api.setUseShm(state.range(0) != 0);
    for (auto _ : state) {
        QImage image = api.SnapScreen();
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

// From StartCapture (busy pointer, surface, snapshot, show) until the surface is shown; the
// surface is closed outside the timing.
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
    for (auto _ : state) {
        form.StartCapture();
        waitShown(*form.captureSurface());
        state.PauseTiming();
        form.captureSurface()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        syncX();
        state.ResumeTiming();
    }
    if (!messages.message().empty())
        state.SkipWithError(messages.message().c_str());
}
BENCHMARK(BM_StartCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: an empty full-screen top-level shown the same way.
void BM_EmptyFullScreenShown(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (auto _ : state) {
        auto* window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window->setGeometry(screen);
        window->show();
        waitShown(*window);
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        syncX();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EmptyFullScreenShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pointer move over the snapshot: PreviewAt reads the pixel and ShowColors fills every
// display; then the repaint that puts them on the screen, and a round trip so the server has it.
// The two points have different colours that have no name, so every display changes each time.
void BM_PointerMove(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    bench::MessageCatcher messages;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect native = nativeScreenRect();
    frmColorPicker form;
    form.setScreenAPI(std::make_unique<capture::FakeScreenAPI>(
        native.width(), native.height(), screen->devicePixelRatio()));
    form.Form_Load();
    waitShown(form);
    form.StartCapture();
    capture::frmScreen* surface = form.captureSurface();
    waitShown(*surface);
    const double points[2][2] = { { 1500.0, 1500.0 }, { 3015.0, 2265.0 } }; // twips
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        surface->PreviewAt(points[k][0], points[k][1]);
        if (state.range(0)) {
            QCoreApplication::processEvents();
            syncX();
        }
    }
    if (form.lCurColor == 0xFFFFFF)
        state.SkipWithError("no colour reached the main window");
    if (!messages.message().empty())
        state.SkipWithError(messages.message().c_str());
    state.SetLabel(state.range(0) ? "with repaint" : "displays set, not painted");
    surface->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_PointerMove)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

#endif // COLVANE_HAVE_XCB

} // namespace
