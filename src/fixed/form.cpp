/*
 * Turns the text of the list and search forms into requests for the engine, where the first
 * unreadable field ends the read with an exception. The version is read before the template, which
 * is looked up within it, and the template before the leads, because the choice "all" depends on
 * what the template offers. Both forms share one filter reader.
 */
#include "fixed/form.h"

#include <vector>

#include "core/filterwords.h"
#include "core/values.h"
#include "platform/fieldread.h"

namespace {

// The cast keeps the value only while lo and hi fit an int; full 32-bit fields go through ReadSeed
// instead.
int ReadNumber(const std::string& text, int64_t lo, int64_t hi, const char* what) {
  return static_cast<int>(ReadNumberIn(text, lo, hi, what));
}

// Bit n stands for nature n, so natures 0 and 3 give 9 and a repeated name changes nothing. All 25
// bits set is the value PidPasses compares against to skip the nature test.
uint32_t ReadNatureSet(const std::string& text) {
  if (IsAnyChoice(text)) return (1u << 25) - 1;
  uint32_t set = 0;
  for (const std::string& part : SplitTrimmed(text, ',')) set |= 1u << NatureOfName(part);
  return set;
}

int ReadTemplate(int version, const std::string& text) {
  if (text.empty()) throw ConvertError("固定シンボルを選んでください");
  return FindStaticTemplate(version, text);
}

}  // namespace

int ReadFixedVersion(const std::string& text) {
  return Choice<kFixedVersionCount>(text, kFixedVersionNames, kFixedVersionCodes, "バージョン (D, P, Pt)");
}

StaticLead ReadStaticLead(const std::string& text) {
  return static_cast<StaticLead>(
      Choice<kStaticLeadCount>(text, kStaticLeadNames, kStaticLeadWords, "先頭のポケモンの特性"));
}

uint32_t ReadSeed(const std::string& text, const char* what) {
  const int64_t v = ReadInteger(text, what);
  // Tested while still 64 bits wide: 0x100000000 would otherwise wrap to seed 0.
  if (v < 0 || v > 0xFFFFFFFFll)
    throw ConvertError("'" + text + "' は" + what + "の範囲 (0～0xFFFFFFFF) ではありません");
  return static_cast<uint32_t>(v);
}

StaticFilter ReadStaticFilter(const StaticFilterForm& f) {
  StaticFilter r;
  r.natures = ReadNatureSet(f.natures);
  r.ability = AbilityChoice(f.ability);
  r.gender = GenderChoice(f.gender);
  for (size_t d = 0; d < 6; ++d) {
    const size_t k = static_cast<size_t>(kDisplayToStorage[d]);
    // A typed set replaces the range, and the minimum and maximum are then not even read.
    if (!f.ivSets[d].empty() && f.ivSets[d] != "*") {
      r.ivAllowed[k] = IvSetOfText(f.ivSets[d]);
      continue;
    }
    const int lo = ReadNumber(f.ivMin[d], 0, 31, "個体値");
    // The minimum serves as the lower bound for the maximum, so a minimum of 20 with a maximum of
    // 10 is refused.
    r.ivAllowed[k] = IvRangeMask(lo, ReadNumber(f.ivMax[d], lo, 31, "個体値"));
  }
  r.hpType = HiddenPowerTypeChoice(f.hpType);
  r.hpMinPower = ReadNumber(f.hpPower, 0, 70, "めざパの威力");
  r.shinyOnly = f.shinyOnly;
  // Needed even without shinyOnly, because the shiny mark of each row is computed from these two
  // IDs.
  r.tid = static_cast<uint32_t>(ReadNumber(f.tid, 0, 65535, "ID"));
  r.sid = static_cast<uint32_t>(ReadNumber(f.sid, 0, 65535, "裏ID"));
  return r;
}

