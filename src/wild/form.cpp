#include "wild/form.h"

#include <sstream>
#include <vector>

#include "core/values.h"
#include "platform/convert.h"
#include "platform/fieldread.h"

namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream ss(text);
  for (std::string p; std::getline(ss, p, ',');) {
    const size_t b = p.find_first_not_of(' ');
    const size_t e = p.find_last_not_of(' ');
    parts.push_back(b == std::string::npos ? std::string() : p.substr(b, e - b + 1));
  }
  return parts;
}

int ReadNumber(const std::string& text, int64_t lo, int64_t hi, const char* what) {
  const int64_t v = ReadInteger(text, what);
  if (v < lo || v > hi)
    throw ConvertError("'" + text + "' は" + what + "の範囲 (" + std::to_string(lo) + "～" + std::to_string(hi) +
                       ") ではありません");
  return static_cast<int>(v);
}

// Whether the table of these settings has the species in a slot the filter
// keeps.
bool Offers(const EncounterSettings& s, const WildFilter& w) {
  EncounterTable t;
  try {
    t = BuildTable(s);
  } catch (const ConvertError&) {
    return false;
  }
  for (int i = 0; i < t.count; ++i)
    if (w.slotOn[static_cast<size_t>(i)] && t.entries[static_cast<size_t>(i)].dex == w.dex) return true;
  return false;
}

// The settings of the same location, each changed alone, that give the species.
std::vector<std::string> SettingsGiving(const EncounterSettings& s, const WildFilter& w) {
  std::vector<std::string> found;
  const auto tryWith = [&](EncounterSettings v, const std::string& what) {
    if (Offers(v, w)) found.push_back(what);
  };
  for (int t = 0; t < kTimeCount; ++t) {
    EncounterSettings v = s;
    v.timeOfDay = static_cast<TimeOfDay>(t);
    if (v.timeOfDay != s.timeOfDay) tryWith(v, std::string("時間帯 ") + kTimeNames[static_cast<size_t>(t)]);
  }
  EncounterSettings swarm = s;
  swarm.swarm = !s.swarm;
  tryWith(swarm, swarm.swarm ? "大量発生あり" : "大量発生なし");
  EncounterSettings radar = s;
  radar.radar = !s.radar;
  tryWith(radar, radar.radar ? "ポケトレあり" : "ポケトレなし");
  for (int g = 0; g < kGbaCount; ++g) {
    EncounterSettings v = s;
    v.gba = static_cast<GbaCart>(g);
    if (v.gba != s.gba) tryWith(v, std::string("GBAスロット ") + kGbaNames[static_cast<size_t>(g)]);
  }
  for (int k = 0; k < kKindCount; ++k) {
    EncounterSettings v = s;
    v.kind = static_cast<EncounterKind>(k);
    if (v.kind != s.kind) tryWith(v, kKindNames[static_cast<size_t>(k)]);
  }
  for (const uint16_t d : DailySpecies(s.version, s.bank))
    if (d == w.dex) found.push_back(std::string("日替わり ") + kSpecies[d].name);
  return found;
}

}  // namespace

void CheckSpeciesOffered(const EncounterSettings& s, const WildFilter& w) {
  if (w.dex == 0 || Offers(s, w)) return;
  const std::vector<std::string> giving = SettingsGiving(s, w);
  std::string list;
  for (const std::string& g : giving) list += (list.empty() ? "" : ", ") + g;
  throw ConvertError(
      "'" + std::string(kSpecies[w.dex].name) + "' はこの場所・この設定では出現しません (" +
      (giving.empty() ? std::string("この場所ではほかの設定でも出現しません") : "出現する設定: " + list) + ")");
}

void CheckLowDigits(const std::string& lowMin, const std::string& lowMax, int64_t min, int64_t max) {
  CheckWindow(min, max, LowDigitsBounds(), lowMin, lowMax);
}

WildVersion ReadVersion(const std::string& text) {
  return static_cast<WildVersion>(Choice<kVersionCount>(text, kVersionNames, kVersionCodes, "バージョン (D, P, Pt)"));
}

EncounterKind ReadKind(const std::string& text) {
  static constexpr std::array<const char*, kKindCount> words = {"grass", "surf", "old", "good", "super"};
  return static_cast<EncounterKind>(Choice<kKindCount>(text, kKindNames, words, "出現方法"));
}

