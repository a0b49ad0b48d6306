// GBA egg and ID engine speed: a Ruby/Sapphire shiny egg search over one held
// and one pick-up seed, joined through the index of held low halves (the
// searcher), beside the list's walk over every held × pick-up pair with the
// same filter (both give the same rows); an Emerald search with redraws; and
// the Ruby/Sapphire ID search over all 65536 boot seeds.
#include <benchmark/benchmark.h>

#include "gbaegg/gbaegg.h"

namespace {

constexpr int64_t kWindow = 2000;

EggSetup Daycare(GbaFamily f) {
  EggSetup s;
  s.family = f;
  s.tid = 12345;
  s.sid = 54321;
  return s;
}

void BM_RubyShinyEggs_IndexedSearch(benchmark::State& state) {
  GbaEggSearchRequest r;
  r.setup = Daycare(GbaFamily::RubySapphire);
  r.heldSeeds = r.pickupSeeds = {0x5A0};
  r.heldMax = r.pickupMax = kWindow - 1;
  r.filter.shinyOnly = true;
  r.maxRows = 1000000;
  size_t rows = 0;
  for (auto _ : state) rows = SearchGbaEggs(r, [](std::vector<GbaEggRow>&&) {}).rows;
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * kWindow * kWindow);
}

void BM_RubyShinyEggs_EveryPair(benchmark::State& state) {
  GbaEggListRequest r;
  r.setup = Daycare(GbaFamily::RubySapphire);
  r.heldSeed = r.pickupSeed = 0x5A0;
  r.heldCount = r.pickupCount = kWindow;
  r.filter.shinyOnly = true;
  size_t rows = 0;
  for (auto _ : state) rows = ListGbaEggs(r, [](std::vector<GbaEggRow>&&) {}).rows;
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * kWindow * kWindow);
}

void BM_EmeraldEggSearch_Redraws(benchmark::State& state) {
  GbaEggSearchRequest r;
  r.setup = Daycare(GbaFamily::Emerald);
  r.setup.everstoneNature = 3;
  r.heldMax = 100000;
  r.redrawsMax = 9;
  r.pickupMax = 100000;
  r.filter.shinyOnly = true;
  r.filter.ivMin = {31, 31, 31, 0, 0, 0};
  for (auto _ : state) benchmark::DoNotOptimize(SearchGbaEggs(r, [](std::vector<GbaEggRow>&&) {}).rows);
  state.SetItemsProcessed(state.iterations() * (100001 * 10 + 100001));
}

void BM_RubyIdSearch_AllSeeds(benchmark::State& state) {
  GbaIdSearchRequest r;
  r.family = GbaFamily::RubySapphire;
  r.advanceMax = 999;
  r.want.tid = 12345;
  r.want.sid = 54321;
  for (auto _ : state) benchmark::DoNotOptimize(SearchGbaIds(r, [](std::vector<GbaIdRow>&&) {}).rows);
  state.SetItemsProcessed(state.iterations() * 65536 * 1000);
}

}  // namespace

BENCHMARK(BM_RubyShinyEggs_IndexedSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubyShinyEggs_EveryPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmeraldEggSearch_Redraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubyIdSearch_AllSeeds)->Unit(benchmark::kMillisecond);
