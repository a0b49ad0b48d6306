// The shiny search as the form starts it (ID 34132, secret ID 20589, IVs at
// least 16, patterns 1 to 3), whole, with nature "ようき" and with "指定無し";
// and the plain 2 x 65,536-seed pattern search on a sample of the same PIDs.
// Compare the "per_pid" counters: whole search / 524,280 PIDs against the
// sampled plain search.
#include <benchmark/benchmark.h>

#include "pidcalc/pidcalc.h"
#include "platform/sink.h"

namespace {

// The settings the searches of this file run with, as the search form fills
// them.
strShinyFilterRecord searchFilter;

constexpr uint32_t kTsv = 34132 ^ 20589;
constexpr double kPIDs = 65535.0 * 8;

void Settings(const char* nature, bool allPatterns = false) {
  ShinySearchSettings s;  // the form's defaults
  s.natureText = nature;
  if (allPatterns) s.methodEnabled.fill(true);
  FillShinySearchFilter(searchFilter, s, false);
}

void WholeSearch(benchmark::State& state, const char* nature, bool allPatterns = false) {
  Settings(nature, allPatterns);
  DiscardSink out;
  for (auto _ : state) {
    ShinySearchLoop(searchFilter, kTsv, out, nullptr);
    benchmark::DoNotOptimize(out.count);
  }
  state.counters["per_pid"] =
      benchmark::Counter(kPIDs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes"] = static_cast<double>(out.count) / static_cast<double>(state.iterations());
}

// The shiny PIDs of high halves first .. first + count - 1.
void Sample(benchmark::State& state, SeedScan scan) {
  Settings("指定無し");
  const uint32_t first = 20000, count = static_cast<uint32_t>(state.range(0));
  DiscardSink out;
  for (auto _ : state) {
    ShinySearchLoop(searchFilter, kTsv, out, nullptr, first, first + count - 1, scan);
    benchmark::DoNotOptimize(out.count);
  }
  state.counters["per_pid"] =
      benchmark::Counter(count * 8.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ShinySearchWhole_Youki(benchmark::State& s) { WholeSearch(s, "ようき"); }
void BM_ShinySearchWhole_AnyNature(benchmark::State& s) { WholeSearch(s, "指定無し"); }
// Both PID orders searched: every pattern box on.
void BM_ShinySearchWhole_AnyNatureAllPatterns(benchmark::State& s) { WholeSearch(s, "指定無し", true); }
void BM_PatternSearchSample_Literal(benchmark::State& s) { Sample(s, SeedScan::Literal); }
void BM_PatternSearchSample_Fast(benchmark::State& s) { Sample(s, SeedScan::Fast); }

}  // namespace

BENCHMARK(BM_ShinySearchWhole_Youki)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShinySearchWhole_AnyNature)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShinySearchWhole_AnyNatureAllPatterns)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PatternSearchSample_Literal)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PatternSearchSample_Fast)->Arg(4096)->Unit(benchmark::kMillisecond);
