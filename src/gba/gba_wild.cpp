/*
 * Generates wild encounters by replaying the generator's draws in order from a seed. The WildMaker
 * constructor settles once which draws the place, game and lead call for; Make then has Creature
 * pick slot, species and level, and draws nature, PID and IVs itself. Both advance one shared
 * Draws state, so adding, dropping or moving a draw changes everything after it. Given a Known,
 * Make also tests whether the seed leads to that PID and gives up at the first mismatch.
 * CheckGbaEncounter has to run before construction, because the constructor indexes its tables
 * unchecked.
 */
#include <algorithm>
#include <cstring>

#include "core/prng.h"
#include "core/species.h"
#include "core/values.h"
#include "gba/gba_internal.h"
#include "platform/convert.h"

namespace {

// Each percentage table sums to 100, as the constructor spreads it over the rolls 0 to 99.
constexpr uint8_t kLandPct[12] = {20, 20, 10, 10, 10, 10, 5, 5, 4, 4, 1, 1};
constexpr uint8_t kWaterPct[5] = {60, 30, 5, 4, 1};
constexpr uint8_t kOldRodPct[2] = {70, 30};
constexpr uint8_t kGoodRodPct[3] = {60, 20, 20};
constexpr uint8_t kSuperRodPct[5] = {40, 40, 15, 4, 1};
constexpr uint16_t kFeebasDex = 349;
constexpr uint8_t kFeebasMinLevel = 20, kFeebasMaxLevel = 25;
constexpr uint16_t kUnownDex = 201;
constexpr uint32_t kEncounterCheckRange = 2880;

// The three rods share one table, which the constructor splits by offset.
int TableOf(GbaKind kind) {
  switch (kind) {
    case GbaKind::Grass:
      return kGbaLand;
    case GbaKind::Surf:
      return kGbaSurf;
    case GbaKind::RockSmash:
      return kGbaRock;
    default:
      return kGbaFish;
  }
}

bool StartsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// The games field is a bit mask indexed by the game's enum value. The first match wins, and -1
// means no outbreak.
int OutbreakOf(GbaGame game, const GbaHeader& h) {
  for (int i = 0; i < kGbaOutbreakCount; ++i)
    if ((kGbaOutbreaks[i].games >> static_cast<int>(game) & 1) && std::strcmp(kGbaOutbreaks[i].map, h.map) == 0)
      return i;
  return -1;
}

}  // namespace

bool HasTable(const GbaHeader& h, GbaKind kind) { return h.rate[TableOf(kind)] != 0; }

// Joins the low two bits of each byte, highest byte first, and reduces modulo 28. For 0x01020301
// that is 64 + 32 + 12 + 1 = 109, and 109 % 28 = 25, shown as Z.
uint32_t UnownLetterOf(uint32_t pid) {
  return (((pid & 0x03000000u) >> 18) | ((pid & 0x00030000u) >> 12) | ((pid & 0x00000300u) >> 6) | (pid & 0x3u)) % 28u;
}

