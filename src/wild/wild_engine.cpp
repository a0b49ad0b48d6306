#include "wild/wild.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "core/chatot.h"
#include "core/datewalk.h"
#include "core/divisors.h"
#include "core/drawring.h"
#include "core/prng.h"
#include "core/values.h"
#include "platform/convert.h"
#include "platform/fieldread.h"
#include "wild/rerollwalk.h"
#include "wild/search_path.h"

namespace {

// The held item from d % 100: below `none` nothing, below `common` the
// common item, else the rare one.
struct ItemOdds {
  uint32_t none, common;
};
constexpr ItemOdds kItemOdds{45, 95};
constexpr ItemOdds kCompoundEyesItemOdds{20, 80};  // a lead with Compound Eyes

// Feebas on its tiles, at every slot of the rod's table.
constexpr uint8_t kFeebasMinLevel = 10, kFeebasMaxLevel = 20;

// The species whose version-exclusive item is the common one: Elekid,
// Electabuzz and Electivire in Diamond, Magby, Magmar and Magmortar in Pearl.
constexpr std::array<int, 3> kElectabuzzLine = {239, 125, 466};
constexpr std::array<int, 3> kMagmarLine = {240, 126, 467};
bool InLine(const std::array<int, 3>& line, int dex) { return std::find(line.begin(), line.end(), dex) != line.end(); }

int VersionIndex(WildVersion version) {
  const int v = static_cast<int>(version);
  if (v < 0 || v >= kVersionCount) throw ConvertError("'" + std::to_string(v) + "' はバージョンではありません");
  return v;
}

bool FixedGender(uint8_t ratio) { return ratio == 0 || ratio == 254 || ratio == 255; }

int GenderOf(uint8_t ratio, uint32_t pid) {
  if (ratio == 255) return 2;
  if (ratio == 0) return 0;
  if (ratio == 254) return 1;
  return ratio > (pid & 0xFF) ? 1 : 0;
}

bool HasType(uint16_t dex, int type) { return kSpecies[dex].type1 == type || kSpecies[dex].type2 == type; }

bool LeadHasExtraLevelDraw(Lead lead) { return lead == Lead::Pressure; }
bool CuteCharm(Lead lead) { return lead == Lead::CuteCharmMale || lead == Lead::CuteCharmFemale; }
bool PrefersType(Lead lead) { return lead == Lead::MagnetPull || lead == Lead::Static; }

// The draws of one encounter, counted from its first seed.
struct Draws {
  uint32_t s;
  int64_t drawn = 0;
  uint32_t operator()() {
    s = NextSeed(s);
    ++drawn;
    return s >> 16;
  }
};

// The bands of percentages an encounter kind reads its slot from.
std::array<uint8_t, 100> SlotsOf(EncounterKind kind) {
  if (kind == EncounterKind::Grass) return SlotsByPercent(kLandSlotBands);
  if (kind == EncounterKind::Surf || kind == EncounterKind::OldRod) return SlotsByPercent(kWaterSlotBands);
  return SlotsByPercent(kRodSlotBands);
}

// One encounter setting made ready for many seeds: the table, the Feebas
// table beside it and the slots of the lead's type.
class Encounterer {
 public:
  Encounterer(const EncounterTable& table, const EncounterSettings& s, Lead lead, int syncNature)
      : t_(table), radar_(s.radar), lead_(lead), syncNature_(static_cast<uint32_t>(syncNature)) {
    feebas_ = t_;
    for (int k = 0; k < feebas_.count; ++k)
      feebas_.entries[static_cast<size_t>(k)] = {kFeebasDex, kFeebasMinLevel, kFeebasMaxLevel};
    const int type = lead == Lead::MagnetPull ? kTypeSteel : lead == Lead::Static ? kTypeElectric : -1;
    Typed(t_, type, typed_, typedCount_);
    Typed(feebas_, type, feebasTyped_, feebasTypedCount_);
    tileOn_ = s.feebasTile && t_.feebasRoom;
    for (size_t k = 0; k < static_cast<size_t>(t_.count); ++k) held_[k] = HeldItems(s.version, t_.entries[k].dex);
    feebasHeld_ = HeldItems(s.version, kFeebasDex);
    slotOf_ = SlotsOf(s.kind);
  }

  // The draws between the encounter's first seed and its nature draw (or
  // Synchronize check), without Cute Charm's.
  int DrawsBeforeNature() const {
    int n = 0;
    if (t_.fishing) n += 1 + (t_.feebasRoom ? 1 : 0);
    n += PrefersType(lead_) ? 2 : 1;
    if (t_.water)
      n += 1 + (LeadHasExtraLevelDraw(lead_) ? 1 : 0);
    else if (LeadHasExtraLevelDraw(lead_) && !radar_)
      n += 1;
    return n;
  }

  void Make(uint32_t seed, WildRow& r) const { Make(seed, r, syncNature_, nullptr); }
  // Frame `index` of a list whose draws `ring` holds from frame 0's seed on.
  void Make(uint32_t seed, WildRow& r, SeedRing* ring, int64_t index) const {
    Make(seed, r, syncNature_, nullptr, ring, index);
  }

  // What a search already knows of the encounter it tries: the seed right
  // after the nature draw (or the Synchronize check), the PID that follows
  // and the seed before the IV draws. With it the PID pairs are not drawn
  // again, and Make says whether the encounter from `seed` gets there.
  struct Known {
    uint32_t natureSeed;
    uint32_t pid;  // unused when charmed
    uint32_t ivSeed;
    bool charmed;  // Cute Charm made the PID: no PID draws
  };

  // The search's first look at the encounter from `seed`: whether its first
  // draws give a bite, a slot and species the filter lets through, and (with
  // a PID of its own) the gender. Make's own draws, only fewer of them.
  bool Admits(uint32_t seed, const WildFilter& f, const Known& known) const {
    Draws draw{seed};
    const SlotPick at = DrawSlot(draw);
    if (!at.table || !f.slotOn[at.slot]) return false;
    const uint16_t dex = at.table->entries[at.slot].dex;
    if (f.dex != 0 && dex != f.dex) return false;
    return f.gender < 0 || known.charmed || GenderOf(kSpecies[dex].genderRatio, known.pid) == f.gender;
  }

