/*
 * Turns generator draws into a wild creature's lead outcome, nature, shiny PID and held item; g
 * advances in place, so the order and number of draws shape everything drawn afterwards.
 */
#include "core/creature.h"

#include "core/species.h"

LeadOutcome DrawLeadAndNature(cPRNG& g, CreatureLead lead, uint32_t syncNature, uint8_t genderRatio) {
  LeadOutcome o;
  if (IsCuteCharm(lead) && HasRandomGender(genderRatio)) o.charmed = RandMod(g.Draw(), 3) != 0;
  // The && spends this draw only for a Synchronize lead, and a success spends no nature draw.
  o.synced = lead == CreatureLead::Synchronize && RandMod(g.Draw(), 2) == 0;
  if (o.synced)
    o.nature = syncNature;
  else
    o.nature = RandMod(g.Draw(), 25);
  return o;
}

uint32_t DrawShinyPid(cPRNG& g, uint32_t tid, uint32_t sid) {
  uint32_t low = g.Draw() & 7;
  uint32_t high = g.Draw() & 7;
  const uint32_t tsv = ((tid ^ sid) & 0xFFFF) >> 3;
  for (int i = 0; i < 13; ++i) {
    const uint32_t bit = (g.Draw() & 1) << (i + 3);
    // A set tsv bit goes into exactly one half, so low ^ high equals tsv above bit 2.
    if ((tsv >> i) & 1) {
      if (bit)
        low |= bit;
      else
        high |= 1u << (i + 3);
    } else {
      low |= bit;
      high |= bit;
    }
  }
  return (high << 16) | low;
}

int HeldItemOf(uint32_t draw, bool compoundEyes, bool sameItems) {
  if (sameItems) return 1;
  const uint32_t roll = draw % 100;
  if (roll < (compoundEyes ? 20u : 45u)) return 0;
  return roll < (compoundEyes ? 80u : 95u) ? 1 : 2;
}
