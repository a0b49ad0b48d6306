// The time tools: seed to times, the calibration grid, and the ID search's
// twister per seed against a plain std::mt19937.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "timing/mt.h"
#include "timing/timing.h"

namespace {

void BM_SeedToTimes_LeapYearNoNarrowing(benchmark::State& state) {
  SeedToTimeRequest r;
  r.seed = 0x5A0C1770;
  r.year = 2024;
  for (auto _ : state) benchmark::DoNotOptimize(SeedToTimes(r).rows.size());
}
BENCHMARK(BM_SeedToTimes_LeapYearNoNarrowing)->Unit(benchmark::kMicrosecond);

void BM_CalibrationGrid_Wide(benchmark::State& state) {
  CalibrationRequest r;
  r.target = {2026, 6, 1, 9, 30, 20};
  r.delay = 5000;
  r.secondRange = kWideSecondRange;
  r.delayRange = kWideDelayRange;
  for (auto _ : state) benchmark::DoNotOptimize(Calibrate(r).rows.size());
}
BENCHMARK(BM_CalibrationGrid_Wide)->Unit(benchmark::kMicrosecond);

std::vector<uint32_t> Seeds() {
  std::mt19937 pick(3);
  std::vector<uint32_t> v(4096);
  for (auto& s : v) s = static_cast<uint32_t>(pick());
  return v;
}

// Items are seeds: compare the per-item times.
void BM_IdSecondOutput_Lanes(benchmark::State& state) {
  const auto seeds = Seeds();
  std::vector<uint32_t> out(seeds.size());
  for (auto _ : state) {
    MtSecondOutputs(seeds.data(), out.data(), seeds.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(seeds.size()));
}
BENCHMARK(BM_IdSecondOutput_Lanes);

void BM_IdSecondOutput_StdMt19937(benchmark::State& state) {
  const auto seeds = Seeds();
  std::vector<uint32_t> out(seeds.size());
  for (auto _ : state) {
    for (size_t i = 0; i < seeds.size(); ++i) {
      std::mt19937 mt(seeds[i]);
      mt();
      out[i] = static_cast<uint32_t>(mt());
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(seeds.size()));
}
BENCHMARK(BM_IdSecondOutput_StdMt19937);

// The whole search per seed (a delay range of 100: 614400 seeds).
void BM_IdSearch(benchmark::State& state) {
  IdSearchRequest r;
  r.year = 2026;
  r.delayMin = 5000;
  r.delayMax = 5099;
  r.tid = 12345;
  r.plainMt = state.range(0) != 0;
  for (auto _ : state) {
    RunProgress ctl;
    size_t n = 0;
    SearchIds(r, ctl, [&](std::vector<IdRow>&& b) { n += b.size(); });
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * IdSearchSize(r));
}
BENCHMARK(BM_IdSearch)->Arg(0)->Arg(1)->ArgName("plain")->Unit(benchmark::kMillisecond);

}  // namespace