WildMaker::WildMaker(const GbaEncounter& e, GbaMethod method, GbaLead lead, int syncNature)
    : method_(method), lead_(lead), syncNature_(static_cast<uint32_t>(syncNature)) {
  const GbaHeader& h = kGbaHeaders[e.header];
  const bool hoenn = !IsFireRedLeafGreen(e.game);
  const bool emerald = e.game == GbaGame::Emerald;
  const int table = TableOf(e.kind);
  const uint8_t* pct = kLandPct;
  switch (e.kind) {
    case GbaKind::Grass:
      slots_ = h.land, count_ = 12;
      break;
    case GbaKind::Surf:
      slots_ = h.surf, count_ = 5, pct = kWaterPct;
      break;
    case GbaKind::RockSmash:
      slots_ = h.rock, count_ = 5, pct = kWaterPct;
      break;
    case GbaKind::OldRod:
      slots_ = h.fish, count_ = 2, pct = kOldRodPct;
      break;
    case GbaKind::GoodRod:
      // Fishing slots lie in one array: 0 to 1 old rod, 2 to 4 good rod, 5 to 9 super rod.
      slots_ = h.fish + 2, count_ = 3, pct = kGoodRodPct;
      break;
    case GbaKind::SuperRod:
      slots_ = h.fish + 5, count_ = 5, pct = kSuperRodPct;
      break;
  }
  // Expands the percentages into a roll-to-slot lookup: with the old rod, rolls 0 to 69 give slot
  // 0 and 70 to 99 slot 1. One step per roll is enough because no percentage is 0.
  for (int p = 0, k = 0, sum = pct[0]; p < 100; ++p) {
    if (p >= sum && k < count_ - 1) sum += pct[++k];
    slotOf_[static_cast<size_t>(p)] = static_cast<uint8_t>(k);
  }
  rockCheck_ = hoenn && e.kind == GbaKind::RockSmash;
  // A rate of 20 passes 320 of 2880 rolls; the cap is reached at 180.
  rockLimit_ = std::min<uint32_t>(h.rate[kGbaRock] * 16u, kEncounterCheckRange);
  // The check depends on the route and rod, not the tile, because the draw is spent on ordinary
  // tiles too.
  feebasCheck_ = hoenn && IsRod(e.kind) && std::strcmp(h.map, "MAP_ROUTE119") == 0;
  feebasTile_ = feebasCheck_ && e.feebasTile;
  const int outbreak = hoenn && e.kind == GbaKind::Grass && e.outbreak ? OutbreakOf(e.game, h) : -1;
  outbreakCheck_ = outbreak >= 0;
  if (outbreakCheck_) outbreak_ = kGbaOutbreaks[outbreak];
  safari_ = hoenn && StartsWith(h.map, "MAP_SAFARI_ZONE_");
  tanoby_ = IsFireRedLeafGreen(e.game) && e.kind == GbaKind::Grass ? h.tanoby : -1;
  if (emerald && lead == GbaLead::MagnetPull && e.kind == GbaKind::Grass) typedMask_ = h.steel[table];
  if (emerald && lead == GbaLead::Static && (e.kind == GbaKind::Grass || e.kind == GbaKind::Surf))
    typedMask_ = h.electric[table];
  // Set without looking at the mask: Creature spends the type draw even when no slot qualifies,
  // and then uses the ordinary slot draw.
  typedDraw_ = emerald && ((lead == GbaLead::MagnetPull && e.kind == GbaKind::Grass) ||
                           (lead == GbaLead::Static && (e.kind == GbaKind::Grass || e.kind == GbaKind::Surf)));
  for (int k = 0; k < count_; ++k)
    if (typedMask_ >> k & 1) typed_[static_cast<size_t>(typedCount_++)] = static_cast<uint8_t>(k);
  // A table all of whose slots are of the type is left to the ordinary draw.
  if (typedCount_ == count_) typedCount_ = 0;
  pressure_ = emerald && lead == GbaLead::Pressure;
  cuteCharm_ = emerald && (lead == GbaLead::CuteCharmMale || lead == GbaLead::CuteCharmFemale);
  charmGender_ = lead == GbaLead::CuteCharmMale ? 1 : 0;
  sync_ = emerald && lead == GbaLead::Synchronize;
}

// Outside an outbreak: the slot (two draws when a lead's type draw picks it),
// the level (and the lead's level draw), Cute Charm's draw on a species with
// two genders, the Safari Zone's, Synchronize's when it fails, the nature.
// The Tanoby Unown draw no nature.
int WildMaker::FewestDrawsToPid() const {
  const int before = (rockCheck_ ? 1 : 0) + (feebasCheck_ ? 1 : 0) + (outbreakCheck_ ? 1 : 0);
  // The shortest path is an outbreak hit, which draws neither slot nor level, leaving one draw for
  // the nature.
  if (outbreakCheck_) return before + (safari_ ? 1 : 0) + 1;
  // Feebas takes no slot draw.
  return before + (feebasTile_ ? 1 : 2) + (pressure_ ? 1 : 0) + (UnownOnly() ? 0 : (safari_ ? 1 : 0) + 1);
}

