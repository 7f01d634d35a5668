// Cost of formatting and reading one colour code, per notation (argument = notation index).

#include "model/notation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using namespace tintorello;

constexpr std::size_t kColourCount = 64;

// A spread of colours, so no notation is timed on one lucky value only.
std::array<TColor, kColourCount> sampleColours()
{
    std::array<TColor, kColourCount> colours{};
    TColor next = 0x3C14DC;
    for (TColor &colour : colours) {
        colour = next;
        // Each next colour is the previous one times 1103515245 plus 12345, masked to its low 24
        // bits, so every value stays within 0 to 0xFFFFFF.
        next = (next * 1103515245u + 12345u) & 0xFFFFFF;
    }
    return colours;
}

// Built once before the benchmarks run and shared by formatting and parsing, so both time the same
// colours.
const std::array<TColor, kColourCount> kColours = sampleColours();

NotationIndex notationOf(const benchmark::State &state)
{
    // The argument comes from DenseRange, from 0 to kNotationCount - 1.
    return NotationFromIndex(static_cast<int>(state.range(0)));
}

void BM_Format(benchmark::State &state)
{
    const NotationIndex notation = notationOf(state);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatColorCode(kColours[i], notation, 128, true));
        // Walks the 64 colours in turn, going from 63 back to 0.
        i = (i + 1) % kColourCount;
    }
    state.SetLabel(std::string(NotationCaption(notation)));
}
BENCHMARK(BM_Format)->DenseRange(0, kNotationCount - 1);

void BM_Parse(benchmark::State &state)
{
    const NotationIndex notation = notationOf(state);
    // The texts are made before the timed loop, in the notation being read, so only parsing is
    // timed.
    std::array<std::string, kColourCount> texts;
    for (std::size_t i = 0; i < kColourCount; ++i)
        texts[i] = FormatColorCode(kColours[i], notation, 128, true);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseColorCode(texts[i], notation));
        i = (i + 1) % kColourCount;
    }
    state.SetLabel(std::string(NotationCaption(notation)));
}
BENCHMARK(BM_Parse)->DenseRange(0, kNotationCount - 1);

} // namespace
