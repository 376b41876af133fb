// ShowColors as a pointer move over the grid palette makes it run: a colour with no name, so the
// grid is redrawn with its cell marked, from inside every nested slider change.

#include "BenchApp.h"
#include "frmColorPicker.h"
#include "modColor.h"

#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <array>

namespace {

void BM_ShowColorsGridShown(benchmark::State& state)
{
    bench::application();
    bench::MessageCatcher messages;
    frmColorPicker form;
    form.Form_Load();
    form.btPalette_Click();
    form.opPal[1]->setChecked(true);
    // Neither has a name, and they differ in every channel: each call moves all three sliders.
    const std::array<std::int32_t, 2> colours { modColor::RGB(0x12, 0x34, 0x56),
        modColor::RGB(0x65, 0x43, 0x21) };
    std::size_t k = 0;
    for (auto _ : state) {
        form.ShowColors(colours[k ^= 1]);
        benchmark::ClobberMemory();
    }
    if (form.lCurColor != colours[k])
        state.SkipWithError("the colour shown is not the selected one");
    if (!messages.message().empty())
        state.SkipWithError(messages.message().c_str());
}

} // namespace

BENCHMARK(BM_ShowColorsGridShown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
