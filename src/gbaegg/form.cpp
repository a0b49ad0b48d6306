/*
 * Turns the text fields of the egg and trainer ID forms into typed requests, stopping at the first
 * bad field with a ConvertError that carries a Japanese label for it. The four public readers at
 * the end each build one request from the small helpers above them. Values that depend on each
 * other are read in order, because an accepted minimum becomes the lower bound of its maximum. The
 * game family decides which fields are read at all, most visibly for Emerald, whose initial seed
 * is fixed at 0.
 */
#include "gbaegg/form.h"

#include <algorithm>

#include "core/filterwords.h"
#include "core/gbaclock.h"
#include "core/species.h"
#include "core/values.h"
#include "platform/fieldread.h"

namespace {

// The bounds must fit in int, because the value is narrowed after the range check.
int Number(const std::string& text, int64_t lo, int64_t hi, const char* what) {
  return static_cast<int>(ReadNumberIn(Trimmed(text), lo, hi, what));
}

// Both marks are required, so a plain negative number such as "-5" still goes to the number
// reader.
bool IsClockText(const std::string& t) { return t.find('-') != std::string::npos && t.find(':') != std::string::npos; }

EggSetup ReadSetup(const GbaEggSetupForm& f) {
  EggSetup s;
  s.family = f.family;
  s.compat = Number(f.compat, 0, 100, "相性");
  // The range check alone would let 35 through; just these three values are accepted.
  if (s.compat != 20 && s.compat != 50 && s.compat != 70)
    throw ConvertError("'" + f.compat + "' : 相性は 20, 50, 70 のどれかです");
  const std::string name = Trimmed(f.species);
  int64_t dex = DexOfName(name);
  // The species may be typed as a name or as a dex number. Text that is neither ends up as 0,
  // which the range check below rejects.
  if (dex == 0 && !TryStrToInt64(name, dex)) dex = 0;
  if (dex < 1 || dex > 386) throw ConvertError("'" + f.species + "' はGBAのポケモンではありません");
  s.dex = static_cast<uint16_t>(dex);
  // The nature text is read just when it matters, so leftover text there can't fail a form with
  // the everstone off or for another family.
  if (f.everstone && f.family == GbaFamily::Emerald) s.everstoneNature = NatureOfName(Trimmed(f.everstoneNature));
  // The form holds IVs in display order and the setup in storage order, so each index d is mapped
  // before storing.
  for (size_t p = 0; p < 2; ++p)
    for (size_t d = 0; d < 6; ++d)
      s.parents[p][static_cast<size_t>(kDisplayToStorage[d])] =
          static_cast<uint8_t>(Number(f.parents[p][d], 0, 31, p == 0 ? "親1 (預けた1匹目) の個体値" : "親2の個体値"));
  s.tid = static_cast<uint32_t>(Number(f.tid, 0, 65535, "ID"));
  s.sid = static_cast<uint32_t>(Number(f.sid, 0, 65535, "裏ID"));
  return s;
}

EggFilter ReadFilter(const GbaEggFilterForm& f) {
  EggFilter g;
  if (!IsAnyChoice(Trimmed(f.natures))) {
    // The mask is emptied first, then each named nature sets its bit: natures 3 and 10 give 0x408.
    // Repeated names change nothing.
    g.natures = 0;
    for (const std::string& n : SplitTrimmed(f.natures, ','))
      if (!n.empty()) g.natures |= 1u << NatureOfName(n);
  }
  g.ability = AbilityChoice(Trimmed(f.ability));
  g.gender = GenderChoice(Trimmed(f.gender));
  g.shinyOnly = f.shinyOnly;
  for (size_t d = 0; d < 6; ++d) {
    const size_t k = static_cast<size_t>(kDisplayToStorage[d]);
    g.ivMin[k] = Number(f.ivMin[d], 0, 31, "個体値");
    // The minimum just read is the lower bound here, so 20 to 10 is rejected and ivMin <= ivMax
    // holds.
    g.ivMax[k] = Number(f.ivMax[d], g.ivMin[k], 31, "個体値");
  }
  g.hpType = HiddenPowerTypeChoice(Trimmed(f.hpType));
  g.hpMinPower = Number(f.hpPower, 0, 70, "めざパの威力");
  return g;
}

// Called for every family, so these fields must hold valid numbers even when the game isn't
// Emerald.
EmeraldFrames ReadFrames(const EmeraldFramesForm& f) {
  EmeraldFrames e;
  e.calibration = Number(f.calibration, -65535, 65535, "補正値");
  e.redraws = Number(f.redraws, 0, 255, "再描画回数");
  e.matchCallDraws = Number(f.matchCallDraws, 0, 65535, "マッチコールの消費");
  e.loopVBlankEvery = Number(f.loopVBlankEvery, 0, kEverstonePasses, "ループ中のVBlank");
  return e;
}

// Returns int64_t because advances run to 0xFFFFFFFF, which Number would not fit in its int.
int64_t Advance(const std::string& text, const char* what) {
  return ReadNumberIn(Trimmed(text), 0, 0xFFFFFFFFll, what);
}

// Keeps the order of first entry and drops repeats, so overlapping ranges list a seed once.
void AddSeed(std::vector<uint32_t>& out, uint32_t s) {
  if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
}

}  // namespace

