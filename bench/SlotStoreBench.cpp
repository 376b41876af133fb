// One store click's save (a locked read, the slot set, the file replaced) and the start's load of
// the slot store, on a store holding only the slots and on one at the size cap (filled with other
// programs' sections), beside the floor any safe save costs in the same folder: write the same
// bytes to a new file, sync it, rename it over the old one. The folder is a fresh one under $TMPDIR
// (a disk on the build machines); run with TMPDIR pointing at the disk to measure. Then how soon an
// open window shows a slot that another run stored: from the end of that store (its rename) to the
// slot's new colour.

#include "BenchApp.h"
#include "SlotFile.h"
#include "SlotStore.h"
#include "frmColorPicker.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>

namespace {

// A config folder of its own, holding a store of the given size.
class StoreFolder
{
public:
    explicit StoreFolder(qint64 otherBytes)
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
        QDir().mkpath(dir_.filePath(QStringLiteral("QelvoColorPicker")));
        QByteArray text = "[Slots]\nColor0=255\n";
        if (otherBytes > 0) {
            text += "[Other]\n";
            const QByteArray line = "key=a value of some length for another program\n";
            while (text.size() + line.size() < otherBytes)
                text += line;
        }
        QFile file(slotstore::filePath());
        file.open(QIODevice::WriteOnly);
        file.write(text);
        bytes_ = text;
    }
    const QByteArray& bytes() const { return bytes_; }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray bytes_;
};

qint64 sizeFor(const benchmark::State& state)
{
    return state.range(0) == 0 ? 0 : slotstore::kMaxFileSize - 4096;
}

void BM_SlotStoreSave(benchmark::State& state)
{
    const StoreFolder folder(sizeFor(state));
    std::int32_t color = slotstore::kMissing;
    for (auto _ : state) {
        color ^= 0xFF;
        if (const auto stored = slotstore::store({ { 3, color } }); !stored) {
            state.SkipWithError(
                slotstore::slotsProblemText(stored.problem()).toStdString().c_str());
            break;
        }
    }
    state.SetLabel(std::to_string(folder.bytes().size()) + " bytes");
}
BENCHMARK(BM_SlotStoreSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the same bytes written, synced and renamed over a file in the same folder.
void BM_WriteSyncRenameFloor(benchmark::State& state)
{
    const StoreFolder folder(sizeFor(state));
    const QByteArray target = QFile::encodeName(folder.path() + QStringLiteral("/floor.ini"));
    const QByteArray fresh = target + ".new";
    for (auto _ : state) {
        const int fd = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok = fd >= 0
            && ::write(fd, folder.bytes().constData(), static_cast<size_t>(folder.bytes().size()))
                == folder.bytes().size()
            && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok || ::rename(fresh.constData(), target.constData()) != 0) {
            state.SkipWithError("write, sync or rename failed");
            break;
        }
    }
}
BENCHMARK(BM_WriteSyncRenameFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SlotStoreLoad(benchmark::State& state)
{
    const StoreFolder folder(sizeFor(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(slotstore::load());
}
BENCHMARK(BM_SlotStoreLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor of a load: reading the same bytes whole.
void BM_ReadFloor(benchmark::State& state)
{
    const StoreFolder folder(sizeFor(state));
    for (auto _ : state) {
        QFile file(slotstore::filePath());
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(BM_ReadFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SlotReloadAfterOutsideStore(benchmark::State& state)
{
    bench::application();
    const StoreFolder folder(0);
    bench::MessageCatcher messages;
    frmColorPicker form;
    form.Form_Load();
    std::int32_t color = 0x000001;
    for (auto _ : state) {
        color ^= 0x0000FF;
        // Through the file and the watch only: the window is not told of this store.
        if (const auto stored = slotstore::store({ { 4, color } }); !stored) {
            state.SkipWithError(
                slotstore::slotsProblemText(stored.problem()).toStdString().c_str());
            break;
        }
        const auto renamed = std::chrono::steady_clock::now();
        const QDeadlineTimer giveUp(5000);
        while (form.lbSlot[4]->backColor() != color && !giveUp.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const auto shown = std::chrono::steady_clock::now();
        if (form.lbSlot[4]->backColor() != color) {
            state.SkipWithError("the window did not show the stored slot within 5 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown - renamed).count());
    }
    if (!messages.message().empty())
        state.SkipWithError(messages.message().c_str());
}
BENCHMARK(BM_SlotReloadAfterOutsideStore)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
