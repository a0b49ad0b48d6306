/*
 * Turns the text forms of the honey-tree and radar tools into the requests their engines take. A
 * reader copies the choices already held as values and sends typed text through range-checked
 * readers, so a bad entry throws before a request is returned. IDs, seeds, frames, windows and
 * filters are read by shared helpers, which keeps their limits equal between the tools.
 * ReadPatchCreatures depends on order: the chain flag and the land slots must be set before
 * SetRadarLead looks at them, and the lead before the Synchronize nature is read.
 */
#include "honey/form.h"

#include "core/values.h"
#include "platform/convert.h"
#include "platform/fieldread.h"
#include "wild/form.h"
#include "wild/wilddata.h"

namespace {

uint32_t ReadId(const std::string& text, const char* what) {
  return static_cast<uint32_t>(ReadNumberIn(text, 0, 65535, what));
}

int64_t ReadFirstFrame(const std::string& text) { return ReadNumberIn(text, 0, 0xFFFFFFFFll, "開始フレーム"); }

uint32_t ReadSeed(const std::string& text) {
  return static_cast<uint32_t>(ReadNumberIn(text, 0, 0xFFFFFFFFll, "シード"));
}

DateSeedShape ReadWindow(const DateWindowForm& f) {
  DateSeedShape w;
  const int64_t lo = ReadInteger(f.lowMin, "下4桁の範囲"), hi = ReadInteger(f.lowMax, "下4桁の範囲");
  // The check comes before the casts, because a negative number would become a huge one as
  // uint32_t.
  CheckLowDigits(f.lowMin, f.lowMax, lo, hi);
  w.lowMin = static_cast<uint32_t>(lo);
  w.lowMax = static_cast<uint32_t>(hi);
  w.evenOnly = f.evenOnly;
  return w;
}

}  // namespace

// An exact name in either language is tried first, and after that a number counting from 0 in
// kHoneyTrees order.
int ReadHoneyTree(const std::string& text) {
  for (int i = 0; i < kHoneyTreeCount; ++i)
    if (text == kHoneyTrees[i].nameJa || text == kHoneyTrees[i].nameEn) return i;
  int64_t v;
  if (TryStrToInt64(text, v) && v >= 0 && v < kHoneyTreeCount) return static_cast<int>(v);
  throw ConvertError("'" + text + "' は甘い香りの木ではありません (0～20 か場所の名前)");
}

// Character r becomes bit r, so the leftmost character is ring 0: "1101" gives 1 + 2 + 8 = 11.
// "0000" is accepted and gives an empty mask.
uint8_t ReadGrassRings(const std::string& text) {
  if (text.size() != 4 || text.find_first_not_of("01") != std::string::npos)
    throw ConvertError("'" + text + "' : 輪0～3の草むらを 0 と 1 の4文字で指定してください (例 1111)");
  uint8_t mask = 0;
  for (size_t r = 0; r < 4; ++r)
    if (text[r] == '1') mask = static_cast<uint8_t>(mask | (1u << r));
  return mask;
}

// Order and repeats are kept, so "3,1,3" gives three entries. One bad piece rejects the whole
// list, and the message quotes both the list and the piece.
std::vector<int> ReadChains(const std::string& text) {
  std::vector<int> chains;
  for (const std::string& c : SplitTrimmed(text, ',')) {
    int64_t v;
    if (!TryStrToInt64(c, v) || v < 1 || v > kMaxRadarChain)
      throw ConvertError("'" + text + "' は連鎖数 (1～999) のカンマ区切りではありません ('" + c + "')");
    chains.push_back(static_cast<int>(v));
  }
  return chains;
}

RadarSpecies RadarSpeciesOf(WildVersion version, uint16_t dex, uint8_t level) {
  const auto items = HeldItems(version, dex);
  return {dex, level, {kItemNames[items[0]], kItemNames[items[1]]}};
}

void FirstPatchSlots(const EncounterSettings& where, PatchCreatureSettings& s) {
  // The first 12 entries of the table are taken as the land slots, with an entry's minimum level
  // as the level.
  const EncounterTable t = BuildTable(where);
  for (size_t k = 0; k < 12; ++k)
    s.landSlots[k] = RadarSpeciesOf(where.version, t.entries[k].dex, t.entries[k].minLevel);
}

