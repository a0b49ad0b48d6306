#pragma once
// Pieces of a wild creature as D/P/Pt make it, shared by the encounter
// engines: the games' RandMod, the lead's draws before the PID, the Cute Charm
// PID, the shiny PID of a radar patch and the held item.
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
