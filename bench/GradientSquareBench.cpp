#include "GradientSquare.h"
#include "modColor.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// One gradient square per iteration into a reused buffer, at the depth step given as the argument.
void BM_FillGradientSquare(benchmark::State& state)
{
    const auto step = static_cast<std::int16_t>(state.range(0));
    std::vector<std::uint8_t> buffer(gradient::kSquareFileSize);
    for (auto _ : state) {
        gradient::FillGradientSquare(modColor::RGB(153, 102, 51), step, buffer);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}
BENCHMARK(BM_FillGradientSquare)->Arg(1)->Arg(51);

// The floor for the above: only writing the same number of bytes.
void BM_TouchBufferFloor(benchmark::State& state)
{
    std::vector<std::uint8_t> buffer(gradient::kSquareFileSize);
    int fill = 0;
    for (auto _ : state) {
        std::memset(buffer.data(), fill++ & 0xFF, buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}
BENCHMARK(BM_TouchBufferFloor);

} // namespace