void SetRadarLead(int radarLead, PatchCreatureSettings& s) {
  CheckRange(radarLead, 0, kRadarLeadCount - 1, "先頭");
  // Cleared first, so settings that had a type lead before don't keep its slots.
  s.typeLead = false;
  s.typedCount = 0;
  if (radarLead < kCreatureLeadCount) {
    s.lead = static_cast<CreatureLead>(radarLead);
    return;
  }
  s.lead = CreatureLead::None;
  // A kept chain's species is already fixed, so there is no slot to force and the lead stays None.
  if (s.chainKept) return;
  const int type = radarLead == kRadarLeadMagnetPull ? kTypeSteel : kTypeElectric;
  s.typeLead = true;
  // Matching slot numbers are packed at the front of typedSlots: with matches at 2, 5 and 7 it
  // starts 2, 5, 7 and typedCount is 3. With no match typeLead stays true and the count is 0.
  // landSlots must be filled by now.
  for (size_t k = 0; k < 12; ++k) {
    const SpeciesInfo& sp = kSpecies[s.landSlots[k].dex];
    if (sp.type1 == type || sp.type2 == type)
      s.typedSlots[static_cast<size_t>(s.typedCount++)] = static_cast<uint8_t>(k);
  }
}

HoneyFilter ReadHoneyFilter(const HoneyFilterForm& f) {
  HoneyFilter h;
  h.nature = ReadNature(f.nature, true);
  for (size_t d = 0; d < 6; ++d) {
    // The form is in display order and the filter in storage order. One converted index for both
    // limits keeps the comparison below on a single stat; equal limits such as 31 and 31 pass.
    const size_t k = static_cast<size_t>(kDisplayToStorage[d]);
    h.ivMin[k] = static_cast<int>(ReadNumberIn(f.ivMin[d], 0, 31, "個体値"));
    h.ivMax[k] = static_cast<int>(ReadNumberIn(f.ivMax[d], 0, 31, "個体値"));
    if (h.ivMin[k] > h.ivMax[k])
      throw ConvertError("'" + f.ivMin[d] + "～" + f.ivMax[d] + "' は個体値の範囲になっていません");
  }
  h.shinyOnly = f.shinyOnly;
  h.levelMin = static_cast<int>(ReadNumberIn(f.levelMin, 5, 15, "レベル"));
  return h;
}

SlatherRequest ReadSlather(const SlatherForm& f) {
  SlatherRequest r;
  r.version = f.version;
  r.tree = f.tree;
  r.tid = ReadId(f.tid, "ID");
  r.sid = ReadId(f.sid, "裏ID");
  r.stored.lastSlathered = f.sameTree >= 0;
  r.stored.group = f.sameTree >= 0 ? static_cast<TreeGroup>(f.sameTree) : TreeGroup::None;
  r.seed = ReadSeed(f.seed);
  r.firstFrame = ReadFirstFrame(f.firstFrame);
  r.frameCount = ReadNumberIn(f.frameCount, 0, kMaxHoneyFrames, "フレーム数");
  r.groups = f.groups;
  r.walkBack = f.walkBack;
  r.window = ReadWindow(f.window);
  return r;
}

HoneyBattleRequest ReadHoneyBattle(const HoneyBattleForm& f) {
  HoneyBattleRequest r;
  r.version = f.version;
  r.group = f.group;
  r.slot = f.slot;
  r.lead = f.lead;
  // Read even when unused: a nature that is none is never taken silently.
  const int sync = ReadNature(f.syncNature, f.lead != CreatureLead::Synchronize);
  // Without Synchronize the nature is set to 0, so a leftover choice in the form doesn't reach the
  // request.
  r.syncNature = f.lead == CreatureLead::Synchronize ? sync : 0;
  r.tid = ReadId(f.tid, "ID");
  r.sid = ReadId(f.sid, "裏ID");
  r.seed = ReadSeed(f.seed);
  r.firstFrame = ReadFirstFrame(f.firstFrame);
  r.frameCount = ReadNumberIn(f.frameCount, 0, kMaxHoneyFrames, "フレーム数");
  r.filter = ReadHoneyFilter(f.filter);
  return r;
}

