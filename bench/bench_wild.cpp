// Wild encounter speed beside the Sweet Scent simulator's, in one run:
// generator frames per second against the Sweet Scent list's frames (same
// seed, grass, no lead, no filter), and searcher IV combinations per second
// against the time-adjustment search on the same IV ranges (HP, Attack,
// Defense 31; Speed and Sp. Defense free; Sp. Attack 0 or free), shiny only so
// that both write few lines, and without any filter.
#include <benchmark/benchmark.h>

#include "platform/sink.h"
#include "sweetscent/sweetscent.h"
#include "sweetscent_inputs.h"
#include "wild/search_path.h"
#include "wild/wild.h"

namespace {

constexpr int kFrames = bench::kSweetScentFrames;

void BM_SweetScentFrames(benchmark::State& state) {
  const SweetScentSettings s = bench::SweetScentListSettings(false);
  for (auto _ : state) {
    LiveChoices c;
    RunProgress progress;
    DiscardSink out;
    benchmark::DoNotOptimize(WriteSweetScentList(s, c, progress, out).lines);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SweetScentFrames)->Unit(benchmark::kMillisecond);

void BM_WildFrames(benchmark::State& state) {
  WildListRequest r;
  r.encounter.bank = 117;  // Trophy Garden, the Sweet Scent list's default map
  r.seed = 0x12345678;
  r.frameCount = kFrames;
  for (auto _ : state) {
    RunProgress c;
    size_t rows = 0;
    ListWild(r, c, [&rows](std::vector<WildRow>&& b) { rows += b.size(); });
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_WildFrames)->Unit(benchmark::kMillisecond);

void TimeAdjust(benchmark::State& state, bool wide, bool shiny) {
  const bench::TimeAdjustInputs in = bench::TimeAdjustSettings(wide, shiny);
  int64_t combos = 0;
  for (auto _ : state) combos += bench::RunTimeAdjust(in);
  state.SetItemsProcessed(combos);
}

void WildSearch(benchmark::State& state, bool wide, bool shiny, WildSearchPath path = {}) {
  WildSearchRequest r;
  r.encounter.bank = 117;
  r.leads = {true, true, false, false, false, false, true, false};  // the time-adjustment search's three leads
  // Storage order: HP, Attack, Defense, Speed, Sp. Attack, Sp. Defense.
  r.filter.ivMin = {31, 31, 31, 0, 0, 0};
  r.filter.ivMax = {31, 31, 31, 31, wide ? 31 : 0, 31};
  r.filter.shinyOnly = shiny;
  r.filter.tid = 12345;
  r.filter.sid = 54321;
  r.maxRows = kMaxWildRows;
  int64_t combos = 0;
  for (auto _ : state) {
    RunProgress c;
    size_t rows = 0;
    combos += SearchWildBy(
                  r, c, [&rows](std::vector<WildRow>&& b) { rows += b.size(); }, path)
                  .total;
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(combos);
}

// A wide search with the filters that turn most candidates away: every IV at
// least 20 (2,985,984 combinations), Adamant, the last grass slot only; with
// no lead or with an Adamant Synchronize lead.
void WideNatureSlot(benchmark::State& state, bool synchronize, WildSearchPath path) {
  WildSearchRequest r;
  r.encounter.bank = 117;
  r.leads.fill(false);
  r.leads[static_cast<size_t>(synchronize ? Lead::Synchronize : Lead::None)] = true;
  r.syncNature = 3;
  r.filter.ivMin = {20, 20, 20, 20, 20, 20};
  r.filter.nature = 3;
  r.filter.slotOn.fill(false);
  r.filter.slotOn[11] = true;
  r.maxRows = kMaxWildRows;
  int64_t combos = 0;
  for (auto _ : state) {
    RunProgress c;
    size_t rows = 0;
    combos += SearchWildBy(
                  r, c, [&rows](std::vector<WildRow>&& b) { rows += b.size(); }, path)
                  .total;
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(combos);
}

// Each search beside the plain path (one IV set at a time, the whole
// encounter made before any filter) in the same run.
void BM_WildSearchWideNatureSlot(benchmark::State& s) { WideNatureSlot(s, false, {}); }
void BM_WildSearchWideNatureSlot_Plain(benchmark::State& s) { WideNatureSlot(s, false, kPlainWildSearch); }
void BM_WildSearchWideNatureSlotSync(benchmark::State& s) { WideNatureSlot(s, true, {}); }
void BM_WildSearchWideNatureSlotSync_Plain(benchmark::State& s) { WideNatureSlot(s, true, kPlainWildSearch); }
BENCHMARK(BM_WildSearchWideNatureSlot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildSearchWideNatureSlot_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildSearchWideNatureSlotSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildSearchWideNatureSlotSync_Plain)->Unit(benchmark::kMillisecond);

void BM_TimeAdjustNarrowShiny(benchmark::State& s) { TimeAdjust(s, false, true); }
void BM_WildSearchNarrowShiny(benchmark::State& s) { WildSearch(s, false, true); }
void BM_TimeAdjustWideShiny(benchmark::State& s) { TimeAdjust(s, true, true); }
void BM_WildSearchWideShiny(benchmark::State& s) { WildSearch(s, true, true); }
void BM_TimeAdjustNarrowAll(benchmark::State& s) { TimeAdjust(s, false, false); }
void BM_WildSearchNarrowAll(benchmark::State& s) { WildSearch(s, false, false); }
void BM_WildSearchNarrowShiny_Plain(benchmark::State& s) { WildSearch(s, false, true, kPlainWildSearch); }
void BM_WildSearchWideShiny_Plain(benchmark::State& s) { WildSearch(s, true, true, kPlainWildSearch); }
void BM_WildSearchNarrowAll_Plain(benchmark::State& s) { WildSearch(s, false, false, kPlainWildSearch); }
BENCHMARK(BM_TimeAdjustNarrowShiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildSearchNarrowShiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildSearchNarrowShiny_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeAdjustWideShiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildSearchWideShiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildSearchWideShiny_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeAdjustNarrowAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildSearchNarrowAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WildSearchNarrowAll_Plain)->Unit(benchmark::kMillisecond);

}  // namespace
