// Sweet Scent simulator speed: frames per second of the list (to a discarding
// sink, to a real file, and with a filter that keeps almost nothing), and IV
// combinations per second of the time-adjustment search against the plain
// 131,072-seed scan per combination it replaces.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/prng.h"
#include "platform/outfile.h"
#include "sweetscent/sweetscent.h"

namespace {

constexpr int kFrames = 1 << 18;

SweetScentSettings ListSettings(bool shinyOnly) {
  SweetScentForm f;
  f.seed = "0x12345678";
  f.counter = std::to_string(kFrames);
  f.shiny = shinyOnly;
  return ReadSweetScentSettings(f);
}

void BM_SweetScentFramesToDiscardSink(benchmark::State& state) {
  const SweetScentSettings s = ListSettings(false);
  for (auto _ : state) {
    RunControl c;
    DiscardSink out;
    benchmark::DoNotOptimize(WriteSweetScentList(s, c, out).lines);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SweetScentFramesToDiscardSink)->Unit(benchmark::kMillisecond);

void BM_SweetScentFramesToFile(benchmark::State& state) {
  const SweetScentSettings s = ListSettings(false);
  const std::string path = "/tmp/dprng_bench_filter2.txt";
  for (auto _ : state) {
    RunControl c;
    OutputFile out(path);
    benchmark::DoNotOptimize(WriteSweetScentList(s, c, out).lines);
    out.Close();
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SweetScentFramesToFile)->Unit(benchmark::kMillisecond);

void BM_SweetScentFramesShinyOnly(benchmark::State& state) {
  const SweetScentSettings s = ListSettings(true);
  for (auto _ : state) {
    RunControl c;
    DiscardSink out;
    benchmark::DoNotOptimize(WriteSweetScentList(s, c, out).lines);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SweetScentFramesShinyOnly)->Unit(benchmark::kMillisecond);

// IV combinations per second with shiny only (almost no lines): wide ranges
// (HP, Attack, Defense fixed, the other three 0-31: 32,768 combinations, one
// first IV word) and narrower ones (Speed and Sp. Defense free: 1,024
// combinations, one seed recovery each).
void TimeAdjust(benchmark::State& state, const char* spaMax) {
  SweetScentForm f;
  f.ivMin = {"31", "31", "31", "0", "0", "0"};
  f.ivMax = {"31", "31", "31", "31", spaMax, "31"};
  f.shiny = true;
  f.tid = "12345";
  f.sid = "54321";
  const SweetScentSettings s = ReadSweetScentSettings(f);
  TimeSeedForm tf;
  tf.countLimit = "1000000";
  const TimeSeedSettings t = ReadTimeSeedSettings(tf);
  int64_t combos = 0;
  for (auto _ : state) {
    RunControl c;
    DiscardSink out;
    combos += FindTimeAdjustSeeds(s, t, c, out).frames;
  }
  state.SetItemsProcessed(combos);
}
void BM_TimeAdjustCombinationsWide(benchmark::State& state) { TimeAdjust(state, "31"); }
BENCHMARK(BM_TimeAdjustCombinationsWide)->Unit(benchmark::kMillisecond);
void BM_TimeAdjustCombinationsNarrow(benchmark::State& state) { TimeAdjust(state, "0"); }
BENCHMARK(BM_TimeAdjustCombinationsNarrow)->Unit(benchmark::kMicrosecond);

// The plain scan per combination: 65,536 × 2 × 2 trial seeds.
void BM_TimeAdjustCombinationsLiteralScan(benchmark::State& state) {
  uint32_t seeds[100];
  uint32_t composite = 0x3FFFFFFF;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SeedsFromIVsLiteral(composite, seeds));
    composite = (composite + 0x01234567) & 0x3FFFFFFF;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimeAdjustCombinationsLiteralScan)->Unit(benchmark::kMicrosecond);

}  // namespace
