/*
 * Turns the texts and choices of the GBA page's forms into the engine's list and search requests.
 * The four request readers first check the place with CheckPlace, then copy the choices, and leave
 * the fields that wild and fixed requests share to ReadFrames or ReadSearchBounds, which both go
 * through ReadGbaFilter. A thrown error ends the reading, so no half-filled request is returned.
 */
#include "gba/form.h"

#include "core/filterwords.h"
#include "core/values.h"
#include "platform/fieldread.h"

namespace {

int ReadNumber(const std::string& text, int64_t lo, int64_t hi, const char* what) {
  // The cast loses nothing as long as lo and hi fit an int; the widest range passed here is 0 to
  // 65535.
  return static_cast<int>(ReadNumberIn(text, lo, hi, what));
}

void CheckPlace(const GbaPlaceForm& p, GbaTarget want) {
  if (p.target != want)
    throw ConvertError(want == GbaTarget::Wild ? "野生を選んでください" : "固定シンボルを選んでください");
  // Has to come before the next check, which indexes kGbaStatics with templ.
  if (want == GbaTarget::Fixed && p.templ < 0) throw ConvertError("固定シンボルのポケモンを選んでください");
  if (want == GbaTarget::Fixed && kGbaStatics[p.templ].game != static_cast<uint8_t>(p.encounter.game))
    throw ConvertError("固定シンボルのポケモンがゲームと合いません");
}

// The list's seed, first frame and frame count.
template <class Request>
void ReadFrames(const GbaListForm& f, Request& r) {
  r.initialSeed = ReadGbaSeed(f.seed, "初期シード");
  r.firstFrame = ReadNumberIn(f.firstFrame, 0, 0xFFFFFFFFll, "開始フレーム");
  r.frameCount = ReadNumberIn(f.frameCount, 1, kMaxGbaFrames, "フレーム数");
  r.filter = ReadGbaFilter(f.filter);
}

// The search's initial seeds, frame limit and row limit.
template <class Request>
void ReadSearchBounds(const GbaSearchForm& f, Request& r) {
  r.filter = ReadGbaFilter(f.filter);
  r.initialSeeds = ReadInitialSeeds(f.place.encounter.game, f.initial);
  r.maxFrame = ReadNumberIn(f.maxFrame, 0, 0xFFFFFFFFll, "最大フレーム");
  r.maxRows = static_cast<size_t>(ReadNumberIn(f.maxRows, 1, static_cast<int64_t>(kMaxGbaRows), "最大件数"));
}

}  // namespace

uint32_t ReadGbaSeed(const std::string& text, const char* what) {
  return static_cast<uint32_t>(ReadNumberIn(Trimmed(text), 0, 0xFFFFFFFFll, what));
}

GbaFilter ReadGbaFilter(const GbaFilterForm& f) {
  GbaFilter g;
  g.slotOn = f.slotOn;
  g.dex = f.dex;
  g.nature = IsAnyChoice(f.nature) ? -1 : NatureOfName(f.nature);
  g.ability = AbilityChoice(f.ability);
  g.gender = GenderChoice(f.gender);
  for (size_t d = 0; d < 6; ++d) {
    const size_t k = static_cast<size_t>(kDisplayToStorage[d]);
    g.ivMin[k] = ReadNumber(f.ivMin[d], 0, 31, "個体値");
    // The minimum just read is the lower bound here, so the order matters: a minimum of 20 with a
    // maximum of 10 is refused.
    g.ivMax[k] = ReadNumber(f.ivMax[d], g.ivMin[k], 31, "個体値");
    // A blank text leaves the default mask of all ones, which forbids no IV.
    if (!Trimmed(f.ivSets[d]).empty()) g.ivSets[k] = IvSetOfText(f.ivSets[d]);
  }
  g.hpType = HiddenPowerTypeChoice(f.hpType);
  g.hpMinPower = ReadNumber(f.hpPower, 0, 70, "めざパの威力");
  g.shinyOnly = f.shinyOnly;
  g.tid = static_cast<uint32_t>(ReadNumber(f.tid, 0, 65535, "ID"));
  g.sid = static_cast<uint32_t>(ReadNumber(f.sid, 0, 65535, "裏ID"));
  return g;
}

std::vector<uint32_t> ReadInitialSeeds(GbaGame game, const GbaInitialForm& f) {
  if (game == GbaGame::Emerald) return {0};
  // FireRed and LeafGreen go on to the typed seeds even when source is Clock, its default.
  if (IsRubySapphire(game) && f.source == GbaSeedSource::Clock)
    return ClockSeedsBetween(ReadClockTime(f.clockFrom), ReadClockTime(f.clockTo));
  std::vector<uint32_t> seeds;
  // Blank pieces are skipped, so "1,,2" gives two seeds, while commas alone give none and throw
  // below.
  for (const std::string& p : SplitTrimmed(f.seeds, ','))
    if (!p.empty()) seeds.push_back(ReadGbaSeed(p, "初期シード"));
  if (seeds.empty()) throw ConvertError("'" + f.seeds + "' : 初期シードを一つ以上入力してください");
  return seeds;
}

GbaListRequest ReadGbaList(const GbaListForm& f) {
  CheckPlace(f.place, GbaTarget::Wild);
  GbaListRequest r;
  r.encounter = f.place.encounter;
  r.method = f.method;
  r.lead = f.lead;
  // The nature text is read just for a Synchronize lead, so a bad one can't fail the others; their
  // 0 passes the engine's check for 0 to 24.
  r.syncNature = f.lead == GbaLead::Synchronize ? NatureOfName(f.syncNature) : 0;
  ReadFrames(f, r);
  return r;
}

GbaStaticListRequest ReadGbaStaticList(const GbaListForm& f) {
  CheckPlace(f.place, GbaTarget::Fixed);
  GbaStaticListRequest r;
  r.templ = f.place.templ;
  r.method = f.method;
  ReadFrames(f, r);
  return r;
}

GbaSearchRequest ReadGbaSearch(const GbaSearchForm& f) {
  CheckPlace(f.place, GbaTarget::Wild);
  GbaSearchRequest r;
  r.encounter = f.place.encounter;
  r.methods = f.methods;
  r.leads = f.leads;
  // With -1 the search takes the nature of the PID being tried as the lead's.
  r.syncNature = IsAnyChoice(f.syncNature) ? -1 : NatureOfName(f.syncNature);
  ReadSearchBounds(f, r);
  return r;
}

GbaStaticSearchRequest ReadGbaStaticSearch(const GbaSearchForm& f) {
  CheckPlace(f.place, GbaTarget::Fixed);
  GbaStaticSearchRequest r;
  r.templ = f.place.templ;
  r.methods = f.methods;
  ReadSearchBounds(f, r);
  return r;
}
