#pragma once
// Pieces the GBA engine's files share: the draw counter, the encounter maker
// and the request checks.
#include <array>
#include <cstdint>
#include <string>

#include "core/prng.h"
#include "gba/gba.h"
#include "platform/fieldread.h"

// The generator's draws: each call steps the seed and gives its upper half.
struct Draws {
  uint32_t s;
  uint32_t operator()() {
    s = NextSeed(s);
    return s >> 16;
  }
};

// What a search knows of the encounter it tries: the seed before the first
// PID draw, the seed after the last and the PID.
struct Known {
  uint32_t pidStart;
  uint32_t pidEnd;
  uint32_t pid;
  // No pair between pidStart and the PID has its nature (its letter for
  // Unown): without Cute Charm the PID is the first pair that does.
  bool pairsChecked = false;
};

// One wild encounter setting made ready for many seeds.
class WildMaker {
 public:
  WildMaker(const GbaEncounter& e, GbaMethod method, GbaLead lead, int syncNature);
  // The encounter from `seed`; false when the rock smash check fails or,
  // with `known`, when the draws do not reach its PID.
  bool Make(uint32_t seed, GbaRow& r, const Known* known) const { return Make(seed, r, known, syncNature_); }
  // The same with another Synchronize lead's nature.
  bool Make(uint32_t seed, GbaRow& r, const Known* known, uint32_t syncNature) const;
  // The fewest and the most draws an encounter takes before its first PID draw.
  int FewestDrawsToPid() const;
  int MostDrawsToPid() const;
  bool UnownOnly() const;
  bool Synchronize() const { return sync_; }
  bool CuteCharm() const { return cuteCharm_; }
  // Whether a PID has the gender Cute Charm asks for on every species of the
  // table that has two genders.
  bool CharmGenderForAll(uint32_t pid) const;

 private:
  bool Creature(Draws& d, GbaRow& r) const;

  GbaMethod method_;
  GbaLead lead_;
  uint32_t syncNature_;
  const GbaSlot* slots_ = nullptr;
  int count_ = 0;
  std::array<uint8_t, 100> slotOf_{};
  bool rockCheck_ = false;
  uint32_t rockLimit_ = 0;
  bool feebasCheck_ = false, feebasTile_ = false;
  bool outbreakCheck_ = false;
  GbaOutbreak outbreak_{};
  bool safari_ = false;
  int tanoby_ = -1;
  uint16_t typedMask_ = 0;
  bool typedDraw_ = false;
  std::array<uint8_t, 12> typed_{};
  int typedCount_ = 0;
  bool pressure_ = false, cuteCharm_ = false, sync_ = false;
  int charmGender_ = 0;
};

uint32_t UnownLetterOf(uint32_t pid);
void CheckGbaFilter(const GbaFilter& f);
void CheckGbaEncounter(const GbaEncounter& e, GbaLead lead);
void CheckInitialSeeds(const std::vector<uint32_t>& seeds, int64_t maxFrame);
// The filter on a row whose IVs are `ivs`.
bool PassesGbaFilter(const GbaFilter& f, const GbaRow& r, uint32_t ivs);
// Whether the IVs' Hidden Power is let through.
bool HiddenPowerPasses(const GbaFilter& f, uint32_t ivs);
// What the PID alone decides: nature, ability, shininess.
bool PidPasses(const GbaFilter& f, uint32_t pid);
// The nearest initial seed before `seed` and the frames between; false when
// it is further than maxFrame.
bool FrameFromInitial(const std::vector<uint32_t>& initials, int64_t maxFrame, uint32_t seed, GbaRow& r);