uint32_t ReadGen3Seed(const std::string& text, const char* what) {
  const std::string t = Trimmed(text);
  if (IsClockText(t)) {
    try {
      return ReadClockSeed(t);
    } catch (const ConvertError& e) {
      // The clock reader isn't given the field's label, so it is put in front of the message here.
      throw ConvertError(std::string(what) + ": " + e.what());
    }
  }
  return static_cast<uint32_t>(ReadNumberIn(t, 0, 0xFFFF, what));
}

std::vector<uint32_t> ReadGen3Seeds(const std::string& text, const char* what) {
  std::vector<uint32_t> out;
  for (const std::string& part : SplitTrimmed(text, ',')) {
    if (part.empty()) continue;
    size_t cut = part.find('~');
    size_t len = 1;
    if (cut == std::string::npos) {
      cut = part.find("～");
      // The full-width mark takes several bytes, and the second half of the range must start after
      // all of them.
      len = std::string("～").size();
    }
    if (cut == std::string::npos) {
      AddSeed(out, ReadGen3Seed(part, what));
      continue;
    }
    try {
      // Both ends go straight to the clock reader; the plain number form of a seed is handled just
      // for single entries.
      for (uint32_t s : ClockSeedsBetween(ReadClockTime(Trimmed(part.substr(0, cut))),
                                          ReadClockTime(Trimmed(part.substr(cut + len)))))
        AddSeed(out, s);
    } catch (const ConvertError& e) {
      throw ConvertError(std::string(what) + ": " + e.what());
    }
  }
  // Reached with nothing collected when, for example, the text is blank or only commas.
  if (out.empty()) throw ConvertError("'" + text + "' : " + what + "を一つ以上入力してください");
  return out;
}

const char* SeedNote(GbaFamily f) {
  switch (f) {
    case GbaFamily::RubySapphire:
      return "ルビー・サファイアの初期シードは時計の日時 (YYYY-MM-DD HH:MM、電池切れは 0x5A0)";
    case GbaFamily::FireRedLeafGreen:
      return "ファイアレッド・リーフグリーンの初期シードはタイトル画面を抜けたときのタイマー (入力したシード)";
    case GbaFamily::Emerald:
      break;
  }
  return "エメラルドの初期シードは 0 です";
}

GbaEggListRequest ReadGbaEggList(const GbaEggListForm& f) {
  GbaEggListRequest r;
  r.setup = ReadSetup(f.setup);
  const bool emerald = f.setup.family == GbaFamily::Emerald;
  // For Emerald the seed text is ignored, whatever it holds.
  r.heldSeed = emerald ? 0 : ReadGen3Seed(f.heldSeed, "預けたときの初期シード");
  r.heldFirst = Advance(f.heldFirst, "預け後の開始消費");
  r.heldCount = ReadNumberIn(Trimmed(f.heldCount), 1, 100000, "預け後の消費数");
  r.frames = ReadFrames(f.frames);
  r.pickupSeed = emerald ? 0 : ReadGen3Seed(f.pickupSeed, "受け取るときの初期シード");
  r.pickupFirst = Advance(f.pickupFirst, "受け取りの開始消費");
  r.pickupCount = ReadNumberIn(Trimmed(f.pickupCount), 1, 100000, "受け取りの消費数");
  // A list has a single timing, so one the family lacks is an error; the search clears it from its
  // set instead.
  if (!TimingOffered(f.setup.family, f.timing)) throw ConvertError("Mixed はエメラルドにはありません");
  r.timing = f.timing;
  r.filter = ReadFilter(f.filter);
  return r;
}