Lead ReadLead(const std::string& text) {
  static constexpr std::array<const char*, kLeadCount> words = {"none",   "sync",   "charm-m",  "charm-f",
                                                                "magnet", "static", "pressure", "compound"};
  return static_cast<Lead>(Choice<kLeadCount>(text, kWildLeadNames, words, "先頭のポケモンの特性"));
}

int ReadNature(const std::string& text, bool allowAny) {
  if (allowAny && (text.empty() || text == kAnyChoice)) return -1;
  for (int n = 0; n < 25; ++n)
    if (text == kNatureNames[static_cast<size_t>(n)]) return n;
  throw ConvertError("'" + text + "' は性格ではありません");
}

uint16_t ReadSpecies(const std::string& text) {
  if (text.empty() || text == kAnyChoice) return 0;
  for (int d = 1; d < kSpeciesCount; ++d)
    if (text == kSpecies[d].name) return static_cast<uint16_t>(d);
  throw ConvertError("'" + text + "' はポケモンの名前ではありません");
}

void CheckLocation(int bank, const std::string& text) {
  if (bank < 0) throw ConvertError("'" + text + "' は場所の名前でも番号でもありません");
}

EncounterSettings ReadEncounter(const WildEncounterForm& f) {
  EncounterSettings s;
  s.version = ReadVersion(f.version);
  s.kind = ReadKind(f.kind);
  s.bank = FindLocation(f.location, s.version, s.kind);
  CheckLocation(s.bank, f.location);
  static constexpr std::array<const char*, kTimeCount> times = {"morning", "day", "night"};
  s.timeOfDay = static_cast<TimeOfDay>(Choice<kTimeCount>(f.time, kTimeNames, times, "時間帯 (朝, 昼, 夜)"));
  s.swarm = f.swarm;
  s.radar = f.radar;
  static constexpr std::array<const char*, kGbaCount> gba = {"none",    "ruby",    "sapphire",
                                                             "emerald", "firered", "leafgreen"};
  s.gba = static_cast<GbaCart>(Choice<kGbaCount>(f.gba, kGbaNames, gba, "GBAスロットのソフト"));
  const std::vector<std::string> daily = f.daily.empty() ? std::vector<std::string>{} : Split(f.daily);
  if (daily.size() > 2) throw ConvertError("'" + f.daily + "' : 日替わりのポケモンは2匹までです");
  for (size_t i = 0; i < daily.size(); ++i) s.daily[i] = ReadSpecies(daily[i]);
  s.feebasTile = f.feebasTile;
  return s;
}

std::array<bool, 12> ReadSlots(const std::string& text) {
  std::array<bool, 12> on{};
  on.fill(text.empty());
  if (text.empty() || text == "none") return on;
  for (const std::string& p : Split(text)) on[static_cast<size_t>(ReadNumber(p, 0, 11, "スロット"))] = true;
  return on;
}

BiteChoice ReadBite(const std::string& text) {
  if (text.empty() || text == "both") return BiteChoice::Any;
  if (text == "yes") return BiteChoice::BitesOnly;
  if (text == "no") return BiteChoice::NoBitesOnly;
  throw ConvertError("'" + text + "' は釣りの判定 (yes, no, both) ではありません");
}

std::array<bool, kLeadCount> ReadLeads(const std::string& text) {
  std::array<bool, kLeadCount> on{};
  on.fill(text == "all");
  if (text == "all") return on;
  for (const std::string& p : Split(text)) on[static_cast<size_t>(ReadLead(p))] = true;
  return on;
}

