// The egg search: the twister's outputs 0-50 of each boot from the start words
// only against a full std::mt19937 per seed, and whole searches over a year.
// Items are seeds: compare the per-item times.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/mt.h"
#include "core/species.h"
#include "eggsearch/eggsearch.h"

namespace {

std::vector<uint32_t> Seeds() {
  std::mt19937 pick(3);
  std::vector<uint32_t> v(4096);
  for (auto& s : v) s = static_cast<uint32_t>(pick());
  return v;
}

template <void (*Outputs)(const uint32_t*, int, int, uint32_t*)>
void BM_EggMtOutputs0To50(benchmark::State& state) {
  const auto seeds = Seeds();
  std::vector<uint32_t> out(51 * kMtLanes);
  for (auto _ : state) {
    for (size_t i = 0; i < seeds.size(); i += kMtLanes) {
      Outputs(seeds.data() + i, 0, 50, out.data());
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(seeds.size()));
}
BENCHMARK_TEMPLATE(BM_EggMtOutputs0To50, MtOutputsAt)->Name("BM_EggMtOutputs0To50_StartWords");
BENCHMARK_TEMPLATE(BM_EggMtOutputs0To50, MtOutputsAtPlain)->Name("BM_EggMtOutputs0To50_StdMt19937");

// A shiny Modest female Eevee with the international marriage, over a year.
BootEggRequest PidRequest(int64_t delays, bool plain) {
  BootEggRequest r;
  r.date.year = 2026;
  r.delayMin = 600;
  r.delayMax = 600 + delays - 1;
  r.masuda = true;
  r.dex = 133;
  r.tid = 12345;
  r.sid = 54321;
  r.pidFilter.natures = 1u << 15;
  r.pidFilter.gender = static_cast<int>(Gender::Female);
  r.pidFilter.shinyOnly = true;
  r.plainMt = plain;
  return r;
}

void RunSearch(benchmark::State& state, const BootEggRequest& r) {
  size_t rows = 0;
  for (auto _ : state) {
    rows += SearchBootEggs(r, [](std::vector<BootEggRow>&&) {}).rows;
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * BootEggSeedCount(r));
}

void BM_EggPidSearchYear_StartWords(benchmark::State& state) { RunSearch(state, PidRequest(state.range(0), false)); }
BENCHMARK(BM_EggPidSearchYear_StartWords)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EggPidSearchYear_StdMt19937(benchmark::State& state) { RunSearch(state, PidRequest(state.range(0), true)); }
BENCHMARK(BM_EggPidSearchYear_StdMt19937)->Arg(10)->Unit(benchmark::kMillisecond);

// Six IVs of 31 from a 6V and a 3V parent, over a year.
void BM_EggIvSearchYear(benchmark::State& state) {
  BootEggRequest r;
  r.part = EggPart::Ivs;
  r.date.year = 2026;
  r.delayMin = 600;
  r.delayMax = 600 + state.range(0) - 1;
  r.parentIVs = {31, 31, 31, 31, 31, 31, 31, 0, 31, 0, 31, 0};
  r.ivFilter.ivMin = {31, 31, 31, 31, 31, 31};
  RunSearch(state, r);
}
BENCHMARK(BM_EggIvSearchYear)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
