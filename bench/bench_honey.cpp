// Honey-tree slathering with each row's nearest date-shaped seed, in one run:
// the list keeping the date seeds as it goes against the plain walk back from
// every frame (same seed, same frames, every row kept), and the radar planner.
#include <benchmark/benchmark.h>

#include "core/creature.h"
#include "core/datewalk.h"
#include "honey/honey.h"
#include "honey/radar.h"

namespace {

constexpr int64_t kFrames = 20000;
constexpr uint32_t kSeed = 0x5D050765;

void BM_SlatherWalkBackEachFrame(benchmark::State& state) {
  const DateSeedShape w;
  for (auto _ : state) {
    int64_t sum = 0;
    uint32_t seed = kSeed;
    for (int64_t i = 0; i < kFrames; ++i, seed = NextSeed(seed)) {
      const Slathering s = SlatherAt(seed, 2, false, StoredTree{});
      uint32_t date = 0;
      int64_t back = -1;
      NearestDateSeed(seed, w, date, back);
      sum += s.slot + back;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SlatherWalkBackEachFrame)->Unit(benchmark::kMillisecond);

void BM_SlatherListKeepingDateSeeds(benchmark::State& state) {
  SlatherRequest r;
  r.seed = kSeed;
  r.frameCount = kFrames;
  r.walkBack = true;
  for (auto _ : state) {
    int64_t sum = 0;
    ListSlathering(r, [&sum](std::vector<SlatherRow>&& rows) {
      for (const SlatherRow& row : rows) sum += row.s.slot + row.framesBack;
    });
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SlatherListKeepingDateSeeds)->Unit(benchmark::kMillisecond);

void BM_RadarPlan(benchmark::State& state) {
  RadarPlanRequest r;
  r.seed = kSeed;
  r.frameCount = 1000000;
  r.chains = {1, 20, 40};
  r.start = RadarStart::AfterCapture;
  r.maxRows = kMaxRadarRows;
  for (auto _ : state) {
    size_t rows = 0;
    PlanRadar(r, [&rows](std::vector<RadarPlanRow>&& b) { rows += b.size(); });
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * r.frameCount * 3);
}
BENCHMARK(BM_RadarPlan)->Unit(benchmark::kMillisecond);

}  // namespace
