// The walk back over PID re-rolls: many walks side by side in vector lanes
// against one walk at a time, on the same 100,000 walks, with the look of a
// no-lead search for the last grass slot and of a Synchronize search.
#include <benchmark/benchmark.h>

#include <random>

#include "core/prng.h"
#include "wild/rerollwalk.h"

namespace {

constexpr size_t kWalks = 100000;

struct Walks {
  std::vector<uint32_t> ts, natures;
};

const Walks& RandomWalks() {
  static const Walks w = [] {
    Walks out;
    std::mt19937 rng(7);
    for (size_t i = 0; i < kWalks + kWalkPadding; ++i) {
      out.ts.push_back(static_cast<uint32_t>(rng()));
      out.natures.push_back(static_cast<uint32_t>(rng() % 25));
    }
    return out;
  }();
  return w;
}

// The encounter's first draw `back` steps behind the pair, d/100 == 99 only.
WalkTest LastSlot(bool sync, int back) {
  WalkTest t;
  t.sync = sync;
  t.mul = 1;
  t.add = 0;
  for (int k = 0; k < back; ++k) t.mul *= kBackMul, t.add = t.add * kBackMul + kBackAdd;
  t.admitted[3] = 1u << (99 - 96);
  return t;
}

void Walk(benchmark::State& state, bool sync, WalkLanes lanes) {
  const Walks& w = RandomWalks();
  WalkLook look;
  look.maxBack = 200000;
  if (sync) {
    look.Add(LastSlot(true, 1));
    look.Add(LastSlot(false, 2));
  } else {
    look.Add(LastSlot(false, 1));
  }
  WalkHits hits;
  for (auto _ : state) {
    WalkBack(w.ts.data(), w.natures.data(), kWalks, look, hits, lanes);
    benchmark::DoNotOptimize(hits.hits.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kWalks));
}

void BM_WalkBackLanes(benchmark::State& s) { Walk(s, false, WalkLanes::Best); }
void BM_WalkBackOneAtATime(benchmark::State& s) { Walk(s, false, WalkLanes::One); }
void BM_WalkBackSyncLanes(benchmark::State& s) { Walk(s, true, WalkLanes::Best); }
void BM_WalkBackSyncOneAtATime(benchmark::State& s) { Walk(s, true, WalkLanes::One); }
BENCHMARK(BM_WalkBackLanes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBackOneAtATime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBackSyncLanes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBackSyncOneAtATime)->Unit(benchmark::kMillisecond);

}  // namespace
