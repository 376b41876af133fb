// The notations: one colour into every notation (the window can show them on every pointer move
// of a capture only if this stays well under the 5 µs a move may spend on it), and the reader on a
// mixed list of notations, each beside its floor in the same run: printing three numbers with
// snprintf, and reading three numbers out of a text with from_chars.

#include "Notation.h"
#include "ReadColor.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Colours spread over the cube, so that no branch or table entry stays hot by accident.
std::int32_t colourOf(std::int64_t i)
{
    return static_cast<std::int32_t>((i * 2654435761u) & 0xFFFFFF);
}

void BM_EveryNotationOfOneColour(benchmark::State& state)
{
    std::int64_t i = 0;
    for (auto _ : state) {
        const std::int32_t colour = colourOf(i++);
        for (const notation::Notation n : notation::kAllNotations)
            benchmark::DoNotOptimize(notation::write(n, colour));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EveryNotationOfOneColour);

void BM_OneNotation(benchmark::State& state)
{
    const auto n = notation::kAllNotations[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(notation::nameOf(n)));
    std::int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(notation::write(n, colourOf(i++)));
}
BENCHMARK(BM_OneNotation)->DenseRange(0, static_cast<int>(notation::kAllNotations.size()) - 1);

// Floor of a writer: three numbers printed once.
void BM_Floor_SnprintfThreeNumbers(benchmark::State& state)
{
    char buffer[64];
    std::int64_t i = 0;
    for (auto _ : state) {
        const std::int32_t colour = colourOf(i++);
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.4g %.4g %.4g",
            (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour >> 16) / 255.0));
    }
}
BENCHMARK(BM_Floor_SnprintfThreeNumbers);

// Every notation's text of a few hundred colours, and some that are gamut-mapped.
std::vector<std::string> mixedTexts()
{
    std::vector<std::string> texts;
    for (std::int64_t i = 0; i < 300; ++i)
        for (const notation::Notation n : notation::kAllNotations)
            if (n != notation::Notation::Name)
                texts.push_back(notation::write(n, colourOf(i)));
    for (const char* mapped : { "oklch(70% 0.4 150)", "color(display-p3 0 1 0)", "lab(50 120 -120)",
             "color(rec2020 0 1 0)" })
        texts.emplace_back(mapped);
    return texts;
}

void BM_ReadMixedNotations(benchmark::State& state)
{
    const std::vector<std::string> texts = mixedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(notation::readColor(texts[i]));
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadMixedNotations);

// Floor of the reader: the three numbers of each text found and converted, nothing else.
void BM_Floor_FromCharsThreeNumbers(benchmark::State& state)
{
    const std::vector<std::string> texts = mixedTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i];
        const char* p = text.data();
        const char* end = p + text.size();
        double sum = 0;
        for (int k = 0; k < 3 && p < end; ++k) {
            while (p < end && !(*p >= '0' && *p <= '9') && *p != '-')
                ++p;
            double value = 0;
            const auto result = std::from_chars(p, end, value);
            p = result.ptr == p ? p + 1 : result.ptr;
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Floor_FromCharsThreeNumbers);

} // namespace