  // Where the slot is read from the encounter's first draw alone (no rod, no
  // lead that prefers a type): for each d/100 of that draw, whether the
  // filter lets its slot and species through.
  bool SlotFromFirstDraw() const { return !t_.fishing && !PrefersType(lead_); }
  std::array<bool, 100> AdmittedPercents(const WildFilter& f) const {
    std::array<bool, 100> out{};
    for (size_t p = 0; p < 100; ++p) {
      const uint32_t slot = slotOf_[p];
      out[p] = f.slotOn[slot] && (f.dex == 0 || t_.entries[slot].dex == f.dex);
    }
    return out;
  }

  bool Make(uint32_t seed, WildRow& r, uint32_t syncNature, const Known* known, SeedRing* ring = nullptr,
            int64_t index = 0) const {
    Draws draw{seed};
    Begin(seed, r, syncNature);
    const SlotPick at = DrawSlot(draw);
    if (!at.table) return NoBite(r);
    const WildSlot& ws = at.table->entries[at.slot];
    const uint32_t level = DrawLevel(draw, *at.table, ws);
    const SpeciesInfo& sp = kSpecies[ws.dex];
    const bool charm = CuteCharm(lead_) && !FixedGender(sp.genderRatio) && draw() / kDiv3 != 0;
    const uint32_t nature = lead_ == Lead::Synchronize && draw() / kDiv2 == 0 ? syncNature : draw() / kDiv25;
    if (known && (draw.s != known->natureSeed || charm != known->charmed || (!charm && nature != known->pid % 25)))
      return false;
    uint32_t pid;
    if (charm) {
      pid = nature + (lead_ == Lead::CuteCharmFemale ? 25u * (sp.genderRatio / 25u + 1u) : 0u);
    } else if (known) {
      pid = known->pid;
      draw.s = known->ivSeed;
    } else {
      pid = DrawPid(draw, nature, ring, index);
    }
    r.ivSeed = draw.s;
    const uint32_t a = draw();
    const uint32_t b = draw();
    r.ivs = IVCompositeFromDraws(a, b);
    r.item = HeldItem(draw() % 100, at.table == &t_ ? held_[at.slot] : feebasHeld_);
    r.slot = static_cast<uint8_t>(at.slot);
    r.dex = ws.dex;
    r.level = static_cast<uint8_t>(level);
    r.pid = pid;
    r.charmed = charm;
    r.gender = static_cast<int8_t>(GenderOf(sp.genderRatio, pid));
    return true;
  }

 private:
  // The table an encounter's slot lies in (the Feebas one on a Feebas tile;
  // none when the rod gets no bite) and the slot.
  struct SlotPick {
    const EncounterTable* table;
    uint32_t slot;
  };

  // The bite check, the Feebas tile test and the slot: the encounter's first
  // draws.
  SlotPick DrawSlot(Draws& draw) const {
    const EncounterTable* t = &t_;
    const uint8_t* typed = typed_.data();
    int typedCount = typedCount_;
    if (t_.fishing) {
      if (draw() / kDiv100 >= t_.rate) return {nullptr, 0};
      if (t_.feebasRoom && draw() / kDiv2 != 0 && tileOn_) {
        t = &feebas_;
        typed = feebasTyped_.data();
        typedCount = feebasTypedCount_;
      }
    }
    if (PrefersType(lead_) && draw() / kDiv2 == 0 && typedCount > 0 && typedCount < t->count)
      return {t, typed[draw() % static_cast<uint32_t>(typedCount)]};
    return {t, slotOf_[draw() / kDiv100]};
  }

  void Begin(uint32_t seed, WildRow& r, uint32_t syncNature) const {
    r.seed = seed;
    // Chatot heard at this frame takes the draw the encounter would take first.
    r.band = static_cast<uint8_t>(ChatotBand(ChatotPitch(DrawOf(NextSeed(seed)))));
    r.lead = static_cast<uint8_t>(lead_);
    r.syncNature = lead_ == Lead::Synchronize ? static_cast<uint8_t>(syncNature) : 0;
    r.charmed = false;
    r.bite = true;
  }

  static bool NoBite(WildRow& r) {
    r.bite = false;
    r.dex = 0;
    r.slot = 0;
    r.level = 0;
    r.pid = 0;
    r.ivs = 0;
    r.ivSeed = 0;
    r.item = 0;
    r.gender = 2;
    r.shiny = false;
    return false;
  }

  uint32_t DrawLevel(Draws& draw, const EncounterTable& t, const WildSlot& ws) const {
    if (t.water) {
      const uint32_t level = draw() % (static_cast<uint32_t>(ws.maxLevel) - ws.minLevel + 1) + ws.minLevel;
      return LeadHasExtraLevelDraw(lead_) && draw() / kDiv2 != 0 ? ws.maxLevel : level;
    }
    if (LeadHasExtraLevelDraw(lead_) && !radar_ && draw() / kDiv2 != 0) return TopLandLevel(t, ws);
    return ws.minLevel;
  }

  // On land the lead lifts the level to the highest of the slots of the same
  // species, climbing from slot to slot.
  static uint32_t TopLandLevel(const EncounterTable& t, const WildSlot& ws) {
    uint32_t level = ws.minLevel;
    for (bool moved = true; moved;) {
      moved = false;
      for (int k = 0; k < t.count; ++k) {
        const WildSlot& other = t.entries[static_cast<size_t>(k)];
        if (other.dex == ws.dex && other.minLevel > level) {
          level = other.minLevel;
          moved = true;
          break;
        }
      }
    }
    return level;
  }

  // PID pairs until one has the nature; from the ring when the list has one.
  static uint32_t DrawPid(Draws& draw, uint32_t nature, SeedRing* ring, int64_t index) {
    if (ring) {
      const uint64_t j = ring->FindPair(static_cast<uint64_t>(index + draw.drawn), nature);
      draw.drawn = static_cast<int64_t>(j) + 2 - index;
      draw.s = ring->SeedAt(j + 1);
      return (ring->At(j + 1) << 16) | ring->At(j);
    }
    uint32_t pid;
    do {
      const uint32_t low = draw();
      pid = (draw() << 16) | low;
    } while (pid % 25 != nature);
    return pid;
  }

  uint8_t HeldItem(uint32_t roll, const std::array<uint8_t, 2>& held) const {
    if (held[0] == held[1]) return held[0];
    const ItemOdds odds = lead_ == Lead::CompoundEyes ? kCompoundEyesItemOdds : kItemOdds;
    return roll < odds.none ? 0 : roll < odds.common ? held[0] : held[1];
  }

