#pragma once
// How an egg takes its IVs from the day-care parents: from one seed, two IV
// draws, three stat picks and three parent picks.
#include <cstdint>

#include "core/prng.h"
#include "core/values.h"

// The eight words cInheritance hands out after a run.
struct InheritanceResult {
  uint32_t randomComposite = 0;
  uint32_t childComposite = 0;
  int32_t stats[3] = {0, 0, 0};    // stat index of pick 1, 2, 3 (0 HP .. 5 Sp. Defense)
  int32_t parents[3] = {0, 0, 0};  // 0: deposited first, 1: deposited second
};

// One egg from one seed: a full set of random IVs, then three picks of a stat
// and a parent whose IV replaces the random one. Stat indexes follow the
// storage order (HP, Atk, Def, Spe, SpA, SpD).
class cInheritance {
 public:
  cInheritance() : randomIVs(0) {}

  uint32_t Draw() {
    state = NextSeed(state);
    return state >> 16;
  }
  uint32_t DrawIVComposite() {
    const uint32_t a = Draw();
    const uint32_t b = Draw();
    randomComposite = IVCompositeFromDraws(a, b);
    return randomComposite;
  }
  void PickStats();
  void PickParents();
  void ApplyInheritance();
  // Eight draws from seed; parents: the first parent's six IVs, then the
  // second's. Values above 31 are kept as they are and carry into the
  // neighbouring stat of childComposite.
  void Run(uint32_t seed, const int32_t parentIVsIn[12]);
  InheritanceResult GetResult() const;

  cIVs randomIVs;
  uint32_t state = 0;
  uint32_t randomComposite = 0;
  uint32_t childComposite = 0;
  int32_t resultStats[3] = {0, 0, 0};
  int32_t resultParents[3] = {0, 0, 0};
  int32_t parentIVs[2][6] = {};
  int32_t childIVs[6] = {};
  int32_t stats[3] = {0, 0, 0};
  int32_t parents[3] = {0, 0, 0};
};

// The stat (storage index) each remainder picks, one row per pick (divisors
// 6, 5, 4). Earlier picks are not removed, so a stat can be picked again.
inline constexpr int32_t kEggPickRows[3][6] = {{0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 3, 4, 5}};
constexpr int32_t EggPickedStat(int pick, uint32_t draw) {
  return kEggPickRows[pick][draw % static_cast<uint32_t>(6 - pick)];
}

// The draws (upper halves of the generator's steps) one egg takes.
inline constexpr int kEggDraws = 8;
// The egg of cInheritance::Run from the draws that follow its seed: draws[0]
// is the upper half of NextSeed(seed).
InheritanceResult EggFromDraws(const uint32_t draws[kEggDraws], const int32_t parentIVs[12]);
