#pragma once
// Pieces of a wild creature as D/P/Pt make it, shared by the encounter
// engines: the games' RandMod, the lead's draws before the PID, the Cute Charm
// PID, the shiny PID of a radar patch, the held item and the walk back to the
// nearest date-shaped seed.
#include <cstdint>

#include "core/prng.h"

// RandMod(n) of the games: the draw divided by 0xFFFF / n + 1.
constexpr uint32_t RandMod(uint32_t draw, uint32_t n) { return draw / (0xFFFFu / n + 1u); }

// The lead abilities that change a creature's draws.
enum class CreatureLead : uint8_t { None, Synchronize, CuteCharmMale, CuteCharmFemale, Pressure, CompoundEyes };
inline constexpr int kCreatureLeadCount = 6;
inline constexpr bool IsCuteCharm(CreatureLead l) {
  return l == CreatureLead::CuteCharmMale || l == CreatureLead::CuteCharmFemale;
}

// What the lead decided before the PID: Cute Charm took effect (gender
// opposite to the lead's), and the nature wanted.
struct LeadOutcome {
  bool charmed = false;
  bool synced = false;  // Synchronize gave its nature
  uint32_t nature = 0;
};
// Cute Charm d/3 (species with a random gender only), then the nature:
// Synchronize d/2 (0 keeps syncNature), otherwise d/25.
LeadOutcome DrawLeadAndNature(cPRNG& g, CreatureLead lead, uint32_t syncNature, uint8_t genderRatio);

// The PID Cute Charm makes without a draw: the nature for a female creature,
// past the ratio for a male one (the lead's gender is the other).
constexpr uint32_t CuteCharmPid(uint32_t nature, uint8_t genderRatio, CreatureLead lead) {
  return nature + (lead == CreatureLead::CuteCharmFemale ? 25u * (genderRatio / 25u + 1u) : 0u);
}

// The radar's shiny PID from 15 draws: bits 0-2 of each half from the first
// two, then one draw per bit 3-15 of (TID ^ SID); always shiny for the IDs.
uint32_t DrawShinyPid(cPRNG& g, uint32_t tid, uint32_t sid);

// The held item from the item draw (% 100): 0 none, 1 the common item, 2 the
// rare one (limits 45/95, Compound Eyes 20/80); a species whose two items are
// the same always holds it.
int HeldItemOf(uint32_t draw, bool compoundEyes, bool sameItems);

// Date-shaped seeds: hour byte 0-23 and the low half in [lowMin, lowMax].
struct DateSeedWindow {
  uint32_t lowMin = 0x256, lowMax = 0x1000;
  bool evenOnly = true;
  int32_t limit = 999999;  // frames walked back at most
};
inline bool IsDateShaped(uint32_t seed, const DateSeedWindow& w) {
  return ((seed >> 16) & 0xFF) <= 23 && (seed & 0xFFFF) >= w.lowMin && (seed & 0xFFFF) <= w.lowMax;
}
// The nearest date-shaped seed at or before `seed` (an even number of frames
// back when asked): false when none lies within the limit.
bool NearestDateSeed(uint32_t seed, const DateSeedWindow& w, uint32_t& date, int64_t& frames);

// The nearest date-shaped seeds behind the frames of a forward run, kept as
// the run goes instead of walking back from every frame: the run hands over
// each frame's seed in order (frame 0 first) and gets what NearestDateSeed
// would give for it.
class DateSeedTracker {
 public:
  // Walks back once from the frame before firstSeed.
  DateSeedTracker(uint32_t firstSeed, const DateSeedWindow& w);
  bool Next(uint32_t seed, uint32_t& date, int64_t& frames);

 private:
  struct Found {
    int64_t at = 0;  // frame index (negative: before frame 0)
    uint32_t seed = 0;
    bool valid = false;
  };
  DateSeedWindow w_;
  int64_t pos_ = -1;
  Found last_[2];  // the latest date-shaped seed at an even and at an odd frame index
};