  static void Typed(const EncounterTable& t, int type, std::array<uint8_t, 12>& out, int& count) {
    count = 0;
    if (type < 0) return;
    for (int k = 0; k < t.count; ++k)
      if (HasType(t.entries[static_cast<size_t>(k)].dex, type))
        out[static_cast<size_t>(count++)] = static_cast<uint8_t>(k);
  }

  EncounterTable t_;
  EncounterTable feebas_;
  bool radar_ = false;
  bool tileOn_ = false;
  Lead lead_;
  uint32_t syncNature_;
  std::array<uint8_t, 100> slotOf_{};  // the slot of each d/100
  std::array<uint8_t, 12> typed_{}, feebasTyped_{};
  std::array<std::array<uint8_t, 2>, 12> held_{};  // each slot's items in the version
  std::array<uint8_t, 2> feebasHeld_{};
  int typedCount_ = 0, feebasTypedCount_ = 0;
};

constexpr int kLowestHiddenPower = 30;

// Every IV and any Hidden Power let through: worked out once per run, so that
// Passes has nothing left to look at past the PID.
bool IvsFree(const WildFilter& f) {
  static constexpr std::array<int, 6> kNoMin{0, 0, 0, 0, 0, 0}, kNoMax{31, 31, 31, 31, 31, 31};
  return f.ivMin == kNoMin && f.ivMax == kNoMax && f.hpType < 0 && f.hpMinPower <= kLowestHiddenPower;
}

bool Passes(const WildFilter& f, bool ivsFree, const WildRow& r) {
  if (!r.bite) return f.bite != BiteChoice::BitesOnly;
  if (f.bite == BiteChoice::NoBitesOnly) return false;
  if (!f.slotOn[r.slot]) return false;
  if (f.dex != 0 && r.dex != f.dex) return false;
  if (f.nature >= 0 && r.pid % 25 != static_cast<uint32_t>(f.nature)) return false;
  if (f.ability >= 0 && (r.pid & 1) != static_cast<uint32_t>(f.ability)) return false;
  if (f.gender >= 0 && r.gender != f.gender) return false;
  if (f.shinyOnly && !r.shiny) return false;
  if (ivsFree) return true;
  uint32_t iv[6];
  for (int k = 0; k < 6; ++k) {
    iv[k] = (r.ivs >> (5 * k)) & 31;
    const int v = static_cast<int>(iv[k]);
    if (v < f.ivMin[static_cast<size_t>(k)] || v > f.ivMax[static_cast<size_t>(k)]) return false;
  }
  if (f.hpType >= 0 && HiddenPowerTypeOf(iv) != f.hpType) return false;
  return HiddenPowerPowerOf(iv) >= f.hpMinPower;
}

void CheckFilter(const WildFilter& f) {
  CheckRange(f.dex, 0, kSpeciesCount - 1, "ポケモン");
  CheckRange(f.nature, -1, 24, "性格");
  CheckRange(f.ability, -1, 1, "特性");
  CheckRange(f.gender, -1, 2, "性別");
  for (size_t k = 0; k < 6; ++k) {
    CheckRange(f.ivMin[k], 0, 31, "個体値");
    CheckRange(f.ivMax[k], f.ivMin[k], 31, "個体値");
  }
  CheckRange(f.hpType, -1, 15, "めざパのタイプ");
  CheckRange(f.hpMinPower, 0, 70, "めざパの威力");
  CheckRange(f.tid, 0, 65535, "ID");
  CheckRange(f.sid, 0, 65535, "裏ID");
  CheckRange(static_cast<int>(f.bite), 0, kBiteCount - 1, "釣りの判定");
}

uint8_t ItemIndex(const char* name) {
  for (int i = 0; i < kItemCount; ++i)
    if (std::string_view(kItemNames[i]) == name) return static_cast<uint8_t>(i);
  return 0;
}

}  // namespace

std::array<uint8_t, 2> HeldItems(WildVersion version, int dex) {
  if (dex <= 0 || dex >= kSpeciesCount) return {0, 0};
  static const uint8_t electirizer = ItemIndex("エレキブースター");
  static const uint8_t magmarizer = ItemIndex("マグマブースター");
  // Diamond gives the Electabuzz line, Pearl the Magmar line its item as the
  // common one.
  if (version == WildVersion::Diamond && InLine(kElectabuzzLine, dex)) return {electirizer, 0};
  if (version == WildVersion::Pearl && InLine(kMagmarLine, dex)) return {magmarizer, 0};
  return {kSpecies[dex].itemCommon, kSpecies[dex].itemRare};
}

std::vector<uint16_t> DailySpecies(WildVersion version, int bank) {
  const int list = version == WildVersion::Platinum ? 1 : 0;
  std::vector<uint16_t> out;
  auto add = [&out](uint16_t dex) {
    if (std::find(out.begin(), out.end(), dex) == out.end()) out.push_back(dex);
  };
  if (bank == kTrophyGardenBank)
    for (uint16_t d : kTrophyGardenDaily[list]) add(d);
  if (bank >= kGreatMarshFirstBank && bank <= kGreatMarshLastBank)
    for (int when = 0; when < 2; ++when)
      for (uint16_t d : kGreatMarshDaily[list][when]) add(d);
  return out;
}