StaticListRequest ReadStaticList(const StaticListForm& f) {
  StaticListRequest r;
  const int version = ReadFixedVersion(f.version);
  r.tpl = ReadTemplate(version, f.templ);
  r.lead = ReadStaticLead(f.lead);
  r.syncNature = NatureOfName(f.syncNature);
  r.seed = ReadSeed(f.seed, "シード");
  // When false, ListStatic starts one step before the seed, which makes the seed itself the state
  // of frame 1 instead of frame 0.
  r.currentSeed = f.currentSeed;
  r.firstFrame = ReadSeed(f.firstFrame, "開始フレーム");
  r.frameCount = ReadNumber(f.frameCount, 0, kMaxStaticFrames, "フレーム数");
  r.extraRoutePicks = ReadNumber(f.routePicks, 0, kMaxExtraRoutePicks, "追加のルート抽選");
  r.filter = ReadStaticFilter(f.filter);
  return r;
}

DateSeedShape ReadDateSeedShape(const std::string& lowMin, const std::string& lowMax, bool evenOnly,
                                const std::string& walkLimit) {
  DateSeedShape d;
  d.lowMin = static_cast<uint32_t>(ReadNumber(lowMin, 0, 0xFFFF, "初期シードの下位"));
  d.lowMax = static_cast<uint32_t>(ReadNumber(lowMax, 0, 0xFFFF, "初期シードの下位"));
  CheckWindow(d.lowMin, d.lowMax, LowDigitsBounds(), lowMin, lowMax);
  d.evenOnly = evenOnly;
  d.limit = ReadNumber(walkLimit, 0, 100000000, "さかのぼるフレーム数");
  return d;
}

std::string IvSetEditText(uint32_t mask) {
  // No IV left: a text the reader refuses, never the empty text that allows every IV.
  if (mask == 0) return "なし";
  std::string text;
  for (int lo = 0; lo < 32;) {
    if (!(mask >> lo & 1)) {
      ++lo;
      continue;
    }
    // The test hi < 31 keeps the shift below 32. Mask 0x8000000F gives the runs 0 to 3 and 31,
    // written 0-3/31.
    int hi = lo;
    while (hi < 31 && (mask >> (hi + 1) & 1)) ++hi;
    if (!text.empty()) text += '/';
    text += std::to_string(lo);
    if (hi > lo) text += "-" + std::to_string(hi);
    lo = hi + 1;
  }
  return text;
}

StaticSearchRequest ReadStaticSearch(const StaticSearchForm& f) {
  StaticSearchRequest r;
  const int version = ReadFixedVersion(f.version);
  r.tpl = ReadTemplate(version, f.templ);
  r.leads.fill(false);
  // Here "all" picks just the offered leads, since CheckStaticSearch throws on a chosen lead the
  // template does not offer. A lead typed by name is set without that test and meets it later.
  if (f.leads == "all") {
    for (int l = 0; l < kStaticLeadCount; ++l)
      r.leads[static_cast<size_t>(l)] = LeadOffered(kStaticTemplates[r.tpl], static_cast<StaticLead>(l));
  } else {
    for (const std::string& part : SplitTrimmed(f.leads, ','))
      r.leads[static_cast<size_t>(ReadStaticLead(part))] = true;
  }
  r.syncNature = IsAnyChoice(f.syncNature) ? -1 : NatureOfName(f.syncNature);
  r.filter = ReadStaticFilter(f.filter);
  r.dates = ReadDateSeedShape(f.lowMin, f.lowMax, f.evenOnly, f.walkLimit);
  r.dateSeeds = ReadNumber(f.dateSeeds, 1, 100, "初期シードの数");
  r.extraRoutePicks = ReadNumber(f.routePicks, 0, kMaxExtraRoutePicks, "追加のルート抽選");
  r.maxRows = static_cast<size_t>(ReadNumber(f.maxRows, 1, static_cast<int64_t>(kMaxStaticRows), "見つける数"));
  return r;
}
