// The time tools: seed to times, the calibration grid, and the ID search's
// twister per seed against a plain std::mt19937.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/mt.h"
#include "seedtotimes_plain.h"
#include "timing/timing.h"

namespace {

// Seed → times for a leap year, each form registered twice so that the
// second run shows whether the first left the heap in a state that changes
// its speed; each reports the minor page faults per call (getrusage).
SeedToTimeRequest LeapYear() {
  SeedToTimeRequest r;
  r.seed = 0x5A0C1770;
  r.year = 2024;
  return r;
}

long MinorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

template <typename Call>
void FaultsPerCall(benchmark::State& state, Call call) {
  const long before = MinorFaults();
  for (auto _ : state) benchmark::DoNotOptimize(call());
  state.counters["faults_per_call"] =
      static_cast<double>(MinorFaults() - before) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

// The result returned by value: one block of the right size per call.
void BM_SeedToTimes_LeapYearNoNarrowing(benchmark::State& state) {
  const SeedToTimeRequest r = LeapYear();
  FaultsPerCall(state, [&r] { return SeedToTimes(r).rows.size(); });
}
BENCHMARK(BM_SeedToTimes_LeapYearNoNarrowing)->Arg(1)->Arg(2)->ArgName("run")->Unit(benchmark::kMicrosecond);

// Into a result kept across calls: no allocation after the first.
void BM_SeedToTimes_LeapYearInto(benchmark::State& state) {
  const SeedToTimeRequest r = LeapYear();
  SeedToTimeResult kept;
  FaultsPerCall(state, [&] {
    SeedToTimesInto(r, kept);
    return kept.rows.size();
  });
}
BENCHMARK(BM_SeedToTimes_LeapYearInto)->Arg(1)->Arg(2)->ArgName("run")->Unit(benchmark::kMicrosecond);

// The earlier form, growing its rows one push at a time.
void BM_SeedToTimes_LeapYearPlain(benchmark::State& state) {
  const SeedToTimeRequest r = LeapYear();
  FaultsPerCall(state, [&r] { return plain_timing::SeedToTimeRows(r).size(); });
}
BENCHMARK(BM_SeedToTimes_LeapYearPlain)->Arg(1)->Arg(2)->ArgName("run")->Unit(benchmark::kMicrosecond);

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