EncounterTable BuildTable(const EncounterSettings& s) {
  const int v = VersionIndex(s.version);
  CheckRange(s.bank, 0, kBankCount - 1, "場所");
  CheckRange(static_cast<int>(s.timeOfDay), 0, kTimeCount - 1, "時間帯");
  CheckRange(static_cast<int>(s.gba), 0, kGbaCount - 1, "GBAスロット");
  const BankData& b = kBankData[v][s.bank];
  EncounterTable t;
  t.water = IsWater(s.kind);
  t.fishing = IsFishing(s.kind);
  if (!t.water) {
    if (b.landRate == 0)
      throw ConvertError("場所 " + std::to_string(s.bank) + " には" + kKindNames[0] + "の出現がありません");
    t.rate = b.landRate;
    t.count = 12;
    for (size_t k = 0; k < 12; ++k) t.entries[k] = {b.land[k].dex, b.land[k].level, b.land[k].level};
    auto put = [&t](int slot, uint16_t dex) {
      if (dex != 0) t.entries[static_cast<size_t>(slot)].dex = dex;
    };
    if (s.timeOfDay == TimeOfDay::Day) put(2, b.day[0]), put(3, b.day[1]);
    if (s.timeOfDay == TimeOfDay::Night) put(2, b.night[0]), put(3, b.night[1]);
    if (s.swarm) put(0, b.swarm[0]), put(1, b.swarm[1]);
    if (s.bank == kTrophyGardenBank) put(6, s.daily[0]), put(7, s.daily[1]);
    if (s.gba != GbaCart::None) {
      const size_t cart = static_cast<size_t>(s.gba) - 1;
      put(8, b.gba[cart][0]), put(9, b.gba[cart][1]);
    }
    if (s.bank >= kGreatMarshFirstBank && s.bank <= kGreatMarshLastBank) put(6, s.daily[0]), put(7, s.daily[0]);
    if (s.radar) put(4, b.radar[0]), put(5, b.radar[1]), put(10, b.radar[2]), put(11, b.radar[3]);
  } else {
    const WaterTableData& w = b.water[static_cast<int>(s.kind) - 1];
    if (w.rate == 0)
      throw ConvertError("場所 " + std::to_string(s.bank) + " には" + kKindNames[static_cast<size_t>(s.kind)] +
                         "の出現がありません");
    t.rate = w.rate;
    t.count = 5;
    for (size_t k = 0; k < 5; ++k) t.entries[k] = {w.entries[k].dex, w.entries[k].minLevel, w.entries[k].maxLevel};
    t.feebasRoom = t.fishing && s.bank == kFeebasBank;
  }
  const std::vector<uint16_t> daily = DailySpecies(s.version, s.bank);
  for (uint16_t d : s.daily) {
    if (d != 0 && std::find(daily.begin(), daily.end(), d) == daily.end())
      throw ConvertError("'" + std::string(d < kSpeciesCount ? kSpecies[d].name : std::to_string(d).c_str()) +
                         "' はこの場所の日替わりのポケモンではありません");
  }
  return t;
}

std::vector<int> LocationBanks(WildVersion version, EncounterKind kind) {
  const int v = VersionIndex(version);
  std::vector<int> out;
  if (!IsWater(kind)) {
    for (int b = 0; b < kBankCount; ++b)
      if (kBankData[v][b].landRate != 0) out.push_back(b);
  } else {
    for (uint8_t b : kWaterListBanks)
      if (kBankData[v][b].water[kWaterSurf].rate != 0) out.push_back(b);
  }
  return out;
}

const char* LocationName(int bank, EncounterKind kind) {
  if (bank < 0 || bank >= kBankCount) return "";
  return IsWater(kind) ? kBankWaterNames[bank] : kBankLandNames[bank];
}

int FindLocation(const std::string& text, WildVersion version, EncounterKind kind) {
  for (int b : LocationBanks(version, kind))
    if (text == LocationName(b, kind)) return b;
  int64_t v = 0;
  if (TryStrToInt64(text, v) && v >= 0 && v < kBankCount) return static_cast<int>(v);
  return -1;
}

WildRow EncounterAt(const EncounterTable& table, const EncounterSettings& s, Lead lead, int syncNature, uint32_t seed) {
  WildRow r;
  Encounterer(table, s, lead, syncNature).Make(seed, r);
  return r;
}

WildOutcome ListWild(const WildListRequest& r, RunProgress& control, const WildRowsSink& onRows) {
  CheckRange(r.frameCount, 0, kMaxWildFrames, "フレーム数");
  CheckRange(r.firstFrame, 0, int64_t{UINT32_MAX}, "開始フレーム");
  CheckRange(static_cast<int>(r.lead), 0, kLeadCount - 1, "先頭");
  CheckRange(r.syncNature, 0, 24, "シンクロの性格");
  CheckFilter(r.filter);
  const EncounterTable table = BuildTable(r.encounter);
  const Encounterer enc(table, r.encounter, r.lead, r.syncNature);
  WildOutcome out;
  out.total = r.frameCount;
  control.done = 0;
  const bool ivsFree = IvsFree(r.filter);
  uint32_t s = JumpAhead(r.currentSeed ? r.seed : PrevSeed(r.seed), static_cast<uint32_t>(r.firstFrame));
  const auto ring = std::make_unique<SeedRing>(s);
  // Rows leave every kChunk frames, in batches small enough for the heap to
  // hand the same memory back each time.
  constexpr int64_t kChunk = 1 << 11;
  std::vector<WildRow> batch;
  batch.reserve(kChunk);
  WildRow row;
  for (int64_t i = 0; i < r.frameCount; ++i, s = NextSeed(s)) {
    ring->Release(static_cast<uint64_t>(i));
    enc.Make(s, row, ring.get(), i);
    row.frame = r.firstFrame + i;
    row.shiny = row.bite && IsShinyPID(row.pid, r.filter.tid, r.filter.sid);
    if (Passes(r.filter, ivsFree, row)) {
      if (out.rows == kMaxWildRows) {
        out.truncated = true;
      } else {
        batch.push_back(row);
        ++out.rows;
      }
    }
    if ((i + 1) % kChunk == 0) {
      control.done.store(i + 1, std::memory_order_relaxed);
      if (!batch.empty()) {
        onRows(std::move(batch));
        batch.clear();
        batch.reserve(kChunk);
      }
      if (control.stop.load(std::memory_order_relaxed)) {
        out.stopped = true;
        return out;
      }
    }
  }
  control.done = r.frameCount;
  if (!batch.empty()) onRows(std::move(batch));
  return out;
}

