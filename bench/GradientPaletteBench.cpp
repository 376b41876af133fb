// The gradient square from colour to picture, through its temporary bitmap, beside the floor
// that any round trip through a file of that size costs in the same folder.

#include "BenchApp.h"
#include "GradientSquare.h"
#include "frmColorPicker.h"
#include "modBMP.h"
#include "modColor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <array>

namespace {

void BM_ShowGradientPalette(benchmark::State& state)
{
    bench::application();
    bench::MessageCatcher messages;
    frmColorPicker form;
    form.Form_Load();
    form.btPalette_Click();
    form.opPal[0]->setChecked(true);
    const std::array<std::int32_t, 2> colours { modColor::RGB(200, 100, 50),
        modColor::RGB(50, 100, 200) };
    std::size_t k = 0;
    for (auto _ : state) {
        form.ShowGradientPalette(colours[k ^= 1]);
        benchmark::ClobberMemory();
    }
    if (!messages.message().empty())
        state.SkipWithError(messages.message().c_str());
    state.SetLabel(form.temporaryFolder().toStdString());
}

// Write the same 196,662 bytes to a new file, read and decode them back, delete the file.
void BM_GradientFileFloor(benchmark::State& state)
{
    bench::application();
    bench::MessageCatcher messages;
    frmColorPicker form;
    form.ShowGradientPalette(modColor::RGB(200, 100, 50)); // makes the private folder
    const QString path = QDir(form.temporaryFolder()).filePath(QStringLiteral("floor.bmp"));

    std::vector<std::uint8_t> buffer;
    gradient::FillGradientSquare(modColor::RGB(200, 100, 50), 1, buffer);
    modBMP::SaveBitmap(256, 256, buffer, QFile::encodeName(path).toStdString());
    QFile saved(path);
    saved.open(QIODevice::ReadOnly);
    const QByteArray bytes = saved.readAll();
    saved.close();
    QFile::remove(path);
    if (bytes.size() != static_cast<qsizetype>(gradient::kSquareFileSize)) {
        state.SkipWithError("the bitmap file has the wrong size");
        return;
    }

    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        file.write(bytes);
        file.close();
        QImage image(path, "BMP");
        benchmark::DoNotOptimize(image.constBits());
        QFile::remove(path);
    }
}

} // namespace

BENCHMARK(BM_ShowGradientPalette)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GradientFileFloor)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
