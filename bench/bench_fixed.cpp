// The fixed-encounter searcher beside the wild searcher, in one run, per IV
// combination on the same IV ranges (HP, Attack, Defense 31, the others free;
// without a filter Sp. Attack 0): no lead and Synchronize, once shiny only
// (few rows) and once without a filter (every origin walked back to its
// date-shaped seed); the static searcher also on its plain path (IV sets
// solved one at a time).
#include <benchmark/benchmark.h>

#include "fixed/fixed.h"
#include "fixed/search_path.h"
#include "wild/wild.h"

namespace {

// Storage order: HP, Attack, Defense, Speed, Sp. Attack, Sp. Defense.
constexpr int kMin[6] = {31, 31, 31, 0, 0, 0};
int MaxOf(size_t k, bool shiny) { return k < 3 ? 31 : k == 4 && !shiny ? 0 : 31; }

void WildSearch(benchmark::State& state, bool shiny) {
  WildSearchRequest r;
  r.encounter.bank = 117;
  r.leads = {true, true, false, false, false, false, false, false};
  for (size_t k = 0; k < 6; ++k) {
    r.filter.ivMin[k] = kMin[k];
    r.filter.ivMax[k] = MaxOf(k, shiny);
  }
  r.filter.shinyOnly = shiny;
  r.filter.tid = 12345;
  r.filter.sid = 54321;
  r.maxRows = kMaxWildRows;
  int64_t combos = 0;
  for (auto _ : state) {
    RunProgress c;
    size_t rows = 0;
    combos += SearchWild(r, c, [&rows](std::vector<WildRow>&& b) { rows += b.size(); }).total;
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(combos);
}

void StaticSearch(benchmark::State& state, bool shiny, bool batched = true) {
  StaticSearchRequest r;
  r.tpl = FindStaticTemplate(2, "ディアルガ");
  r.leads = {true, true, false, false};
  for (size_t k = 0; k < 6; ++k) r.filter.ivAllowed[k] = IvRangeMask(kMin[k], MaxOf(k, shiny));
  r.filter.shinyOnly = shiny;
  r.filter.tid = 12345;
  r.filter.sid = 54321;
  r.maxRows = kMaxStaticRows;
  int64_t combos = 0;
  for (auto _ : state) {
    size_t rows = 0;
    combos += SearchStaticBy(
                  r, [&rows](std::vector<StaticRow>&& b) { rows += b.size(); }, batched)
                  .total;
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(combos);
}

void BM_WildSearchShiny(benchmark::State& s) { WildSearch(s, true); }
void BM_StaticSearchShiny(benchmark::State& s) { StaticSearch(s, true); }
void BM_StaticSearchShinyPlain(benchmark::State& s) { StaticSearch(s, true, false); }
void BM_WildSearchAll(benchmark::State& s) { WildSearch(s, false); }
void BM_StaticSearchAll(benchmark::State& s) { StaticSearch(s, false); }
void BM_StaticSearchAllPlain(benchmark::State& s) { StaticSearch(s, false, false); }
BENCHMARK(BM_WildSearchShiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticSearchShiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticSearchShinyPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildSearchAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticSearchAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticSearchAllPlain)->Unit(benchmark::kMillisecond);

// Frames of the generator: a Method J legendary with Synchronize.
void BM_StaticListFrames(benchmark::State& state) {
  StaticListRequest r;
  r.tpl = FindStaticTemplate(2, "ディアルガ");
  r.lead = StaticLead::Synchronize;
  r.seed = 0x12345678;
  r.frameCount = 100000;
  for (auto _ : state) {
    size_t rows = 0;
    ListStatic(r, [&rows](std::vector<StaticRow>&& b) { rows += b.size(); });
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * r.frameCount);
}
BENCHMARK(BM_StaticListFrames)->Unit(benchmark::kMillisecond);

}  // namespace
