// The IV calculator and identification from IV sets: four IVs per stat (4,096
// combinations under each of the three patterns) looked up at once with the
// table-free recovery, beside the exact identification run once per
// combination and pattern, and the plain scan per combination the recovery
// replaces. Items are IV combinations.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/identify.h"
#include "core/identify_ranges.h"
#include "ivcalc/ivcalc.h"

namespace {

constexpr int kModest = 15;

IdentifyRangesRequest FourPerStat() {
  IdentifyRangesRequest rq;
  const int low[6] = {28, 10, 20, 4, 26, 12};
  for (int s = 0; s < 6; ++s) rq.ivs.sets[s] = 0xFu << low[s];
  rq.nature = kModest;
  rq.limit = 1000000;
  return rq;
}

std::vector<uint32_t> Combinations(const IdentifyRangesRequest& rq) {
  std::vector<uint32_t> out = {0};
  for (int s = 0; s < 6; ++s) {
    std::vector<uint32_t> next;
    for (uint32_t c : out)
      for (uint32_t v = 0; v < 32; ++v)
        if (rq.ivs.sets[s] >> v & 1) next.push_back(c | v << (5 * s));
    out = next;
  }
  return out;
}

void BM_IdentifyFromRanges(benchmark::State& state) {
  const IdentifyRangesRequest rq = FourPerStat();
  for (auto _ : state) benchmark::DoNotOptimize(IdentifyFromRanges(rq).rows.size());
  state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_IdentifyFromRanges)->Unit(benchmark::kMillisecond);

// The exact identification (with its memo lines) once per combination and
// pattern.
void BM_ExactPerCombination(benchmark::State& state) {
  const std::vector<uint32_t> combos = Combinations(FourPerStat());
  for (auto _ : state) {
    size_t n = 0;
    for (uint32_t c : combos)
      for (int p = 0; p < 3; ++p) n += IdentifyCurrentSeed(c, kModest, static_cast<ListPattern>(p)).candidates.size();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(combos.size()));
}
BENCHMARK(BM_ExactPerCombination)->Unit(benchmark::kMillisecond);

// The plain 2^18 scan per combination and pattern, on the first 16
// combinations (items stay combinations, so the rates compare).
void BM_LiteralScanPerCombination(benchmark::State& state) {
  std::vector<uint32_t> combos = Combinations(FourPerStat());
  combos.resize(16);
  for (auto _ : state) {
    size_t n = 0;
    for (uint32_t c : combos)
      for (int p = 0; p < 3; ++p) n += IdentifyCandidatesLiteral(c, kModest, static_cast<ListPattern>(p)).size();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(combos.size()));
}
BENCHMARK(BM_LiteralScanPerCombination)->Unit(benchmark::kMillisecond);

// The stats of a level-5 creature with a characteristic and a Hidden Power
// type: the narrowing counts every combination by its IVs' two low bits.
void BM_CalculateIVs(benchmark::State& state) {
  IvCalcRequest rq;
  rq.dex = 393;
  rq.nature = 3;
  StatLine line;
  line.level = 5;
  const int stats[6] = {21, 12, 10, 10, 9, 11};
  std::copy(stats, stats + 6, line.stats);
  rq.lines = {line};
  rq.characteristic = 3;
  rq.hiddenPowerType = 9;
  for (auto _ : state) benchmark::DoNotOptimize(CalculateIVs(rq).combinations);
}
BENCHMARK(BM_CalculateIVs)->Unit(benchmark::kMicrosecond);

}  // namespace
