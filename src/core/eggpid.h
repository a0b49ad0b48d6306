#pragma once
// The egg PID rule: the twister's output is the PID; with the
// international-marriage bonus a PID that is not shiny is re-rolled up to four
// times.
#include <cstdint>

#include "core/values.h"

// Where an egg PID list starts: the twister's seed, the international
// marriage's re-rolls and the trainer they test shininess for. The list's
// n-th line ("n回目") is the n-th output after seeding: the twister advance
// n - 1.
struct EggPidListStart {
  uint32_t seed = 0;
  bool masuda = false;
  uint32_t tid = 0, sid = 0;
};

// The re-roll step of a PID that is not shiny.
constexpr uint32_t EggReroll(uint32_t r) { return r * 0x6C078965u + 1; }

// The egg's PID from one twister output.
constexpr uint32_t EggPidFromDraw(uint32_t r, uint32_t tid, uint32_t sid, bool reroll) {
  if (!reroll || IsShinyPID(r, tid, sid)) return r;
  for (int i = 0; i < 4; ++i) {
    r = EggReroll(r);
    if (IsShinyPID(r, tid, sid)) return r;
  }
  return r;
}
