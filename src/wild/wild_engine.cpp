#include <algorithm>
#include <bit>
#include <memory>

#include "core/chatot.h"
#include "core/prng.h"
#include "core/values.h"
#include "platform/convert.h"
#include "wild/wild.h"

namespace {

// d/n of the games: d / (0xFFFF / n + 1).
constexpr uint32_t kDiv2 = 0x8000;
constexpr uint32_t kDiv3 = 0x5556;
constexpr uint32_t kDiv25 = 0x0A3E;
constexpr uint32_t kDiv100 = 0x0290;

constexpr uint8_t kGrassBands[12] = {20, 40, 50, 60, 70, 80, 85, 90, 94, 98, 99, 100};
constexpr uint8_t kSurfBands[5] = {60, 90, 95, 99, 100};
constexpr uint8_t kRodBands[5] = {40, 80, 95, 99, 100};

uint32_t SlotFromBands(const uint8_t* bands, int count, uint32_t p) {
  int k = 0;
  while (k < count - 1 && p >= bands[k]) ++k;
  return static_cast<uint32_t>(k);
}

int VersionIndex(int v) {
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

// The seeds of a list run in a ring, each with the nature of the PID pair
// drawn from it: a frame's PID re-rolls read one byte per pair instead of
// drawing again what the frames before it already drew.
class PidRing {
 public:
  explicit PidRing(uint32_t start) { seeds_[0] = start; }

  // From state p (the seed after p draws) on: the first PID pair of the
  // nature, its PID and the state after it. False when that lies too far
  // ahead of state `keep` for the ring to hold both.
  bool Find(int64_t p, uint32_t nature, int64_t keep, uint32_t& pid, int64_t& end) {
    // Pairs start at every other state: a bit per state and nature, looked
    // through a word at a time over a window ahead of p.
    const int64_t limit = std::min(p + kAhead, keep + kSize - 2);
    Fill(limit + 2);
    const uint64_t parity = (p & 1) ? 0xAAAAAAAAAAAAAAAAull : 0x5555555555555555ull;
    for (int64_t q = p; q < limit;) {
      const int64_t slot = q & kMask;
      uint64_t word = bits_[nature][slot >> 6] & parity & (~0ull << (slot & 63));
      while (word) {
        const int64_t at = q + (std::countr_zero(word) - (slot & 63));
        if (at >= limit) break;
        pid = (seeds_[(at + 2) & kMask] & 0xFFFF0000u) | (seeds_[(at + 1) & kMask] >> 16);
        end = at + 2;
        return true;
      }
      q += 64 - (slot & 63);
    }
    return false;
  }
  uint32_t Seed(int64_t j) const { return seeds_[j & kMask]; }

 private:
  void Fill(int64_t j) {
    for (; filled_ <= j; ++filled_) {
      const uint32_t s = NextSeed(seeds_[(filled_ - 1) & kMask]);
      seeds_[filled_ & kMask] = s;
      if (filled_ >= 2) {
        const int64_t q = filled_ - 2;
        const int64_t slot = q & kMask;
        const uint64_t bit = 1ull << (slot & 63);
        if (q >= kSize) bits_[mods_[slot]][slot >> 6] &= ~bit;  // the state this slot held before
        const uint8_t m = static_cast<uint8_t>(((s & 0xFFFF0000u) | (seeds_[(q + 1) & kMask] >> 16)) % 25);
        mods_[slot] = m;
        bits_[m][slot >> 6] |= bit;
      }
    }
  }

  static constexpr int64_t kSize = 1 << 13;
  static constexpr int64_t kMask = kSize - 1;
  static constexpr int64_t kAhead = 1024;
  uint32_t seeds_[kSize];
  uint8_t mods_[kSize];
  uint64_t bits_[25][kSize / 64] = {};
  int64_t filled_ = 1;
};

// One encounter setting made ready for many seeds: the table, the Feebas
// table beside it and the slots of the lead's type.
class Encounterer {
 public:
  Encounterer(const EncounterTable& table, const EncounterSettings& s, Lead lead, int syncNature)
      : t_(table), radar_(s.radar), lead_(lead), syncNature_(static_cast<uint32_t>(syncNature)) {
    feebas_ = t_;
    for (int k = 0; k < feebas_.count; ++k) feebas_.entries[static_cast<size_t>(k)] = {kFeebasDex, 10, 20};
    const int type = lead == Lead::MagnetPull ? kTypeSteel : lead == Lead::Static ? kTypeElectric : -1;
    Typed(t_, type, typed_, typedCount_);
    Typed(feebas_, type, feebasTyped_, feebasTypedCount_);
    tileOn_ = s.feebasTile && t_.feebasRoom;
    for (size_t k = 0; k < static_cast<size_t>(t_.count); ++k) held_[k] = HeldItems(s.version, t_.entries[k].dex);
    feebasHeld_ = HeldItems(s.version, kFeebasDex);
    bands_ = s.kind == EncounterKind::Grass                                     ? kGrassBands
             : s.kind == EncounterKind::Surf || s.kind == EncounterKind::OldRod ? kSurfBands
                                                                                : kRodBands;
    for (uint32_t p = 0; p < 100; ++p) slotOf_[p] = static_cast<uint8_t>(SlotFromBands(bands_, t_.count, p));
  }

  // The draws between the encounter's first seed and its nature draw (or
  // Synchronize check), without Cute Charm's.
  int DrawsBeforeNature() const {
    int n = 0;
    if (t_.fishing) n += 1 + (t_.feebasRoom ? 1 : 0);
    n += lead_ == Lead::MagnetPull || lead_ == Lead::Static ? 2 : 1;
    if (t_.water)
      n += 1 + (LeadHasExtraLevelDraw(lead_) ? 1 : 0);
    else if (LeadHasExtraLevelDraw(lead_) && !radar_)
      n += 1;
    return n;
  }

  void Make(uint32_t seed, WildRow& r) const { Make(seed, r, syncNature_, nullptr); }
  // Frame `index` of a list whose seeds `ring` holds.
  void Make(uint32_t seed, WildRow& r, PidRing* ring, int64_t index) const {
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

  bool Make(uint32_t seed, WildRow& r, uint32_t syncNature, const Known* known, PidRing* ring = nullptr,
            int64_t index = 0) const {
    uint32_t s = seed;
    int64_t drawn = 0;
    auto draw = [&s, &drawn]() {
      s = NextSeed(s);
      ++drawn;
      return s >> 16;
    };
    r.seed = seed;
    // Chatot heard at this frame takes the draw the encounter would take first.
    r.band = static_cast<uint8_t>(ChatotBand(ChatotPitch(DrawOf(NextSeed(seed)))));
    r.lead = static_cast<uint8_t>(lead_);
    r.syncNature = lead_ == Lead::Synchronize ? static_cast<uint8_t>(syncNature) : 0;
    r.charmed = false;
    const EncounterTable* t = &t_;
    const uint8_t* typed = typed_.data();
    int typedCount = typedCount_;
    if (t_.fishing) {
      r.bite = draw() / kDiv100 < t_.rate;
      if (!r.bite) {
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
      if (t_.feebasRoom && draw() / kDiv2 != 0 && tileOn_) {
        t = &feebas_;
        typed = feebasTyped_.data();
        typedCount = feebasTypedCount_;
      }
    } else {
      r.bite = true;
    }
    // Slot.
    uint32_t slot;
    if (lead_ == Lead::MagnetPull || lead_ == Lead::Static) {
      if (draw() / kDiv2 == 0 && typedCount > 0 && typedCount < t->count)
        slot = typed[draw() % static_cast<uint32_t>(typedCount)];
      else
        slot = slotOf_[draw() / kDiv100];
    } else {
      slot = slotOf_[draw() / kDiv100];
    }
    const WildSlot& ws = t->entries[slot];
    // Level.
    uint32_t level = ws.minLevel;
    if (t->water) {
      level = draw() % (static_cast<uint32_t>(ws.maxLevel) - ws.minLevel + 1) + ws.minLevel;
      if (LeadHasExtraLevelDraw(lead_) && draw() / kDiv2 != 0) level = ws.maxLevel;
    } else if (LeadHasExtraLevelDraw(lead_) && !radar_ && draw() / kDiv2 != 0) {
      for (bool moved = true; moved;) {
        moved = false;
        for (int k = 0; k < t->count; ++k) {
          if (t->entries[static_cast<size_t>(k)].dex == ws.dex && t->entries[static_cast<size_t>(k)].minLevel > level) {
            level = t->entries[static_cast<size_t>(k)].minLevel;
            moved = true;
            break;
          }
        }
      }
    }
    const SpeciesInfo& sp = kSpecies[ws.dex];
    const std::array<uint8_t, 2>& held = t == &t_ ? held_[slot] : feebasHeld_;
    bool charm = false;
    if (CuteCharm(lead_) && !FixedGender(sp.genderRatio)) charm = draw() / kDiv3 != 0;
    // Nature.
    uint32_t nature;
    if (lead_ == Lead::Synchronize && draw() / kDiv2 == 0)
      nature = syncNature;
    else
      nature = draw() / kDiv25;
    uint32_t pid;
    if (known && (s != known->natureSeed || charm != known->charmed || (!charm && nature != known->pid % 25)))
      return false;
    if (charm) {
      pid = nature + (lead_ == Lead::CuteCharmFemale ? 25u * (sp.genderRatio / 25u + 1u) : 0u);
    } else if (known) {
      pid = known->pid;
      s = known->ivSeed;
    } else {
      int64_t end = 0;
      if (ring && ring->Find(index + drawn, nature, index, pid, end)) {
        drawn = end - index;
        s = ring->Seed(end);
      } else {
        do {
          const uint32_t low = draw();
          pid = (draw() << 16) | low;
        } while (pid % 25 != nature);
      }
    }
    r.ivSeed = s;
    const uint32_t a = draw();
    const uint32_t b = draw();
    r.ivs = IVCompositeFromDraws(a, b);
    // Held item.
    const uint32_t roll = draw() % 100;
    const uint32_t none = lead_ == Lead::CompoundEyes ? 20 : 45;
    const uint32_t common = lead_ == Lead::CompoundEyes ? 80 : 95;
    if (held[0] == held[1])
      r.item = held[0];
    else
      r.item = roll < none ? 0 : roll < common ? held[0] : held[1];
    r.slot = static_cast<uint8_t>(slot);
    r.dex = ws.dex;
    r.level = static_cast<uint8_t>(level);
    r.pid = pid;
    r.charmed = charm;
    r.gender = static_cast<int8_t>(GenderOf(sp.genderRatio, pid));
    return true;
  }

 private:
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
  const uint8_t* bands_ = kGrassBands;
  std::array<uint8_t, 100> slotOf_{};  // the slot of each d/100
  std::array<uint8_t, 12> typed_{}, feebasTyped_{};
  std::array<std::array<uint8_t, 2>, 12> held_{};  // each slot's items in the version
  std::array<uint8_t, 2> feebasHeld_{};
  int typedCount_ = 0, feebasTypedCount_ = 0;
};

bool Passes(const WildFilter& f, const WildRow& r) {
  if (!r.bite) return f.bite != 1;
  if (f.bite == 2) return false;
  if (!f.slotOn[r.slot]) return false;
  if (f.dex != 0 && r.dex != f.dex) return false;
  if (f.nature >= 0 && r.pid % 25 != static_cast<uint32_t>(f.nature)) return false;
  if (f.ability >= 0 && (r.pid & 1) != static_cast<uint32_t>(f.ability)) return false;
  if (f.gender >= 0 && r.gender != f.gender) return false;
  if (f.shinyOnly && !r.shiny) return false;
  // Every IV and any Hidden Power let through: nothing left to look at.
  static constexpr std::array<int, 6> kNoMin{0, 0, 0, 0, 0, 0}, kNoMax{31, 31, 31, 31, 31, 31};
  if (f.ivMin == kNoMin && f.ivMax == kNoMax && f.hpType < 0 && f.hpMinPower <= 30) return true;
  uint32_t iv[6];
  for (int k = 0; k < 6; ++k) {
    iv[k] = (r.ivs >> (5 * k)) & 31;
    const int v = static_cast<int>(iv[k]);
    if (v < f.ivMin[static_cast<size_t>(k)] || v > f.ivMax[static_cast<size_t>(k)]) return false;
  }
  if (f.hpType >= 0 && HiddenPowerTypeOf(iv) != f.hpType) return false;
  return HiddenPowerPowerOf(iv) >= f.hpMinPower;
}

void CheckRange(int64_t v, int64_t lo, int64_t hi, const char* what) {
  if (v < lo || v > hi)
    throw ConvertError("'" + std::to_string(v) + "' は" + what + "の範囲 (" + std::to_string(lo) + "～" +
                       std::to_string(hi) + ") ではありません");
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
  CheckRange(f.bite, 0, 2, "釣りの判定");
}

// The date-shaped seeds behind one seed x, found walking back once and kept,
// so that every encounter seed on the same chain (x stepped back n times)
// asks for its nearest one without walking again.
class DateWalk {
 public:
  explicit DateWalk(const WildSearchRequest& r) : r_(r) { hits_.reserve(64); }

  void Reset(uint32_t x) {
    cur_ = x;
    scanned_ = 0;
    hits_.clear();
  }

  // The first date-shaped seed at or before Retreat(x, n) within the walk
  // limit (at an even distance from it when asked): its seed and distance.
  bool Find(int64_t n, uint32_t& seed, int64_t& steps) {
    for (const Hit& h : hits_) {
      if (h.offset < n || (r_.evenOnly && (h.offset - n) % 2 != 0)) continue;
      if (h.offset - n >= r_.walkLimit) return false;
      seed = h.seed;
      steps = h.offset - n;
      return true;
    }
    if (r_.dateMin > r_.dateMax) return false;
    const int64_t end = n + r_.walkLimit;
    while (scanned_ < end) {
      uint32_t hit = 0;
      const int64_t offset = Scan(cur_, scanned_, end, r_.dateMin, r_.dateMax - r_.dateMin, hit);
      scanned_ = offset >= end ? end : offset + 1;
      if (offset >= end) return false;
      hits_.push_back({offset, hit});
      if (offset >= n && (!r_.evenOnly || (offset - n) % 2 == 0)) {
        seed = hit;
        steps = offset - n;
        return true;
      }
    }
    return false;
  }

 private:
  static bool DateShaped(uint32_t s, uint32_t lo, uint32_t span) {
    return ((s >> 16) & 0xFF) <= 23 && (s & 0xFFFF) - lo <= span;
  }

  // Walking back from position `from` (seed cur) up to before `end`: the
  // position of the first date-shaped seed (its seed in hit, cur one step
  // behind it), or end. Four positions at a time on four independent chains
  // of four steps each, so that the multiplications overlap.
  static int64_t Scan(uint32_t& cur, int64_t from, int64_t end, uint32_t lo, uint32_t span, uint32_t& hit) {
    constexpr uint32_t kMul2 = kBackMul * kBackMul, kAdd2 = kBackMul * kBackAdd + kBackAdd;
    constexpr uint32_t kMul4 = kMul2 * kMul2, kAdd4 = kMul2 * kAdd2 + kAdd2;
    uint32_t s[4];
    s[0] = cur;
    for (int k = 1; k < 4; ++k) s[k] = PrevSeed(s[k - 1]);
    int64_t o = from;
    for (; o + 4 <= end; o += 4) {
      for (int k = 0; k < 4; ++k) {
        if (DateShaped(s[k], lo, span)) {
          hit = s[k];
          cur = PrevSeed(s[k]);
          return o + k;
        }
      }
      for (uint32_t& x : s) x = x * kMul4 + kAdd4;
    }
    uint32_t c = s[0];
    for (; o < end; ++o) {
      const uint32_t x = c;
      c = PrevSeed(c);
      if (DateShaped(x, lo, span)) {
        cur = c;
        hit = x;
        return o;
      }
    }
    cur = c;
    return end;
  }

  struct Hit {
    int64_t offset;
    uint32_t seed;
  };
  const WildSearchRequest& r_;
  uint32_t cur_ = 0;
  int64_t scanned_ = 0;
  std::vector<Hit> hits_;
};

uint8_t ItemIndex(const char* name) {
  for (int i = 0; i < kItemCount; ++i)
    if (std::string_view(kItemNames[i]) == name) return static_cast<uint8_t>(i);
  return 0;
}

}  // namespace

std::array<uint8_t, 2> HeldItems(int version, int dex) {
  if (dex <= 0 || dex >= kSpeciesCount) return {0, 0};
  static const uint8_t electirizer = ItemIndex("エレキブースター");
  static const uint8_t magmarizer = ItemIndex("マグマブースター");
  // Diamond gives the Electabuzz line, Pearl the Magmar line its item as the
  // common one.
  if (version == 0 && (dex == 125 || dex == 239 || dex == 466)) return {electirizer, 0};
  if (version == 1 && (dex == 126 || dex == 240 || dex == 467)) return {magmarizer, 0};
  return {kSpecies[dex].itemCommon, kSpecies[dex].itemRare};
}

std::vector<uint16_t> DailySpecies(int version, int bank) {
  const int list = version == 2 ? 1 : 0;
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
  CheckRange(s.timeOfDay, 0, 2, "時間帯");
  CheckRange(s.gba, 0, 5, "GBAスロット");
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
    if (s.timeOfDay == 1) put(2, b.day[0]), put(3, b.day[1]);
    if (s.timeOfDay == 2) put(2, b.night[0]), put(3, b.night[1]);
    if (s.swarm) put(0, b.swarm[0]), put(1, b.swarm[1]);
    if (s.bank == kTrophyGardenBank) put(6, s.daily[0]), put(7, s.daily[1]);
    if (s.gba > 0) put(8, b.gba[s.gba - 1][0]), put(9, b.gba[s.gba - 1][1]);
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
  const std::vector<uint16_t> daily = DailySpecies(v, s.bank);
  for (uint16_t d : s.daily) {
    if (d != 0 && std::find(daily.begin(), daily.end(), d) == daily.end())
      throw ConvertError("'" + std::string(d < kSpeciesCount ? kSpecies[d].name : std::to_string(d).c_str()) +
                         "' はこの場所の日替わりのポケモンではありません");
  }
  return t;
}

std::vector<int> LocationBanks(int version, EncounterKind kind) {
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

int FindLocation(const std::string& text, int version, EncounterKind kind) {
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
  CheckRange(r.firstFrame, 0, 0xFFFFFFFFll, "開始フレーム");
  CheckRange(static_cast<int>(r.lead), 0, kLeadCount - 1, "先頭");
  CheckRange(r.syncNature, 0, 24, "シンクロの性格");
  CheckFilter(r.filter);
  const EncounterTable table = BuildTable(r.encounter);
  const Encounterer enc(table, r.encounter, r.lead, r.syncNature);
  WildOutcome out;
  out.total = r.frameCount;
  control.done = 0;
  uint32_t s = JumpAhead(r.currentSeed ? r.seed : PrevSeed(r.seed), static_cast<uint32_t>(r.firstFrame));
  const auto ring = std::make_unique<PidRing>(s);
  // Rows leave every kChunk frames, in batches small enough for the heap to
  // hand the same memory back each time.
  constexpr int64_t kChunk = 1 << 11;
  std::vector<WildRow> batch;
  batch.reserve(kChunk);
  WildRow row;
  for (int64_t i = 0; i < r.frameCount; ++i, s = NextSeed(s)) {
    enc.Make(s, row, ring.get(), i);
    row.frame = r.firstFrame + i;
    row.shiny = row.bite && IsShinyPID(row.pid, r.filter.tid, r.filter.sid);
    if (Passes(r.filter, row)) {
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

WildOutcome SearchWild(const WildSearchRequest& r, RunProgress& control, const WildRowsSink& onRows) {
  CheckRange(r.syncNature, -1, 24, "シンクロの性格");
  CheckFilter(r.filter);
  CheckRange(r.walkLimit, 0, 100000000, "さかのぼるフレーム数");
  CheckRange(static_cast<int64_t>(r.maxRows), 1, static_cast<int64_t>(kMaxWildRows), "見つける数");
  if (std::none_of(r.leads.begin(), r.leads.end(), [](bool b) { return b; }))
    throw ConvertError("先頭のポケモンを一つ以上選んでください");
  const EncounterTable table = BuildTable(r.encounter);
  // One ready encounter per chosen lead; Synchronize once per nature.
  struct ChosenLead {
    Lead lead;
    Encounterer enc;
    int before;  // draws before the nature draw (or the Synchronize check)
  };
  std::vector<ChosenLead> leads, charmLeads;
  for (int l = 0; l < kLeadCount; ++l) {
    if (!r.leads[static_cast<size_t>(l)]) continue;
    const Encounterer enc(table, r.encounter, static_cast<Lead>(l), 0);
    leads.push_back({static_cast<Lead>(l), enc, enc.DrawsBeforeNature()});
    if (CuteCharm(static_cast<Lead>(l))) charmLeads.push_back(leads.back());
  }
  const WildFilter& f = r.filter;
  WildOutcome out;
  out.total = 1;
  for (size_t k = 0; k < 6; ++k) out.total *= f.ivMax[k] - f.ivMin[k] + 1;
  control.done = 0;
  // Rows go out in batches, so that a search with many rows per IV
  // combination allocates once per batch, not once per combination.
  constexpr size_t kSearchBatch = 1024;
  std::vector<WildRow> batch;
  batch.reserve(kSearchBatch);
  auto flush = [&] {
    if (batch.empty()) return;
    onRows(std::move(batch));
    batch.clear();
    batch.reserve(kSearchBatch);
  };
  WildRow row;
  uint32_t x = 0;
  DateWalk dates(r);
  // Tries the encounter from n steps before x; keeps it when it reaches the
  // IV draws at x and passes the filters.
  auto tryAt = [&](const Encounterer& enc, int n, uint32_t e, uint32_t syncNature, const Encounterer::Known& known) {
    if (!enc.Make(e, row, syncNature, &known)) return;
    row.shiny = IsShinyPID(row.pid, f.tid, f.sid);
    if (!Passes(f, row)) return;
    if (out.rows == r.maxRows) {
      out.truncated = true;
      return;
    }
    if (!dates.Find(n, row.dateSeed, row.frame)) {
      row.frame = -1;
      row.dateSeed = 0;
    }
    batch.push_back(row);
    ++out.rows;
  };
  uint32_t seeds[100];
  int64_t done = 0;
  int v[6];
  for (size_t k = 0; k < 6; ++k) v[k] = f.ivMin[k];
  for (;;) {
    const uint32_t composite = cIVs::Pack(v);
    const cIVs ivs(composite);
    if ((f.hpType < 0 || ivs.HiddenPowerType() == f.hpType) && ivs.HiddenPowerPower() >= f.hpMinPower) {
      const int n = SeedsFromIVs(composite, seeds);
      for (int i = 0; i < n && !out.truncated; ++i) {
        x = seeds[i];
        dates.Reset(x);
        const uint32_t pid = PIDFromSeeds(PrevSeed(x), x);
        const uint32_t nature = pid % 25;
        // Charmed: the nature draw just before the IVs, no PID draws.
        for (const ChosenLead& c : charmLeads) tryAt(c.enc, c.before + 2, Retreat(x, c.before + 2), 0, {x, 0, x, true});
        // What the PID alone decides.
        if (f.shinyOnly && !IsShinyPID(pid, f.tid, f.sid)) continue;
        if (f.nature >= 0 && nature != static_cast<uint32_t>(f.nature)) continue;
        if (f.ability >= 0 && (pid & 1) != static_cast<uint32_t>(f.ability)) continue;
        // The nature draw (or a successful Synchronize check) at every even
        // distance before the PID, back to where an earlier pair would itself
        // have ended the re-rolls.
        uint32_t t = PrevSeed(PrevSeed(x));
        for (int back = 2; back < 200000; back += 2) {
          const uint32_t d = DrawOf(t);
          const Encounterer::Known known{t, pid, x, false};
          for (const ChosenLead& c : leads) {
            const Encounterer& enc = c.enc;
            const int before = c.before;
            if (c.lead == Lead::Synchronize) {
              if (d / kDiv2 == 0 && (r.syncNature < 0 || static_cast<uint32_t>(r.syncNature) == nature))
                tryAt(enc, back + before + 1, Retreat(t, before + 1), nature, known);
              if (d / kDiv25 == nature) {
                const uint32_t syncNature = r.syncNature < 0 ? nature : static_cast<uint32_t>(r.syncNature);
                tryAt(enc, back + before + 2, Retreat(t, before + 2), syncNature, known);
              }
            } else if (d / kDiv25 == nature) {
              tryAt(enc, back + before + 1, Retreat(t, before + 1), 0, known);
              if (CuteCharm(c.lead)) tryAt(enc, back + before + 2, Retreat(t, before + 2), 0, known);
            }
          }
          if (PIDFromSeeds(PrevSeed(t), t) % 25 == nature) break;
          t = PrevSeed(PrevSeed(t));
        }
      }
    }
    control.done.store(++done, std::memory_order_relaxed);
    // Full batches at once, others every few thousand combinations.
    if (batch.size() >= kSearchBatch || done % 4096 == 0) flush();
    if (out.truncated) {
      flush();
      return out;
    }
    if (control.stop.load(std::memory_order_relaxed)) {
      flush();
      out.stopped = true;
      return out;
    }
    int k = 5;
    while (k >= 0 && v[k] == f.ivMax[static_cast<size_t>(k)]) {
      v[k] = f.ivMin[static_cast<size_t>(k)];
      --k;
    }
    if (k < 0) {
      flush();
      return out;
    }
    ++v[k];
  }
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
    c.push_back({"ペラップ", [](const WildRow& r) { return std::string(kChatotBandNames[r.band]); },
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
        {"先頭", LeadText},
    };
    for (auto& col : CreatureColumns(false)) c.push_back(col);
    return c;
  }();
  return cols;
}