HoneySearchRequest ReadHoneySearch(const HoneySearchForm& f) {
  HoneySearchRequest r;
  r.version = f.version;
  r.group = f.group;
  r.slot = f.slot;
  r.leads = f.leads;
  // Unlike in ReadHoneyBattle, a missing nature is accepted here even with Synchronize among the
  // leads.
  r.syncNature = ReadNature(f.syncNature, true);
  r.tid = ReadId(f.tid, "ID");
  r.sid = ReadId(f.sid, "裏ID");
  r.filter = ReadHoneyFilter(f.filter);
  r.window = ReadWindow(f.window);
  r.maxRows = static_cast<size_t>(ReadNumberIn(f.maxRows, 1, static_cast<int64_t>(kMaxHoneyRows), "見つける数"));
  return r;
}

RadarListRequest ReadRadarPatches(const RadarPatchesForm& f) {
  RadarListRequest r;
  r.seed = ReadSeed(f.seed);
  r.firstFrame = ReadFirstFrame(f.firstFrame);
  r.frameCount = ReadNumberIn(f.frameCount, 0, kMaxRadarFrames, "フレーム数");
  r.chain = static_cast<int>(ReadNumberIn(f.chain, 0, kMaxRadarChain, "連鎖数"));
  r.start = f.start;
  r.activeRings = f.rings;
  r.shinyOnly = f.shinyOnly;
  return r;
}

PatchCreatureListRequest ReadPatchCreatures(const PatchCreatureForm& f) {
  PatchCreatureListRequest r;
  r.seed = ReadSeed(f.seed);
  r.firstFrame = ReadFirstFrame(f.firstFrame);
  r.frameCount = ReadNumberIn(f.frameCount, 0, kMaxRadarFrames, "フレーム数");
  PatchCreatureSettings& s = r.settings;
  s.chainKept = f.chainKept;
  s.shiny = f.shiny;
  if (s.shiny && !s.chainKept) throw ConvertError("色違いの揺れは連鎖中の草むらだけです");
  if (s.chainKept) {
    const uint16_t dex = ReadSpecies(f.species);
    // A dex of 0 is refused here, before RadarSpeciesOf looks up held items with it.
    if (dex == 0) throw ConvertError("連鎖中のポケモンを指定してください");
    s.chain = RadarSpeciesOf(f.version, dex, static_cast<uint8_t>(ReadNumberIn(f.level, 1, 100, "レベル")));
  } else {
    EncounterSettings where;
    where.version = f.version;
    where.kind = EncounterKind::Grass;
    where.bank = FindLocation(f.location, f.version, EncounterKind::Grass);
    CheckLocation(where.bank, f.location);
    where.timeOfDay = f.time;
    where.radar = f.hardShake;
    FirstPatchSlots(where, s);
  }
  SetRadarLead(f.lead, s);
  // SetRadarLead has translated the index by now. Magnet Pull and Static have left None in s.lead,
  // so their Synchronize nature becomes 0.
  const bool sync = s.lead == CreatureLead::Synchronize;
  const int nature = ReadNature(f.syncNature, !sync);
  s.syncNature = static_cast<uint32_t>(sync ? nature : 0);
  s.tid = ReadId(f.tid, "ID");
  s.sid = ReadId(f.sid, "裏ID");
  return r;
}

RadarPlanRequest ReadRadarPlan(const RadarPlanForm& f) {
  RadarPlanRequest r;
  r.seed = ReadSeed(f.seed);
  r.firstFrame = ReadFirstFrame(f.firstFrame);
  r.frameCount = ReadNumberIn(f.frameCount, 0, kMaxRadarFrames, "フレーム数");
  r.chains = ReadChains(f.chains);
  r.start = f.start;
  r.activeRings = f.rings;
  r.walkBack = f.walkBack;
  r.window = ReadWindow(f.window);
  r.maxRows = static_cast<size_t>(ReadNumberIn(f.maxRows, 1, static_cast<int64_t>(kMaxRadarRows), "見つける数"));
  return r;
}