// An upper bound that counts every conditional draw as taken. Emerald grass with Synchronize gives
// slot, level, failed Synchronize and nature, 4 in all, against a minimum of 3.
int WildMaker::MostDrawsToPid() const {
  return (rockCheck_ ? 1 : 0) + (feebasCheck_ ? 1 : 0) + (outbreakCheck_ ? 1 : 0) + (typedDraw_ ? 2 : 1) + 1 +
         (pressure_ ? 1 : 0) + (cuteCharm_ ? 1 : 0) + (safari_ ? 1 : 0) + (sync_ ? 1 : 0) + 1;
}

// Slot, species and level: what comes before the lead's gender and nature draws.
bool WildMaker::Creature(Draws& d, GbaRow& r) const {
  if (rockCheck_ && d() % kEncounterCheckRange >= rockLimit_) {
    r.encounter = false;
    return false;
  }
  // The tile is tested last so that the draw happens whether or not it is a Feebas tile.
  const bool feebas = feebasCheck_ && d() % 100 < 50 && feebasTile_;
  if (outbreakCheck_ && d() % 100 < 50) {
    r.slot = kOutbreakSlot;
    r.dex = outbreak_.dex;
    r.level = outbreak_.level;
    return true;
  }
  GbaSlot s{kFeebasDex, kFeebasMinLevel, kFeebasMaxLevel};
  if (feebas) {
    r.slot = kFeebasSlot;
  } else {
    uint32_t slot;
    // The type draw must come before the count test, or tables with no matching slot would lose a
    // draw.
    if (typedDraw_ && d() % 2 == 0 && typedCount_ > 0)
      slot = typed_[d() % static_cast<uint32_t>(typedCount_)];
    else
      slot = slotOf_[d() % 100];
    r.slot = static_cast<uint8_t>(slot);
    s = slots_[slot];
  }
  // Taking min and max tolerates a reversed level pair and keeps the modulus at least 1.
  const uint32_t lo = std::min(s.minLevel, s.maxLevel), hi = std::max(s.minLevel, s.maxLevel);
  uint32_t offset = d() % (hi - lo + 1);
  // Half the time Pressure gives the top level, otherwise one below the drawn level but not under
  // the minimum. For 20 to 25 with offset 3, the result is 25 or 22.
  if (pressure_) {
    if (d() % 2 == 0)
      offset = hi - lo;
    else if (offset != 0)
      --offset;
  }
  r.dex = s.dex;
  r.level = static_cast<uint8_t>(lo + offset);
  return true;
}

// Returns false both when nothing appears and when known does not match. After a mismatch
// encounter is still true and the row is only partly filled, so callers must go by the return
// value.
bool WildMaker::Make(uint32_t seed, GbaRow& r, const Known* known, uint32_t syncNature) const {
  Draws d{seed};
  r.seed = seed;
  r.lead = static_cast<uint8_t>(lead_);
  r.syncNature = sync_ ? static_cast<uint8_t>(syncNature) : 0;
  r.method = static_cast<uint8_t>(method_);
  r.letter = 255;
  r.encounter = true;
  r.shiny = false;
  if (!Creature(d, r)) {
    r.dex = 0, r.slot = 0, r.level = 0, r.pid = 0, r.ivs = 0, r.gender = 2;
    return false;
  }
  const uint8_t ratio = kSpeciesFacts[r.dex].genderRatio;
  uint32_t pid;
  if (tanoby_ >= 0 && r.dex == kUnownDex && r.slot < 12) {
    const uint32_t letter = kTanobyLetters[tanoby_][r.slot];
    if (known && d.s != known->pidStart) return false;
    if (known && known->pairsChecked) {
      pid = known->pid;
      d.s = known->pidEnd;
      if (UnownLetterOf(pid) != letter) return false;
    } else {
      // These Unown are redrawn until the letter fits their slot, with the high half first, the
      // reverse of the ordinary loop. Drawing it in its own statement fixes the order, which the
      // operands of | would not.
      do {
        const uint32_t high = d();
        pid = (high << 16) | d();
      } while (UnownLetterOf(pid) != letter);
    }
    r.letter = static_cast<uint8_t>(letter);
  } else {
    // The draw is spent just on species that can be either gender; two of three results make the
    // charm work.
    const bool charm = cuteCharm_ && HasRandomGender(ratio) && d() % 3 != 0;
    // The value is discarded, but the draw keeps later ones in step.
    if (safari_) d();
    uint32_t nature;
    if (sync_ && d() % 2 == 0)
      nature = syncNature;
    else
      nature = d() % 25;
    if (known && d.s != known->pidStart) return false;
    // Skipping the loop tests the known PID's nature alone, so pairsChecked must mean that no
    // earlier pair from pidStart would have ended it. Charm also rejects pairs by gender, so it
    // needs the full replay.
    if (known && known->pairsChecked && !charm) {
      pid = known->pid;
      d.s = known->pidEnd;
      if (pid % 25 != nature) return false;
    } else {
      for (;;) {
        const uint32_t low = d();
        pid = (d() << 16) | low;
        if (pid % 25 == nature && (!charm || static_cast<int>(GenderOf(ratio, pid)) == charmGender_)) break;
      }
    }
  }
  // For the replayed loops, this confirms that they stopped at the known pair and not an earlier
  // one.
  if (known && (d.s != known->pidEnd || pid != known->pid)) return false;
  // H2 skips a draw between the PID and the first IV draw, H4 one between the two IV draws.
  if (method_ == GbaMethod::H2) d();
  const uint32_t iv1 = d();
  if (method_ == GbaMethod::H4) d();
  r.ivs = IVCompositeFromDraws(iv1, d());
  r.pid = pid;
  r.gender = static_cast<int8_t>(GenderOf(ratio, pid));
  return true;
}