namespace {

// Search limits: how far back the re-roll walk looks for the nature draw, how
// many IV sets are solved at once, and how rows and progress leave.
constexpr int kMaxRerollDraws = 200000;
constexpr int64_t kMaxWalkLimit = 100000000;  // frames back to a date-shaped seed
constexpr size_t kRecoveryBatch = 1024;
constexpr int64_t kCombinationsPerCheck = 4096;  // progress, stop and rows at least this often
constexpr size_t kSearchBatch = 1024;            // rows handed over at once

void CheckSearch(const WildSearchRequest& r) {
  CheckRange(r.syncNature, -1, 24, "シンクロの性格");
  CheckFilter(r.filter);
  CheckRange(r.walkLimit, 0, kMaxWalkLimit, "さかのぼるフレーム数");
  CheckRange(static_cast<int64_t>(r.maxRows), 1, static_cast<int64_t>(kMaxWildRows), "見つける数");
  CheckRange(r.dateSeeds, 1, 100, "探す初期シードの数");
  if (std::none_of(r.leads.begin(), r.leads.end(), [](bool b) { return b; }))
    throw ConvertError("先頭のポケモンを一つ以上選んでください");
}

// The IV combinations of a filter in the search's order (HP outermost, best
// first), with the ones whose Hidden Power the filter turns away left out.
class Combinations {
 public:
  // skipUnasked: no Hidden Power is worked out when the filter takes any.
  Combinations(const WildFilter& f, bool skipUnasked)
      : f_(f), hiddenPower_(!skipUnasked || f.hpType >= 0 || f.hpMinPower > kLowestHiddenPower) {
    for (size_t k = 0; k < 6; ++k) v_[k] = f.ivMax[k];
  }
  // The next combination's composite; false when none is left. `counted`
  // goes up by every combination passed, kept or not.
  bool Next(uint32_t& composite, int64_t& counted) {
    while (!ended_) {
      composite = cIVs::Pack(v_);
      Step();
      ++counted;
      if (!hiddenPower_) return true;
      const cIVs ivs(composite);
      if ((f_.hpType < 0 || ivs.HiddenPowerType() == f_.hpType) && ivs.HiddenPowerPower() >= f_.hpMinPower) return true;
    }
    return false;
  }
  bool Ended() const { return ended_; }

  // Up to `max` composites into out, stopping once `counted` reaches
  // `until`; without Hidden Power to work out, the innermost IV's run goes
  // in one loop.
  size_t Fill(uint32_t* out, size_t max, int64_t& counted, int64_t until) {
    size_t n = 0;
    while (n < max && counted < until && !ended_) {
      if (hiddenPower_) {
        n += Next(out[n], counted) ? 1 : 0;
        continue;
      }
      const uint32_t first = cIVs::Pack(v_);
      const int64_t run = std::min({int64_t{v_[5] - f_.ivMin[5] + 1}, static_cast<int64_t>(max - n), until - counted});
      for (int64_t r = 0; r < run; ++r) out[n++] = first - (static_cast<uint32_t>(r) << 25);
      counted += run;
      v_[5] -= static_cast<int>(run) - 1;
      Step();
    }
    return n;
  }

 private:
  void Step() {
    int k = 5;
    while (k >= 0 && v_[k] == f_.ivMin[static_cast<size_t>(k)]) {
      v_[k] = f_.ivMax[static_cast<size_t>(k)];
      --k;
    }
    if (k < 0)
      ended_ = true;
    else
      --v_[k];
  }
  const WildFilter& f_;
  int v_[6];
  bool ended_ = false;
  bool hiddenPower_;
};

// One lead of the search, its encounter made ready.
struct ChosenLead {
  Lead lead;
  Encounterer enc;
  int before;                      // draws before the nature draw (or the Synchronize check)
  bool slotFromFirstDraw;          // admitted below answers for slot and species
  std::array<bool, 100> admitted;  // by the first draw's d/100
};

// The checks of an IV seed's PID that need no encounter: the nature, the
// ability and shininess, or (with a Cute Charm lead) the nature of the draw
// right before the IVs.
struct PidTest {
  bool anyNature, anyAbility, shinyOnly, charm;
  uint32_t nature, ability, tsv;  // tsv: trainer ID ^ secret ID
};

// The IV seed's PID and its draw; its twin (bit 31 flipped) has both with
// bit 15 flipped too.
[[gnu::always_inline]] inline uint32_t PidPasses(uint32_t pid, uint32_t draw, const PidTest& t) {
  const bool byPid = (t.anyNature | HasNatureOfKey(pid, 25 - t.nature)) & (t.anyAbility | ((pid & 1) == t.ability)) &
                     (!t.shinyOnly | (((pid >> 16) ^ (pid & 0xFFFF) ^ t.tsv) < 8));
  const bool charmed = t.charm & (t.anyNature | (draw - t.nature * kDiv25 < kDiv25));
  return byPid | charmed;
}

// Of IV sets solved by line (SeedLinesFromIVs), the seeds whose PID passes,
// in order, to `kept`; returns their count. pass[i] holds bit 2k for line
// k's seed, 2k + 1 for its twin; the sets with any are found eight at a time.
[[gnu::always_inline]] inline size_t PidPass(const uint32_t* __restrict lines, const uint8_t* __restrict valid,
                                             size_t count, const PidTest& t, uint32_t* __restrict kept) {
  constexpr size_t kGroup = 8;
  uint32_t pass[kRecoveryBatch + kGroup] = {};
  for (size_t k = 0; k < kIvSeedLines; ++k) {
    for (size_t i = 0; i < count; ++i) {
      const uint32_t x = lines[count * k + i];
      const uint32_t pid = (x & 0xFFFF0000u) | (PrevSeed(x) >> 16), draw = x >> 16;
      const uint32_t on = (static_cast<uint32_t>(valid[i]) >> k) & 1;
      const uint32_t both = PidPasses(pid, draw, t) | (PidPasses(pid ^ 0x80008000u, draw ^ 0x8000u, t) << 1);
      pass[i] |= (both * on) << (2 * k);
    }
  }
  size_t n = 0;
  for (size_t g = 0; g < count; g += kGroup) {
    uint32_t any = 0;
    for (size_t j = 0; j < kGroup; ++j) any |= (pass[g + j] != 0 ? 1u : 0u) << j;
    for (; any != 0; any &= any - 1) {
      const size_t i = g + static_cast<size_t>(std::countr_zero(any));
      for (uint32_t m = pass[i]; m != 0; m &= m - 1) {
        const uint32_t bit = static_cast<uint32_t>(std::countr_zero(m));
        kept[n++] = lines[count * (bit / 2) + i] ^ ((bit & 1) << 31);
      }
    }
  }
  return n;
}
using PidPassFn = size_t (*)(const uint32_t*, const uint8_t*, size_t, const PidTest&, uint32_t*);
size_t PidPassPlain(const uint32_t* lines, const uint8_t* valid, size_t count, const PidTest& t, uint32_t* kept) {
  return PidPass(lines, valid, count, t, kept);
}
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx2")]] size_t PidPassAvx2(const uint32_t* lines, const uint8_t* valid, size_t count, const PidTest& t,
                                           uint32_t* kept) {
  return PidPass(lines, valid, count, t, kept);
}
PidPassFn BestPidPass() { return __builtin_cpu_supports("avx2") ? PidPassAvx2 : PidPassPlain; }
#else
PidPassFn BestPidPass() { return PidPassPlain; }
#endif

