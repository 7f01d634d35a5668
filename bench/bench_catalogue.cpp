// Speed of the catalogue: sorting each table by each of the nine keys, and
// the closest-colour search over the named table.
//
// Each sort iteration sorts a fresh copy of the table in its original order;
// the copy is made with the timer paused, so only SortColors is measured.

#include "model/catalogue.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using tintorello::RColor;
using tintorello::RGB;
using tintorello::SortKey;

template <std::size_t N> void SortTable(benchmark::State &state, const std::array<RColor, N> &table)
{
    const auto key = static_cast<SortKey>(state.range(0));
    const RGB ref{255, 128, 0};
    for (auto _ : state) {
        state.PauseTiming();
        tintorello::TRColorArray rows(table.begin(), table.end());
        state.ResumeTiming();
        tintorello::SortColors(rows, 0, static_cast<int>(rows.size()) - 1, key, ref);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel("key " + std::to_string(state.range(0)));
}

void BM_SortHTMLColors(benchmark::State &state)
{
    SortTable(state, tintorello::HTMLColors);
}
void BM_SortNamedColors(benchmark::State &state)
{
    SortTable(state, tintorello::NamedColors);
}
BENCHMARK(BM_SortHTMLColors)->DenseRange(0, tintorello::kSortKeyCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortNamedColors)->DenseRange(0, tintorello::kSortKeyCount - 1)->Unit(benchmark::kMicrosecond);

// One query per iteration, walking through colours so no answer is cached.
void BM_ClosestNamedColor(benchmark::State &state)
{
    int step = 0;
    for (auto _ : state) {
        const RGB color{step & 0xFF, (step * 7) & 0xFF, (step * 13) & 0xFF};
        benchmark::DoNotOptimize(tintorello::ClosestColorIndex(tintorello::NamedColors, color, 0));
        ++step;
    }
}
BENCHMARK(BM_ClosestNamedColor)->Unit(benchmark::kNanosecond);

} // namespace
