#pragma once
// How an egg takes its IVs from the day-care parents, the date-shaped random
// seeds tried by the egg search, and the two egg lists built from them.
#include <cstdint>

#include "core/prng.h"
#include "core/values.h"
#include "platform/progress.h"
#include "platform/sink.h"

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

// A seed shaped like the game's date/time seed: upper byte from r, an hour
// 0-23 in bits 16-23 and a lower half of at most `limit`, re-drawn until it
// fits.
uint32_t RandomDateSeed(uint32_t r, uint32_t limit);

// The random state of the date seeds: kept in the settings file, mixed with
// the clock at start-up, stepped once per search trial.
extern uint32_t DateSeedState;
inline constexpr uint32_t NextDateSeedState(uint32_t s) { return NextSeed(s * 0x20090225u); }

// ---- The two egg lists ------------------------------------------------------

// Parent IV fields that hold no number count as these.
inline constexpr int32_t ParentIVDefault(int parent, int stat) { return (parent == 0 ? 80 : 90) + stat; }

struct EggSearchRequest {
  int32_t framesMin = 4;  // frames from the date seed to the egg; framesMax < framesMin
  int32_t framesMax = 4;  // is taken as framesMin = framesMax
  uint32_t lowMax = 0x2500;  // highest lower half of a date seed
  int64_t limit = 1;         // stop once more lines than this were written
  int64_t trials = 99999;    // date seeds tried
  int32_t parentIVs[12] = {};
  uint16_t ivMin[6] = {0, 0, 0, 0, 0, 0};  // storage order
  uint16_t hpType = 255;                   // 255: any
  int32_t hpMinPower = 0;                  // above 70 counts as 70
  RunProgress* progress = nullptr;         // eggs made; may stop the search early
};

struct EggSearchOutcome {
  int64_t found = 0;
  int64_t trialsRun = 0;
};

// Header of the search file (cp932 bytes, '\n' line end).
const std::string& EggSearchHeader();
// Tries date seeds from `state` on, writing every egg that passes the filter;
// `state` steps once per finished trial. Stops early when a write fails or
// the progress asks to stop.
EggSearchOutcome RunEggIVSearch(const EggSearchRequest& req, uint32_t& state, TextSink& out);

// Header of the continuous list (cp932 bytes).
const std::string& EggListHeader();
inline constexpr int kEggListLines = 20000;
// The egg of `count` consecutive seeds from `seed` on, one line each.
void WriteEggIVList(uint32_t seed, const int32_t parentIVs[12], int count, TextSink& out,
                    RunProgress* progress = nullptr);

// File names below the output folder.
inline constexpr const char* kEggSearchFile = "idenlist.txt";
inline constexpr const char* kEggListFile = "idenlist 連続.txt";
