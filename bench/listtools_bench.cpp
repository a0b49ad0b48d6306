// The inverse seed list and the egg list written to a discarding sink, each
// beside a version that formats every line with snprintf, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "core/prng.h"
#include "core/values.h"
#include "lists/eggpid.h"
#include "lists/inverselist.h"
#include "platform/cp932.h"

namespace {

constexpr int64_t kEntries = 1 << 22;

void BM_InverseList(benchmark::State& state) {
  InverseListRequest r;
  r.seed = 0x12345678;
  r.count = kEntries;
  r.timeOnly = false;
  for (auto _ : state) {
    DiscardSink sink;
    WriteInverseList(sink, r);
    benchmark::DoNotOptimize(sink.count);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_InverseList)->Unit(benchmark::kMillisecond);

void BM_InverseListSnprintf(benchmark::State& state) {
  const std::string step = cp932::FromUtf8("回目,");
  for (auto _ : state) {
    DiscardSink sink;
    uint32_t b = 0x12345678;
    char line[64];
    for (int64_t i = 0; i < kEntries; ++i) {
      const int n = std::snprintf(line, sizeof line, "-%5u%s0x%08X\n", static_cast<unsigned>(i), step.c_str(), b);
      sink.Write(std::string_view(line, static_cast<size_t>(n)));
      b = PrevSeed(b);
    }
    benchmark::DoNotOptimize(sink.count);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_InverseListSnprintf)->Unit(benchmark::kMillisecond);

void BM_EggList(benchmark::State& state) {
  EggListRequest r;
  r.seed = 5489;
  r.genderBelow = 256;
  for (auto _ : state) {
    DiscardSink sink;
    WriteEggPidList(sink, r);
    benchmark::DoNotOptimize(sink.count);
  }
  state.SetItemsProcessed(state.iterations() * kEggListDraws);
}
BENCHMARK(BM_EggList)->Unit(benchmark::kMicrosecond);

void BM_EggListSnprintf(benchmark::State& state) {
  const std::string step = cp932::FromUtf8("回目");
  const std::string star = cp932::FromUtf8(",★");
  std::string names[25];
  for (int i = 0; i < 25; ++i) names[i] = cp932::FromUtf8(kNatureNames[i]);
  for (auto _ : state) {
    DiscardSink sink;
    std::mt19937 mt(5489);
    char line[128];
    for (unsigned n = 1; n <= kEggListDraws; ++n) {
      const uint32_t pid = mt();
      const int len = std::snprintf(line, sizeof line, "%05u%s,%08X,%-10s,%d,%03d%s\n", n, step.c_str(), pid,
                                    names[pid % 25].c_str(), static_cast<int>(pid & 1) + 1,
                                    static_cast<int>(pid & 0xFF), IsShinyPID(pid, 0, 0) ? star.c_str() : "");
      sink.Write(std::string_view(line, static_cast<size_t>(len)));
    }
    benchmark::DoNotOptimize(sink.count);
  }
  state.SetItemsProcessed(state.iterations() * kEggListDraws);
}
BENCHMARK(BM_EggListSnprintf)->Unit(benchmark::kMicrosecond);

}  // namespace
