#pragma once
// The egg PID rule: the twister's output is the PID; with the
// international-marriage bonus a PID that is not shiny is re-rolled up to four
// times.
#include <cstdint>

#include "core/values.h"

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