bool WildMaker::UnownOnly() const {
  if (tanoby_ < 0) return false;
  for (int k = 0; k < count_; ++k)
    if (slots_[k].dex != kUnownDex) return false;
  return true;
}

// Species without a random gender are passed over, since Make does not apply the charm to them.
bool WildMaker::CharmGenderForAll(uint32_t pid) const {
  for (int k = 0; k < count_; ++k) {
    const uint8_t ratio = kSpeciesFacts[slots_[k].dex].genderRatio;
    if (HasRandomGender(ratio) && static_cast<int>(GenderOf(ratio, pid)) != charmGender_) return false;
  }
  return true;
}

// Range checks come first because the later tests index tables with these values. The outbreak and
// Feebas tests mirror the constructor's conditions, so an impossible flag raises an error instead
// of being silently ignored.
void CheckGbaEncounter(const GbaEncounter& e, GbaLead lead) {
  CheckRange(static_cast<int>(e.game), 0, kGbaGameCount - 1, "ゲーム");
  CheckRange(e.header, 0, kGbaHeaderCount - 1, "場所");
  CheckRange(static_cast<int>(e.kind), 0, kGbaKindCount - 1, "出現の種類");
  CheckRange(static_cast<int>(lead), 0, kGbaLeadCount - 1, "先頭");
  const GbaHeader& h = kGbaHeaders[e.header];
  if (h.game != static_cast<uint8_t>(e.game))
    throw ConvertError(std::string("場所 '") + h.name + "' は" + kGbaGameNames[static_cast<size_t>(e.game)] +
                       "の場所ではありません");
  if (!HasTable(h, e.kind))
    throw ConvertError(std::string("'") + h.name + "' には" + kGbaKindNames[static_cast<size_t>(e.kind)] +
                       "の出現がありません");
  if (lead != GbaLead::None && e.game != GbaGame::Emerald) throw ConvertError(kLeadNotInGameText);
  if (e.outbreak && (IsFireRedLeafGreen(e.game) || e.kind != GbaKind::Grass || OutbreakOf(e.game, h) < 0))
    throw ConvertError(std::string("'") + h.name + "' の草むらには大量発生がありません");
  if (e.feebasTile && (IsFireRedLeafGreen(e.game) || !IsRod(e.kind) || std::strcmp(h.map, "MAP_ROUTE119") != 0))
    throw ConvertError("ヒンバスの釣れる場所は 119ばん　どうろ の水面だけです (ルビー・サファイア・エメラルド)");
}

// Make's result can be dropped: with no Known, false just means no encounter, which the row
// records itself.
GbaRow GbaWildAt(const GbaEncounter& e, GbaMethod method, GbaLead lead, int syncNature, uint32_t seed) {
  CheckGbaEncounter(e, lead);
  GbaRow r;
  WildMaker(e, method, lead, syncNature).Make(seed, r, nullptr);
  return r;
}
