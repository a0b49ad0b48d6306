// The egg lists: the fixed-width line writer against the same lines made with
// snprintf, and the search loop when no egg passes the filter.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/values.h"
#include "inheritance/inheritance.h"
#include "platform/cp932.h"

namespace {

const int32_t kParents[12] = {31, 31, 31, 31, 31, 31, 0, 0, 0, 0, 0, 0};

void BM_EggListLines(benchmark::State& st) {
  for (auto _ : st) {
    DiscardSink out;
    WriteEggIVList(0xFF180250, kParents, kEggListLines, out);
    benchmark::DoNotOptimize(out.count);
  }
  st.SetItemsProcessed(st.iterations() * kEggListLines);
}
BENCHMARK(BM_EggListLines);

// The same lines through snprintf, for comparison.
void BM_EggListLinesPrintf(benchmark::State& st) {
  std::string types[16];
  for (int t = 0; t < 16; ++t) types[t] = cp932::FromUtf8(kHiddenPowerTypeNames[t]);
  const std::string kai = cp932::FromUtf8("回"), labels[2] = {cp932::FromUtf8("先"), cp932::FromUtf8("後")};
  const char* stat[6] = {"H", "A", "B", "S", "C", "D"};
  for (auto _ : st) {
    DiscardSink out;
    cInheritance egg;
    uint32_t s = 0xFF180250;
    char line[200];
    for (int i = 0; i < kEggListLines; ++i) {
      egg.Run(s, kParents);
      const cIVs c(egg.childComposite), r(egg.randomComposite);
      const int n = std::snprintf(
          line, sizeof line,
          "%05d%s,0x%08X,%02d,%02d,%02d,%02d,%02d,%02d,%-10s,%-4d,%s-%s,%s-%s,%s-%s,%02d,%02d,%02d,%02d,%02d,%02d\n", i,
          kai.c_str(), s, c.iv[0], c.iv[1], c.iv[2], c.iv[4], c.iv[5], c.iv[3], types[c.HiddenPowerType()].c_str(),
          c.HiddenPowerPower(), labels[egg.parents[0]].c_str(), stat[egg.stats[0]], labels[egg.parents[1]].c_str(),
          stat[egg.stats[1]], labels[egg.parents[2]].c_str(), stat[egg.stats[2]], r.iv[0], r.iv[1], r.iv[2], r.iv[4],
          r.iv[5], r.iv[3]);
      out.Write(std::string_view(line, static_cast<size_t>(n)));
      s = NextSeed(s);
    }
    benchmark::DoNotOptimize(out.count);
  }
  st.SetItemsProcessed(st.iterations() * kEggListLines);
}
BENCHMARK(BM_EggListLinesPrintf);

// Every trial runs the egg model over 8 frames; nothing passes the filter.
void BM_EggSearchNoMatch(benchmark::State& st) {
  EggSearchRequest req;
  for (int i = 0; i < 12; ++i) req.parentIVs[i] = kParents[i];
  req.framesMin = 4;
  req.framesMax = 11;
  req.trials = 10000;
  req.ivMin[0] = 32;
  for (auto _ : st) {
    uint32_t state = 1;
    DiscardSink out;
    benchmark::DoNotOptimize(RunEggIVSearch(req, state, out));
  }
  st.SetItemsProcessed(st.iterations() * req.trials * 8);
}
BENCHMARK(BM_EggSearchNoMatch);

}  // namespace