GbaEggSearchRequest ReadGbaEggSearch(const GbaEggSearchForm& f) {
  GbaEggSearchRequest r;
  r.setup = ReadSetup(f.setup);
  const bool emerald = f.setup.family == GbaFamily::Emerald;
  r.heldSeeds = emerald ? std::vector<uint32_t>{0} : ReadGen3Seeds(f.heldSeeds, "預けたときの初期シード");
  r.heldMin = Advance(f.heldMin, "預け後の消費");
  r.heldMax = ReadNumberIn(Trimmed(f.heldMax), r.heldMin, 0xFFFFFFFFll, "預け後の消費");
  r.frames = ReadFrames(f.frames);
  // Outside Emerald the maximum equals the minimum, so the redraw range shrinks to one value and
  // the field isn't read.
  r.redrawsMax = emerald ? Number(f.redrawsMax, r.frames.redraws, 255, "再描画回数") : r.frames.redraws;
  r.pickupSeeds = emerald ? std::vector<uint32_t>{0} : ReadGen3Seeds(f.pickupSeeds, "受け取るときの初期シード");
  r.pickupMin = Advance(f.pickupMin, "受け取りの消費");
  r.pickupMax = ReadNumberIn(Trimmed(f.pickupMax), r.pickupMin, 0xFFFFFFFFll, "受け取りの消費");
  r.timings = f.timings;
  if (emerald) r.timings[static_cast<size_t>(EggTiming::Mixed)] = false;
  r.filter = ReadFilter(f.filter);
  r.maxRows =
      static_cast<size_t>(ReadNumberIn(Trimmed(f.maxRows), 1, static_cast<int64_t>(kMaxGbaEggRows), "最大件数"));
  return r;
}

GbaIdListRequest ReadGbaIdList(const GbaIdListForm& f) {
  GbaIdListRequest r;
  r.family = f.family;
  // Ruby and Sapphire accept a clock time or a number here; the other families take just a number,
  // reported under the label "ID".
  r.seed = static_cast<uint16_t>(f.family == GbaFamily::RubySapphire ? ReadGen3Seed(f.seed, "初期シード")
                                                                     : ReadNumberIn(Trimmed(f.seed), 0, 65535, "ID"));
  r.first = Advance(f.first, "開始消費");
  r.count = ReadNumberIn(Trimmed(f.count), 1, 100000000, "消費数");
  return r;
}

GbaIdSearchRequest ReadGbaIdSearch(const GbaIdSearchForm& f) {
  GbaIdSearchRequest r;
  r.family = f.family;
  // Seeds are optional in this search, and ReadGen3Seeds throws on blank text, so blankness is
  // tested first. Other families leave the list as it was constructed.
  if (f.family == GbaFamily::RubySapphire && !Trimmed(f.seeds).empty()) r.seeds = ReadGen3Seeds(f.seeds, "初期シード");
  // Blank targets keep the default of r.want; 0 counts as a typed value, not as blank.
  if (!Trimmed(f.tid).empty()) r.want.tid = static_cast<uint16_t>(ReadNumberIn(Trimmed(f.tid), 0, 65535, "ID"));
  if (!Trimmed(f.sid).empty()) r.want.sid = static_cast<uint16_t>(ReadNumberIn(Trimmed(f.sid), 0, 65535, "裏ID"));
  if (!Trimmed(f.shinyPid).empty())
    r.want.shinyPid = static_cast<uint32_t>(ReadNumberIn(Trimmed(f.shinyPid), 0, 0xFFFFFFFFll, "色違いにしたい性格値"));
  r.advanceMin = Advance(f.advanceMin, "消費");
  r.advanceMax = ReadNumberIn(Trimmed(f.advanceMax), r.advanceMin, 0xFFFFFFFFll, "消費");
  r.maxRows =
      static_cast<size_t>(ReadNumberIn(Trimmed(f.maxRows), 1, static_cast<int64_t>(kMaxGbaEggRows), "最大件数"));
  return r;
}