class WildSearcher {
 public:
  WildSearcher(const WildSearchRequest& r, WildSearchPath path, const WildRowsSink& onRows)
      : r_(r), f_(r.filter), path_(path), onRows_(onRows), dates_({r.dateMin, r.dateMax, r.evenOnly, r.walkLimit}) {
    const EncounterTable table = BuildTable(r.encounter);
    for (int l = 0; l < kLeadCount; ++l) {
      if (!r.leads[static_cast<size_t>(l)]) continue;
      const Encounterer enc(table, r.encounter, static_cast<Lead>(l), 0);
      leads_.push_back(
          {static_cast<Lead>(l), enc, enc.DrawsBeforeNature(), enc.SlotFromFirstDraw(), enc.AdmittedPercents(f_)});
      if (CuteCharm(static_cast<Lead>(l))) charmLeads_.push_back(leads_.back());
    }
    batch_.reserve(kSearchBatch);
    look_.maxBack = kMaxRerollDraws;
    for (const ChosenLead& c : leads_) LookFor(c, look_);
    pid_ = {f_.nature < 0,   f_.ability < 0,   f_.shinyOnly,   !charmLeads_.empty(),
            Want(f_.nature), Want(f_.ability), f_.tid ^ f_.sid};
  }

  WildOutcome Run(RunProgress& control) {
    out_.total = 1;
    for (size_t k = 0; k < 6; ++k) out_.total *= f_.ivMax[k] - f_.ivMin[k] + 1;
    control.done = 0;
    Combinations combos(f_, path_.earlyRejection);
    uint32_t composites[kRecoveryBatch], lines[kIvSeedLines * kRecoveryBatch];
    std::vector<uint32_t> kept(kMaxIVSeeds * kRecoveryBatch);
    uint32_t* const seeds = kept.data();
    uint8_t valid[kRecoveryBatch];
    int64_t counted = 0, flushedAt = 0;
    while (!combos.Ended()) {
      // A batch of IV sets, at most kCombinationsPerCheck combinations on.
      const size_t n = combos.Fill(composites, kRecoveryBatch, counted, counted + kCombinationsPerCheck);
      if (path_.batchedRecovery) {
        SeedLinesFromIVs(composites, n, lines, valid);
        // What FromIvSeed turns away at once (the PID checks, the charmed
        // nature), turned away here many seeds at a time.
        FromIvSeeds(seeds, pidPass_(lines, valid, n, pid_, seeds));
      } else {
        for (size_t i = 0; i < n && !out_.truncated; ++i) {
          uint32_t one[100];
          FromIvSeeds(one, static_cast<size_t>(SeedsFromIVs(composites[i], one)));
        }
      }
      control.done.store(counted, std::memory_order_relaxed);
      const bool stop = out_.truncated || control.stop.load(std::memory_order_relaxed);
      // Full batches at once, others every few thousand combinations.
      if (stop || batch_.size() >= kSearchBatch || counted >= flushedAt + kCombinationsPerCheck) {
        Flush();
        flushedAt = counted;
      }
      if (out_.truncated) return out_;
      if (stop) {
        out_.stopped = true;
        return out_;
      }
    }
    Flush();
    return out_;
  }

 private:
  // Every encounter whose IV draws follow one of the seeds, seed by seed.
  // The plain path walks back from each seed in turn; the other first walks
  // back from all of the batch's seeds side by side (WalkBack) and then
  // tries the hits seed by seed, in the same order.
  void FromIvSeeds(const uint32_t* seeds, size_t n) {
    if (!path_.earlyRejection) {
      for (size_t i = 0; i < n && !out_.truncated; ++i) FromIvSeed(seeds[i]);
      return;
    }
    // A few hundred seeds at a time, so that where most pairs are hits (no
    // filter) their list stays small enough for the cache.
    constexpr size_t kSeedsPerWalk = 512;
    for (size_t i = 0; i < n && !out_.truncated; i += kSeedsPerWalk)
      WalkFromIvSeeds(seeds + i, std::min(kSeedsPerWalk, n - i));
  }

  void WalkFromIvSeeds(const uint32_t* seeds, size_t n) {
    size_t walks = 0;
    for (size_t i = 0; i < n; ++i) {
      const uint32_t pid = PIDFromSeeds(PrevSeed(seeds[i]), seeds[i]);
      if (!PidPasses(pid)) continue;
      walkT_[walks] = Retreat(seeds[i], 2);
      walkNature_[walks] = pid % 25;
      walkSeed_[walks++] = seeds[i];
    }
    WalkBack(walkT_.data(), walkNature_.data(), walks, look_, walks_);
    const WalkHit* h = walks_.hits.data();
    const WalkHit* const end = h + walks_.hits.size();
    if (charmLeads_.empty()) {
      // Only the seeds with hits have encounters to try.
      while (h != end && !out_.truncated) {
        const uint32_t x = walkSeed_[h->start];
        dates_.Reset(x);
        TriesFrom(h, end, x);
      }
      return;
    }
    uint32_t w = 0;
    for (size_t i = 0; i < n && !out_.truncated; ++i) {
      const uint32_t x = seeds[i];
      FromCharmedSeed(x);
      if (!PidPasses(PIDFromSeeds(PrevSeed(x), x))) continue;
      if (h != end && h->start == w) TriesFrom(h, end, x);  // walk w is x's
      ++w;
    }
  }

  // The hits of one walk, from h on, tried for every chosen lead.
  void TriesFrom(const WalkHit*& h, const WalkHit* end, uint32_t x) {
    const uint32_t walk = h->start, pid = PIDFromSeeds(PrevSeed(x), x);
    for (; h != end && h->start == walk; ++h) TryLeads(h->t, h->back, x, pid, pid % 25);
  }

  void FromIvSeed(uint32_t x) {
    FromCharmedSeed(x);
    const uint32_t pid = PIDFromSeeds(PrevSeed(x), x);
    if (PidPasses(pid)) WalkPairByPair(x, pid, pid % 25);
  }

  // Cute Charm: the nature draw just before the IVs, no PID draws. Also the
  // start of every seed's encounters, which readies the date walk.
  void FromCharmedSeed(uint32_t x) {
    dates_.Reset(x);
    if (!charmLeads_.empty() && (!path_.earlyRejection || f_.nature < 0 || DrawOf(x) / kDiv25 == Want(f_.nature)))
      for (const ChosenLead& c : charmLeads_) TryAt(c, c.before + 2, Retreat(x, c.before + 2), 0, {x, 0, x, true});
  }

