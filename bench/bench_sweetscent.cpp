// Sweet Scent simulator speed: frames per second of the list (to a discarding
// sink, to a real file, and with a filter that keeps almost nothing), each
// beside the first, frame-by-frame version of the list; the file's bytes per
// second (wall-clock time, as its disk writes go on a thread of their own)
// beside a plain write of the same bytes; and IV combinations per second of
// the time-adjustment search against the plain 131,072-seed scan per
// combination it replaces. This machine's timings drift with its neighbours:
// compare figures from one run, as
//   bench_sweetscent --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/prng.h"
#include "platform/outfile.h"
#include "sweetscent/sweetscent.h"
#include "sweetscent_inputs.h"
#include "sweetscent_stepwise.h"

namespace {

constexpr int kFrames = bench::kSweetScentFrames;
using bench::SweetScentListSettings;

using ListWriter = RunResult (*)(const SweetScentSettings&, const LiveChoices&, RunProgress&, TextSink&);

void FramesToDiscardSink(benchmark::State& state, ListWriter write, bool shinyOnly) {
  const SweetScentSettings s = SweetScentListSettings(shinyOnly);
  for (auto _ : state) {
    LiveChoices c;
    RunProgress progress;
    DiscardSink out;
    benchmark::DoNotOptimize(write(s, c, progress, out).lines);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
void BM_SweetScentFramesToDiscardSink(benchmark::State& state) {
  FramesToDiscardSink(state, WriteSweetScentList, false);
}
BENCHMARK(BM_SweetScentFramesToDiscardSink)->Unit(benchmark::kMillisecond);
void BM_SweetScentFramesToDiscardSinkStepwise(benchmark::State& state) {
  FramesToDiscardSink(state, stepwise::WriteSweetScentList, false);
}
BENCHMARK(BM_SweetScentFramesToDiscardSinkStepwise)->Unit(benchmark::kMillisecond);

// The file's size on disk ('\n' written as CR LF).
uint64_t ListFileBytes() {
  const SweetScentSettings s = SweetScentListSettings(false);
  LiveChoices c;
  RunProgress progress;
  StringSink text;
  WriteSweetScentList(s, c, progress, text);
  uint64_t bytes = 0;
  for (char ch : text.text) bytes += ch == '\n' ? 2 : 1;
  return bytes;
}

const char* const kBenchFile = "/tmp/dprng_bench_filter2.txt";

// Each run writes the file over the one the run before wrote (as a user who
// lists again does; dropping the old text takes the system a while), or, with
// `fresh`, a file removed beforehand, out of the timing.
void RemoveUntimed(benchmark::State& state) {
  state.PauseTiming();
  std::remove(kBenchFile);
  state.ResumeTiming();
}

void FramesToFile(benchmark::State& state, ListWriter write, OutputFile::Writing writing, bool fresh) {
  const SweetScentSettings s = SweetScentListSettings(false);
  for (auto _ : state) {
    if (fresh) RemoveUntimed(state);
    LiveChoices c;
    RunProgress progress;
    OutputFile out(kBenchFile, writing);
    benchmark::DoNotOptimize(write(s, c, progress, out).lines);
    out.Close();
  }
  std::remove(kBenchFile);
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ListFileBytes()));
}
// As the page and the command line write it: the disk written on a thread of
// the file's own while the frames after are computed. Argument 1: a fresh file.
void BM_SweetScentFramesToFile(benchmark::State& state) {
  FramesToFile(state, WriteSweetScentList, OutputFile::Writing::InBackground, state.range(0) != 0);
}
BENCHMARK(BM_SweetScentFramesToFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same, the computing thread writing the disk itself.
void BM_SweetScentFramesToFileInCaller(benchmark::State& state) {
  FramesToFile(state, WriteSweetScentList, OutputFile::Writing::InCaller, false);
}
BENCHMARK(BM_SweetScentFramesToFileInCaller)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_SweetScentFramesToFileStepwise(benchmark::State& state) {
  FramesToFile(state, stepwise::WriteSweetScentList, OutputFile::Writing::InCaller, false);
}
BENCHMARK(BM_SweetScentFramesToFileStepwise)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the disk takes: the list's bytes, already with CR LF, created anew and
// written in blocks of 64 KB as dd would, with nothing to compute. Argument
// 1: a fresh file.
void BM_SweetScentPlainWriteOfTheSameBytes(benchmark::State& state) {
  const SweetScentSettings s = SweetScentListSettings(false);
  LiveChoices c;
  RunProgress progress;
  StringSink text;
  WriteSweetScentList(s, c, progress, text);
  std::string disk;
  for (char ch : text.text) {
    if (ch == '\n') disk += '\r';
    disk += ch;
  }
  for (auto _ : state) {
    if (state.range(0) != 0) RemoveUntimed(state);
    std::FILE* f = std::fopen(kBenchFile, "wb");
    std::setvbuf(f, nullptr, _IONBF, 0);
    for (size_t at = 0; at < disk.size(); at += 1 << 16)
      std::fwrite(disk.data() + at, 1, std::min<size_t>(1 << 16, disk.size() - at), f);
    std::fclose(f);
  }
  std::remove(kBenchFile);
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(disk.size()));
}
BENCHMARK(BM_SweetScentPlainWriteOfTheSameBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SweetScentFramesShinyOnly(benchmark::State& state) { FramesToDiscardSink(state, WriteSweetScentList, true); }
BENCHMARK(BM_SweetScentFramesShinyOnly)->Unit(benchmark::kMillisecond);
void BM_SweetScentFramesShinyOnlyStepwise(benchmark::State& state) {
  FramesToDiscardSink(state, stepwise::WriteSweetScentList, true);
}
BENCHMARK(BM_SweetScentFramesShinyOnlyStepwise)->Unit(benchmark::kMillisecond);

// Peak resident memory of the process after a 200,000,000-frame list to a
// discarding sink (flat: the ring and the line block); run it alone
// (--benchmark_filter=PeakMemory), as the file benchmarks hold the list's
// text in memory.
void BM_SweetScentLongRun_PeakMemory(benchmark::State& state) {
  SweetScentForm f;
  f.seed = "0x12345678";
  f.counter = std::to_string(state.range(0));
  const SweetScentSettings s = ReadSweetScentSettings(f);
  for (auto _ : state) {
    LiveChoices c;
    RunProgress progress;
    DiscardSink out;
    benchmark::DoNotOptimize(WriteSweetScentList(s, c, progress, out).lines);
  }
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  state.counters["peak_rss_kB"] = static_cast<double>(use.ru_maxrss);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SweetScentLongRun_PeakMemory)->Arg(200000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// IV combinations per second with shiny only (almost no lines): wide ranges
// (HP, Attack, Defense fixed, the other three 0-31: 32,768 combinations, one
// first IV word) and narrower ones (Speed and Sp. Defense free: 1,024
// combinations, one seed recovery each).
void TimeAdjust(benchmark::State& state, bool spAttackFree) {
  const bench::TimeAdjustInputs in = bench::TimeAdjustSettings(spAttackFree, true);
  int64_t combos = 0;
  for (auto _ : state) combos += bench::RunTimeAdjust(in);
  state.SetItemsProcessed(combos);
}
void BM_TimeAdjustCombinationsWide(benchmark::State& state) { TimeAdjust(state, true); }
BENCHMARK(BM_TimeAdjustCombinationsWide)->Unit(benchmark::kMillisecond);
void BM_TimeAdjustCombinationsNarrow(benchmark::State& state) { TimeAdjust(state, false); }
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
