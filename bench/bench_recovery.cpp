// Seed recovery: the table-driven solution against the plain scans it replaces.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/methods.h"
#include "core/prng.h"

namespace {

std::vector<uint32_t> Composites() {
  std::mt19937 rng(1);
  std::vector<uint32_t> v(1024);
  for (auto& c : v) c = rng() & 0x3FFFFFFF;
  return v;
}

void BM_SeedsFromIVs_Fast(benchmark::State& state) {
  const auto cs = Composites();
  uint32_t out[100];
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SeedsFromIVs(cs[i++ & 1023], out));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeedsFromIVs_Fast);

void BM_SeedsFromIVs_Literal(benchmark::State& state) {
  const auto cs = Composites();
  uint32_t out[100];
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SeedsFromIVsLiteral(cs[i++ & 1023], out));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeedsFromIVs_Literal);

struct Creature {
  uint32_t pid, w1, w2;
};

std::vector<Creature> Creatures() {
  std::mt19937 rng(2);
  std::vector<Creature> v;
  for (int i = 0; i < 256; ++i) {
    if (i % 2) {  // made by a layout
      const Generated g = GenerateForward(rng(), static_cast<GenMethod>(i % kGenMethodCount));
      v.push_back({g.pid, g.ivComposite & 0x7FFF, g.ivComposite >> 15});
    } else {  // made by none: both stages run to the end
      v.push_back({static_cast<uint32_t>(rng()), static_cast<uint32_t>(rng() & 0x7FFF), static_cast<uint32_t>(rng() & 0x7FFF)});
    }
  }
  return v;
}

void BM_IdentifyMethod_Fast(benchmark::State& state) {
  const auto cs = Creatures();
  size_t i = 0;
  for (auto _ : state) {
    const Creature& c = cs[i++ & 255];
    benchmark::DoNotOptimize(IdentifyMethod(c.pid, c.w1, c.w2));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdentifyMethod_Fast);

void BM_IdentifyMethod_Literal(benchmark::State& state) {
  const auto cs = Creatures();
  size_t i = 0;
  for (auto _ : state) {
    const Creature& c = cs[i++ & 255];
    benchmark::DoNotOptimize(IdentifyMethodLiteral(c.pid, c.w1, c.w2));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdentifyMethod_Literal);

}  // namespace