  // What the PID alone decides.
  bool PidPasses(uint32_t pid) const {
    if (f_.shinyOnly && !IsShinyPID(pid, f_.tid, f_.sid)) return false;
    if (f_.nature >= 0 && pid % 25 != Want(f_.nature)) return false;
    return f_.ability < 0 || (pid & 1) == Want(f_.ability);
  }

  // The nature draw (or a successful Synchronize check) at every even
  // distance before the PID, back to where an earlier pair would itself have
  // ended the re-rolls, one pair at a time.
  void WalkPairByPair(uint32_t x, uint32_t pid, uint32_t nature) {
    uint32_t t = PrevSeed(PrevSeed(x));
    for (int back = 2; back < kMaxRerollDraws; back += 2) {
      TryLeads(t, back, x, pid, nature);
      if (PIDFromSeeds(PrevSeed(t), t) % 25 == nature) break;
      t = PrevSeed(PrevSeed(t));
    }
  }

  // Every chosen lead with its nature draw (or Synchronize check) at t, `back`
  // draws before the IV seed x.
  void TryLeads(uint32_t t, int back, uint32_t x, uint32_t pid, uint32_t nature) {
    const uint32_t d = DrawOf(t);
    const Encounterer::Known known{t, pid, x, false};
    for (const ChosenLead& c : leads_) {
      if (c.lead == Lead::Synchronize) {
        if (d / kDiv2 == 0 && (r_.syncNature < 0 || Want(r_.syncNature) == nature))
          TryAt(c, back + c.before + 1, Retreat(t, c.before + 1), nature, known);
        if (d / kDiv25 == nature) {
          const uint32_t syncNature = r_.syncNature < 0 ? nature : Want(r_.syncNature);
          TryAt(c, back + c.before + 2, Retreat(t, c.before + 2), syncNature, known);
        }
      } else if (d / kDiv25 == nature) {
        TryAt(c, back + c.before + 1, Retreat(t, c.before + 1), 0, known);
        if (CuteCharm(c.lead)) TryAt(c, back + c.before + 2, Retreat(t, c.before + 2), 0, known);
      }
    }
  }

  // Tries the encounter from n steps before the IV seed; keeps it when it
  // reaches the IV draws there and passes the filters.
  void TryAt(const ChosenLead& c, int n, uint32_t e, uint32_t syncNature, const Encounterer::Known& known) {
    if (path_.earlyRejection && !firstDrawsFree_) {
      if (c.slotFromFirstDraw && !c.admitted[DrawOf(NextSeed(e)) / kDiv100]) return;
      if (!c.enc.Admits(e, f_, known)) return;
    }
    if (!c.enc.Make(e, row_, syncNature, &known)) return;
    row_.shiny = IsShinyPID(row_.pid, f_.tid, f_.sid);
    if (!Passes(f_, ivsFree_, row_)) return;
    if (out_.rows == r_.maxRows) {
      out_.truncated = true;
      out_.capIvs = row_.ivs;
      return;
    }
    const int found = dates_.Find(n, r_.dateSeeds, hits_.data());
    row_.dateSeed = found ? hits_[0].seed : 0;
    row_.frame = found ? hits_[0].frames : -1;
    row_.otherDates = std::max(found - 1, 0);
    batch_.push_back(row_);
    ++out_.rows;
    // A full batch leaves at once: where most pairs are rows, a batch that
    // grew through a whole recovery batch would take fresh pages each time.
    if (batch_.size() >= kSearchBatch) Flush();
  }

  static uint32_t Want(int v) { return static_cast<uint32_t>(v); }

  // What the walk looks for besides the nature draw: a Synchronize check
  // that succeeds, where the lead's first draw (`before` steps behind it)
  // has a d/100 the filter admits when that draw gives the slot.
  static void LookFor(const ChosenLead& c, WalkLook& look) {
    WalkTest test;
    for (size_t p = 0; p < 100; ++p)
      if (!c.slotFromFirstDraw || c.admitted[p]) test.admitted[p / 32] |= 1u << (p % 32);
    if (!c.slotFromFirstDraw) test.admitted.fill(~0u);
    // The first draw's seed `back` steps behind t, and the one before it.
    auto at = [&test](int back, bool sync) {
      test.sync = sync;
      test.mul = 1;
      test.add = 0;
      for (int k = 0; k < back; ++k) test.mul *= kBackMul, test.add = test.add * kBackMul + kBackAdd;
      return test;
    };
    if (c.lead == Lead::Synchronize) {
      look.Add(at(c.before, true));
      look.Add(at(c.before + 1, false));
      return;
    }
    look.Add(at(c.before, false));
    if (CuteCharm(c.lead)) look.Add(at(c.before + 1, false));
  }

  void Flush() {
    if (batch_.empty()) return;
    onRows_(std::move(batch_));
    batch_.clear();
    batch_.reserve(kSearchBatch);
  }

  const WildSearchRequest& r_;
  const WildFilter& f_;
  const WildSearchPath path_;
  const WildRowsSink& onRows_;
  std::vector<ChosenLead> leads_, charmLeads_;
  PidTest pid_{};
  const bool ivsFree_ = IvsFree(f_);
  // No slot, species or gender asked for: the first draws turn nothing away.
  const bool firstDrawsFree_ =
      f_.dex == 0 && f_.gender < 0 && std::all_of(f_.slotOn.begin(), f_.slotOn.end(), [](bool on) { return on; });
  WalkLook look_;
  // A batch's walks: the seed before the PID, its nature, the IV seed.
  // (Held once per run on the heap: they are large for the stack.)
  static constexpr size_t kMaxWalks = kMaxIVSeeds * kRecoveryBatch;
  std::vector<uint32_t> walkT_ = std::vector<uint32_t>(kMaxWalks + kWalkPadding),
                        walkNature_ = std::vector<uint32_t>(kMaxWalks + kWalkPadding),
                        walkSeed_ = std::vector<uint32_t>(kMaxWalks);
  WalkHits walks_;
  const PidPassFn pidPass_ = BestPidPass();
  // The date-shaped seeds behind one IV seed, found walking back once and
  // kept for every encounter seed on its chain.
  DateSeedWalk dates_;
  std::vector<DateSeedHit> hits_ = std::vector<DateSeedHit>(static_cast<size_t>(r_.dateSeeds));
  WildOutcome out_;
  WildRow row_;
  std::vector<WildRow> batch_;
};

}  // namespace