WildFilter ReadFilter(const WildFilterForm& f) {
  WildFilter w;
  w.slotOn = f.slotOn;
  w.dex = ReadSpecies(f.species);
  w.nature = ReadNature(f.nature, true);
  if (f.ability.empty() || f.ability == kAnyChoice)
    w.ability = -1;
  else if (f.ability == "1" || f.ability == kAbility1)
    w.ability = 0;
  else if (f.ability == "2" || f.ability == kAbility2)
    w.ability = 1;
  else
    throw ConvertError("'" + f.ability + "' は特性 (1, 2) ではありません");
  if (f.gender.empty() || f.gender == kAnyChoice)
    w.gender = -1;
  else if (f.gender == "♂" || f.gender == "m")
    w.gender = 0;
  else if (f.gender == "♀" || f.gender == "f")
    w.gender = 1;
  else if (f.gender == "-")
    w.gender = 2;
  else
    throw ConvertError("'" + f.gender + "' は性別 (♂, ♀, -) ではありません");
  for (size_t d = 0; d < 6; ++d) {
    const size_t k = static_cast<size_t>(kDisplayToStorage[d]);
    w.ivMin[k] = ReadNumber(f.ivMin[d], 0, 31, "個体値");
    w.ivMax[k] = ReadNumber(f.ivMax[d], 0, 31, "個体値");
    if (w.ivMin[k] > w.ivMax[k])
      throw ConvertError("'" + f.ivMin[d] + "～" + f.ivMax[d] + "' は個体値の範囲になっていません");
  }
  w.hpType = -1;
  if (!f.hpType.empty() && f.hpType != kAnyChoice) {
    for (int t = 0; t < 16; ++t)
      if (f.hpType == kHiddenPowerTypeNames[static_cast<size_t>(t)]) w.hpType = t;
    if (w.hpType < 0) throw ConvertError("'" + f.hpType + "' はめざめるパワーのタイプではありません");
  }
  w.hpMinPower = ReadNumber(f.hpPower, 0, 70, "めざパの威力");
  w.shinyOnly = f.shinyOnly;
  w.tid = static_cast<uint32_t>(ReadNumber(f.tid, 0, 65535, "ID"));
  w.sid = static_cast<uint32_t>(ReadNumber(f.sid, 0, 65535, "裏ID"));
  w.bite = f.bite;
  return w;
}

WildListRequest ReadWildList(const WildListForm& f) {
  WildListRequest r;
  r.encounter = f.encounter;
  BuildTable(r.encounter);  // a location without such a table, or a daily species it lacks, fails here
  r.lead = f.lead;
  // Read even when unused: a nature that is none is never taken silently.
  const int syncNature = ReadNature(f.syncNature, r.lead != Lead::Synchronize);
  r.syncNature = r.lead == Lead::Synchronize ? syncNature : 0;
  r.seed = ReadLow32(f.seed, "シード");
  r.currentSeed = f.currentSeed;
  r.firstFrame = ReadInteger(f.firstFrame, "開始フレーム");
  if (r.firstFrame < 0 || r.firstFrame > 0xFFFFFFFFll)
    throw ConvertError("'" + f.firstFrame + "' は開始フレームの範囲 (0～4294967295) ではありません");
  r.frameCount = ReadInteger(f.frameCount, "フレーム数");
  if (r.frameCount < 0 || r.frameCount > kMaxWildFrames)
    throw ConvertError("'" + f.frameCount + "' はフレーム数の範囲 (0～" + std::to_string(kMaxWildFrames) +
                       ") ではありません");
  r.filter = ReadFilter(f.filter);
  CheckSpeciesOffered(r.encounter, r.filter);
  return r;
}

WildSearchRequest ReadWildSearch(const WildSearchForm& f) {
  WildSearchRequest r;
  r.encounter = f.encounter;
  BuildTable(r.encounter);
  r.leads = f.leads;
  r.syncNature = ReadNature(f.syncNature, true);
  r.filter = ReadFilter(f.filter);
  const int64_t lowMin = ReadInteger(f.lowMin, "下4桁の範囲"), lowMax = ReadInteger(f.lowMax, "下4桁の範囲");
  CheckLowDigits(f.lowMin, f.lowMax, lowMin, lowMax);
  r.dateMin = static_cast<uint32_t>(lowMin);
  r.dateMax = static_cast<uint32_t>(lowMax);
  CheckSpeciesOffered(r.encounter, r.filter);
  r.evenOnly = f.evenOnly;
  r.dateSeeds = ReadNumber(f.dateSeeds, 1, 100, "探す初期シードの数");
  r.maxRows = static_cast<size_t>(ReadNumber(f.maxRows, 1, static_cast<int64_t>(kMaxWildRows), "見つける数"));
  return r;
}
