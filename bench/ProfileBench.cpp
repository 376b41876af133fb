// Colour management's costs, each beside its floor in the same run:
// - a pointer move's conversion into sRGB with the transform built (inside sRGB, and from outside
//   it where the gamut mapping runs too), beside the same move without a profile (what every
//   capture without one pays) and the hex code that every move formats anyway;
// - the start of a window capture without a profile and with one on the X root window, and the
//   lookup alone, its first time (the transform built) and again (the transform kept).
// The capture figures need a real X server:
//   QT_QPA_PLATFORM=xcb DISPLAY=:N colvane_bench --benchmark_filter='Managed|Unmanaged|Hex|Profile'

#include "BenchApp.h"
#include "CaptureSession.h"
#include "ColorCodes.h"
#include "ColorManager.h"
#include "ManagedPick.h"
#include "frmColorPicker.h"
#include "frmScreen.h"

#include <QFile>
#include <QGuiApplication>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#ifdef COLVANE_HAVE_XCB
#include "BenchX11.h"
#include "X11ProfileSource.h"
#endif

namespace {

const char* const kAdobeRgb = "/usr/share/color/icc/colord/AdobeRGB1998.icc";

QByteArray profileBytes()
{
    QFile file(QString::fromLatin1(kAdobeRgb));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A capture's conversions with the Adobe RGB profile on screen "bench" (none when empty).
void setUpConversion(monitorprofile::ManagedPick& conversion, const QByteArray& bytes)
{
    static colormanage::TransformCache cache;
    monitorprofile::ScreenProfile profile;
    profile.screen = QStringLiteral("bench");
    if (!bytes.isEmpty()) {
        const auto answer = cache.transformFor(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (answer)
            profile.transform = *answer;
    }
    conversion.setProfiles({ profile });
}

// Successive pointer positions over a smooth picture: neighbours differ, so the kept last answer
// does not help. outside: colours Adobe RGB shows beyond sRGB (saturated greens and cyans).
std::vector<std::int32_t> pixelWalk(bool outside)
{
    std::vector<std::int32_t> walk;
    for (int i = 0; i < 4096; ++i) {
        const int a = i & 0xFF, b = (i * 7) & 0xFF;
        walk.push_back(outside ? (a / 4) | (200 + a % 56) << 8 | (b / 2) << 16
                               : (64 + a / 2) | (96 + b / 3) << 8 | (80 + a / 3) << 16);
    }
    return walk;
}

void convertWalk(benchmark::State& state, const QByteArray& bytes, bool outside)
{
    const QByteArray profile = bytes;
    if (state.range(0) != 0 && profile.isEmpty()) {
        state.SkipWithError("needs colord-data's AdobeRGB1998.icc");
        return;
    }
    monitorprofile::ManagedPick conversion;
    setUpConversion(conversion, profile);
    const std::vector<std::int32_t> walk = pixelWalk(outside);
    const QString screen = QStringLiteral("bench");
    std::size_t i = 0;
    int mapped = 0;
    for (auto _ : state) {
        const auto value = conversion.convert(screen, walk[i++ & 4095]);
        benchmark::DoNotOptimize(value);
        mapped += value && value->mapped;
    }
    state.counters["mapped_share"]
        = static_cast<double>(mapped) / static_cast<double>(state.iterations());
}

void BM_ManagedMove(benchmark::State& state)
{
    convertWalk(state, profileBytes(), state.range(1) != 0);
}
// Arg 1: the profile; second arg: 0 inside sRGB, 1 outside (gamut mapping).
BENCHMARK(BM_ManagedMove)->Args({ 1, 0 })->Args({ 1, 1 });

// Floor: the same move on a screen without a profile.
void BM_UnmanagedMove(benchmark::State& state)
{
    convertWalk(state, {}, false);
}
BENCHMARK(BM_UnmanagedMove)->Arg(0);

// Floor: the code that every move formats for the displays anyway.
void BM_HexCodeOfMove(benchmark::State& state)
{
    const std::vector<std::int32_t> walk = pixelWalk(false);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(modColor::HexCode(walk[i++ & 4095]));
}
BENCHMARK(BM_HexCodeOfMove);

#ifdef COLVANE_HAVE_XCB

using bench::connection;
using bench::needX11;

// Puts the profile on the root window as _ICC_PROFILE, or takes it off (empty bytes).
void setRootProfile(const QByteArray& bytes)
{
    xcb_connection_t* c = connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_intern_atom_reply_t* atom
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_ICC_PROFILE"), nullptr);
    if (!atom)
        return;
    if (bytes.isEmpty())
        xcb_delete_property(c, root, atom->atom);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_CARDINAL, 8,
            static_cast<std::uint32_t>(bytes.size()), bytes.constData());
    std::free(atom);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void waitShown(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    while (!handle || !handle->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        handle = window.windowHandle();
    }
    QCoreApplication::processEvents();
}

// From StartCapture until the surfaces show: arg 0 without a profile, 1 with Adobe RGB's on the
// root window (looked up, checked and its transform taken from the cache at every capture).
void BM_ProfileStartCapture(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    const QByteArray bytes = state.range(0) != 0 ? profileBytes() : QByteArray();
    setRootProfile(bytes);
    bench::MessageCatcher messages;
    frmColorPicker form;
    form.Form_Load();
    waitShown(form);
    for (auto _ : state) {
        form.StartCapture();
        capture::CaptureSession* session = form.captureSession();
        if (!session || session->surfaces().empty()) {
            state.SkipWithError("no capture surface");
            break;
        }
        for (capture::frmScreen* surface : session->surfaces())
            waitShown(*surface);
        state.PauseTiming();
        session->keyPressed(Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    setRootProfile({});
    state.SetLabel(bytes.isEmpty() ? "no profile" : "Adobe RGB on the root window");
}
BENCHMARK(BM_ProfileStartCapture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lookup alone through the X root window: arg 0 none there, 1 kept transform, 2 first time
// (a new manager each time, so the transform is built).
void BM_ProfileLookup(benchmark::State& state)
{
    if (const char* why = needX11()) {
        state.SkipWithError(why);
        return;
    }
    setRootProfile(state.range(0) != 0 ? profileBytes() : QByteArray());
    const auto makeManager = [] {
        std::vector<std::unique_ptr<monitorprofile::ProfileSource>> sources;
        sources.push_back(monitorprofile::X11ProfileSource::forQt());
        return std::make_unique<monitorprofile::ColorManager>(std::move(sources));
    };
    auto manager = makeManager();
    const std::vector<monitorprofile::Monitor> monitors
        = monitorprofile::ColorManager::qtMonitors();
    for (auto _ : state) {
        if (state.range(0) == 2)
            manager = makeManager();
        bool converts = false;
        manager->lookUp(monitors, [&](std::vector<monitorprofile::ScreenProfile> profiles) {
            converts = !profiles.empty() && profiles.front().transform.ok();
        });
        if (converts != (state.range(0) != 0)) {
            state.SkipWithError("unexpected lookup answer");
            break;
        }
    }
    setRootProfile({});
}
BENCHMARK(BM_ProfileLookup)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

#endif

} // namespace