WildOutcome SearchWildBy(const WildSearchRequest& r, RunProgress& control, const WildRowsSink& onRows,
                         WildSearchPath path) {
  CheckSearch(r);
  WildSearcher searcher(r, path, onRows);
  return searcher.Run(control);
}

WildOutcome SearchWild(const WildSearchRequest& r, RunProgress& control, const WildRowsSink& onRows) {
  return SearchWildBy(r, control, onRows, WildSearchPath{});
}

// ---- Tables ------------------------------------------------------------------

std::string GenderText(int gender) { return gender == 0 ? "♂" : gender == 1 ? "♀" : "-"; }

namespace {

std::string IvText(const WildRow& r, int display) {
  return std::to_string((r.ivs >> (5 * kDisplayToStorage[static_cast<size_t>(display)])) & 31);
}
int64_t IvKey(const WildRow& r, int display) {
  return (r.ivs >> (5 * kDisplayToStorage[static_cast<size_t>(display)])) & 31;
}
std::string Blank(const WildRow& r, std::string s) { return r.bite ? s : std::string(); }

std::string LeadText(const WildRow& r) {
  if (r.lead == static_cast<uint8_t>(Lead::Synchronize))
    return std::string("シンクロ（") + kNatureNames[r.syncNature] + "）";
  return kWildLeadNames[r.lead];
}

// The creature's columns; the bite column where a row can be a frame without
// a bite (the list, on a rod), not in the search, which finds bites only.
std::vector<TableColumn<WildRow>> CreatureColumns(bool biteColumn) {
  std::vector<TableColumn<WildRow>> c;
  if (biteColumn)
    c.push_back({"釣り", [](const WildRow& r) { return std::string(r.bite ? "" : "×"); },
                 [](const WildRow& r) { return int64_t{r.bite}; }});
  std::vector<TableColumn<WildRow>> rest = {
      {"スロット", [](const WildRow& r) { return Blank(r, std::to_string(r.slot)); },
       [](const WildRow& r) { return int64_t{r.slot}; }},
      {"ポケモン", [](const WildRow& r) { return Blank(r, kSpecies[r.dex].name); },
       [](const WildRow& r) { return int64_t{r.dex}; }},
      {"Lv", [](const WildRow& r) { return Blank(r, std::to_string(r.level)); },
       [](const WildRow& r) { return int64_t{r.level}; }},
      {"性格値", [](const WildRow& r) { return Blank(r, HexSeed(r.pid)); },
       [](const WildRow& r) { return int64_t{r.pid}; }},
      {"性格", [](const WildRow& r) { return Blank(r, kNatureNames[r.pid % 25]); },
       [](const WildRow& r) { return int64_t{r.pid % 25}; }},
      {"特性", [](const WildRow& r) { return Blank(r, AbilityText(r.pid & 1)); }},
      {"性別", [](const WildRow& r) { return Blank(r, GenderText(r.gender)); }},
      {"H", [](const WildRow& r) { return Blank(r, IvText(r, 0)); }, [](const WildRow& r) { return IvKey(r, 0); }},
      {"A", [](const WildRow& r) { return Blank(r, IvText(r, 1)); }, [](const WildRow& r) { return IvKey(r, 1); }},
      {"B", [](const WildRow& r) { return Blank(r, IvText(r, 2)); }, [](const WildRow& r) { return IvKey(r, 2); }},
      {"C", [](const WildRow& r) { return Blank(r, IvText(r, 3)); }, [](const WildRow& r) { return IvKey(r, 3); }},
      {"D", [](const WildRow& r) { return Blank(r, IvText(r, 4)); }, [](const WildRow& r) { return IvKey(r, 4); }},
      {"S", [](const WildRow& r) { return Blank(r, IvText(r, 5)); }, [](const WildRow& r) { return IvKey(r, 5); }},
      {"めざパ",
       [](const WildRow& r) {
         const cIVs ivs(r.ivs);
         return Blank(r, std::string(ivs.HiddenPowerTypeName()) + " " + std::to_string(ivs.HiddenPowerPower()));
       }},
      {"色違い", [](const WildRow& r) { return std::string(r.shiny ? "★" : ""); }},
      {"持ち物", [](const WildRow& r) { return Blank(r, kItemNames[r.item]); }},
  };
  c.insert(c.end(), rest.begin(), rest.end());
  return c;
}

}  // namespace

const std::vector<TableColumn<WildRow>>& WildListColumns() {
  static const std::vector<TableColumn<WildRow>> cols = [] {
    std::vector<TableColumn<WildRow>> c = {
        {"フレーム", [](const WildRow& r) { return std::to_string(r.frame); },
         [](const WildRow& r) { return r.frame; }},
        {"シード", [](const WildRow& r) { return HexSeed(r.seed); }, [](const WildRow& r) { return int64_t{r.seed}; }},
    };
    for (auto& col : CreatureColumns(true)) c.push_back(col);
    c.push_back({"ペラップ (このフレームで聞く高さ)",
                 [](const WildRow& r) { return std::string(kChatotBandNames[r.band]); },
                 [](const WildRow& r) { return int64_t{r.band}; }});
    return c;
  }();
  return cols;
}

const std::vector<TableColumn<WildRow>>& WildSearchColumns() {
  static const std::vector<TableColumn<WildRow>> cols = [] {
    std::vector<TableColumn<WildRow>> c = {
        {"シード", [](const WildRow& r) { return HexSeed(r.seed); }, [](const WildRow& r) { return int64_t{r.seed}; }},
        {"初期シード",
         [](const WildRow& r) { return r.frame < 0 ? std::string("見つかりませんでした") : HexSeed(r.dateSeed); },
         [](const WildRow& r) { return int64_t{r.dateSeed}; }},
        {"回前", [](const WildRow& r) { return r.frame < 0 ? std::string() : std::to_string(r.frame); },
         [](const WildRow& r) { return r.frame; }},
        {kWildOtherDatesHeader,
         [](const WildRow& r) { return r.frame < 0 ? std::string() : std::to_string(r.otherDates); },
         [](const WildRow& r) { return r.otherDates; }},
        {"先頭", LeadText},
    };
    for (auto& col : CreatureColumns(false)) c.push_back(col);
    return c;
  }();
  return cols;
}
