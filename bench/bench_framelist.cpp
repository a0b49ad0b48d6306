// Frame list throughput: one synchronize list (with its filter file) written to
// discarding sinks, with the printf-free line writer and with an
// snprintf-per-line version of the same line; with the progress hook on and
// off; and the peak memory of long runs, which must not grow with the number
// of frames.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "core/filters.h"
#include "lists/framelist.h"
#include "platform/sink.h"

namespace {

FrameStreamRequest Request(FrameRule rule, int32_t count, bool printfLines) {
  FrameStreamRequest rq;
  rq.seed = 0x12345678u;
  rq.rule = rule;
  rq.syncNature = 13;
  rq.count = count;
  rq.tsv = 54321;
  rq.printfLines = printfLines;
  return rq;
}

void RunList(benchmark::State& state, FrameRule rule, bool printfLines) {
  const int32_t frames = static_cast<int32_t>(state.range(0));
  strShinyFilter = strShinyFilterRecord{};
  strShinyFilter.natureText = "ようき";
  const FrameFilter filter;
  for (auto _ : state) {
    DiscardSink list, passed;
    StreamFrames(Request(rule, frames, printfLines), list, &passed, &filter);
    benchmark::DoNotOptimize(list.count);
  }
  state.SetItemsProcessed(state.iterations() * frames);
}

void BM_SyncList_Fast(benchmark::State& s) { RunList(s, FrameRule::Sync, false); }
void BM_SyncList_Snprintf(benchmark::State& s) { RunList(s, FrameRule::Sync, true); }
void BM_PlainList_Fast(benchmark::State& s) { RunList(s, FrameRule::Plain, false); }
void BM_PlainList_Snprintf(benchmark::State& s) { RunList(s, FrameRule::Plain, true); }
BENCHMARK(BM_SyncList_Fast)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyncList_Snprintf)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainList_Fast)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainList_Snprintf)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same synchronize list with the progress hook and without it, pairwise
// in one run: the hook (a count stored and a stop flag read every 4096 lines)
// must cost no more than noise.
void RunProgressList(benchmark::State& state, bool withProgress) {
  const int32_t frames = static_cast<int32_t>(state.range(0));
  strShinyFilter = strShinyFilterRecord{};
  strShinyFilter.natureText = "ようき";
  const FrameFilter filter;
  RunProgress progress;
  for (auto _ : state) {
    DiscardSink list, passed;
    FrameStreamRequest rq = Request(FrameRule::Sync, frames, false);
    if (withProgress) {
      progress.done = 0;
      rq.progress = &progress;
    }
    StreamFrames(rq, list, &passed, &filter);
    benchmark::DoNotOptimize(list.count);
  }
  state.SetItemsProcessed(state.iterations() * frames);
}
void BM_SyncList_ProgressOff(benchmark::State& s) { RunProgressList(s, false); }
void BM_SyncList_ProgressOn(benchmark::State& s) { RunProgressList(s, true); }
BENCHMARK(BM_SyncList_ProgressOff)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyncList_ProgressOn)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Peak resident memory after a long list; the same for 2 and 20 million
// frames when nothing of the list is kept.
void BM_LongRun_PeakMemory(benchmark::State& state) {
  const int32_t frames = static_cast<int32_t>(state.range(0));
  strShinyFilter = strShinyFilterRecord{};
  const FrameFilter filter;
  for (auto _ : state) {
    DiscardSink list, passed;
    StreamFrames(Request(FrameRule::Sync, frames, false), list, &passed, &filter);
    benchmark::DoNotOptimize(list.count);
  }
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  state.counters["peak_rss_kB"] = static_cast<double>(use.ru_maxrss);
  state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_LongRun_PeakMemory)->Arg(2000000)->Arg(20000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
