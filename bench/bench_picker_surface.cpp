// The picker surface: generating each picture at the design size and larger.
// The drag steps of the real window are measured by bench_steps.

#include "render/surface_pixels.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tintorello;

const RGBTriple kBackground = MakeRGBTriple(200, 200, 200);

void BuildWheel(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildWheelBitmap(size, 200, kBackground));
}
void BuildSVSquare(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildSVSquareBitmap(size, 200, kBackground));
}
void BuildHSVRect(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildHSVRectBitmap(size, kBackground));
}
BENCHMARK(BuildWheel)->Arg(106)->Arg(212)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildSVSquare)->Arg(106)->Arg(212)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildHSVRect)->Arg(106)->Arg(212)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
