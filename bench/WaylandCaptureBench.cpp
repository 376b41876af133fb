// Taking a colour on Wayland: from the capture's start until its surfaces show, beside its floor,
// the desktop portal's Screenshot round trip alone. Run inside a Wayland session with the portal,
// on Qt's Wayland platform (scripts/measure-wayland-capture.sh starts a headless one):
//   QT_QPA_PLATFORM=wayland colvane_bench --benchmark_filter=Wayland

#include "BenchApp.h"
#include "CaptureSession.h"
#include "PortalSnapshot.h"
#include "frmScreen.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

// The application on Wayland, or a reason to skip.
const char* needWayland()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return "needs a Wayland session with the desktop portal";
    bench::application();
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return "needs Qt's Wayland platform: run with QT_QPA_PLATFORM=wayland";
    return nullptr;
}

bool waitFor(const std::function<bool()>& condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void BM_WaylandPortalScreenshot(benchmark::State& state)
{
    if (const char* why = needWayland()) {
        state.SkipWithError(why);
        return;
    }
    capture::ScreenshotPortalClient portal(QDBusConnection::sessionBus());
    for (auto _ : state) {
        bool answered = false;
        QString error;
        portal.request([&](capture::ScreenshotPortalClient::Result result) {
            answered = true;
            error = result.error;
        });
        if (!waitFor([&] { return answered; }) || !error.isEmpty()) {
            state.SkipWithError(error.isEmpty() ? "no answer" : qPrintable(error));
            return;
        }
    }
}
BENCHMARK(BM_WaylandPortalScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WaylandCaptureUntilShown(benchmark::State& state)
{
    if (const char* why = needWayland()) {
        state.SkipWithError(why);
        return;
    }
    capture::PortalSnapshot backend;
    for (auto _ : state) {
        bool shown = false;
        QString error;
        capture::CaptureSession::Callbacks callbacks;
        callbacks.shown = [&] { shown = true; };
        callbacks.failed = [&](capture::ResultKind, const QString& message) { error = message; };
        capture::CaptureSession session(backend, std::move(callbacks));
        session.start();
        // Shown: every surface mapped by the compositor, not only asked to show.
        const bool ok = waitFor([&] {
            if (!error.isEmpty())
                return true;
            if (!shown)
                return false;
            for (capture::frmScreen* surface : session.surfaces()) {
                if (!surface->windowHandle() || !surface->windowHandle()->isExposed())
                    return false;
            }
            return true;
        });
        if (!ok || !error.isEmpty()) {
            state.SkipWithError(error.isEmpty() ? "the surfaces never showed" : qPrintable(error));
            return;
        }
        state.PauseTiming();
        session.keyPressed(Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        waitFor([] { return false; }, 100); // the compositor unmaps the surfaces
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WaylandCaptureUntilShown)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
