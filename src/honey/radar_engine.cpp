/*
 * Replays, from a 32-bit seed, the random draws that lay out four radar patches and those that
 * make the creature in one, then repeats this over runs of consecutive seeds. RadarPatchesAt and
 * PatchCreatureAt each start a local generator and report the seed they end on, which lets
 * StepIntoPatch feed one into the other. The list functions check the request, jump to the first
 * frame and hand rows to a RowBatcher. The order of the draws decides the result: adding, dropping
 * or moving one changes whatever is drawn after it.
 */
#include <algorithm>
#include <string_view>

#include "core/species.h"
#include "core/values.h"
#include "honey/honeycommon.h"
#include "honey/honeydata.h"
#include "honey/radar.h"

namespace {

// Tests gender or nature, not both. Any lead but CuteCharmMale asks for a male, so charm may be
// true only for a Cute Charm lead.
bool CreatureMatches(const PatchCreatureSettings& s, bool charm, uint32_t pid, uint8_t ratio) {
  if (charm) {
    const Gender want = s.lead == CreatureLead::CuteCharmMale ? Gender::Female : Gender::Male;
    return GenderOf(ratio, pid) == want;
  }
  // PID 53 has nature 3. A syncNature above 24 would match no PID and keep MakeShiny looping.
  return pid % 25 == s.syncNature;
}

// A shiny patch: at most one lead draw, then 15-draw PID blocks until the
// gender or nature the lead took matches.
void MakeShiny(cPRNG& g, const PatchCreatureSettings& s, uint8_t ratio, PatchCreature& c) {
  bool charm = false, sync = false;
  // A species without a random gender takes no draw here, and must not: the wanted gender might
  // never turn up and the loop below would not end.
  if (IsCuteCharm(s.lead) && HasRandomGender(ratio))
    charm = RandMod(g.Draw(), 3) != 0;
  else if (s.lead == CreatureLead::Synchronize)
    sync = RandMod(g.Draw(), 2) == 0;
  c.leadTook = charm || sync;
  do {
    c.pid = DrawShinyPid(g, s.tid, s.sid);
    ++c.pidBlocks;
  } while (c.leadTook && !CreatureMatches(s, charm, c.pid, ratio));
}

uint8_t DrawSlot(cPRNG& g, const PatchCreatureSettings& s) {
  // The draw comes before the count tests, so a type lead spends it even with 0 or 12 typed slots.
  // Those counts then use the plain slot draw; 0 would also divide by zero below.
  if (s.typeLead && RandMod(g.Draw(), 2) == 0 && s.typedCount > 0 && s.typedCount < 12)
    return s.typedSlots[g.Draw() % static_cast<uint32_t>(s.typedCount)];
  return static_cast<uint8_t>(LandSlotOf(g.Draw()));
}

}  // namespace

// Chain 1 gives 8000 and chain 40 gives 200, the floor for longer chains. 0 stands for no shiny
// patches.
int RadarShinyRate(int chain) { return chain <= 0 ? 0 : std::max(200, 8200 - 200 * chain); }
// Integer division: chain 40 gives 65535 / 200 + 1 = 328, chain 1 gives 9. The early 0 avoids
// dividing by a zero rate.
int RadarShinyDivisor(int chain) { return chain <= 0 ? 0 : static_cast<int>(0xFFFF / RadarShinyRate(chain) + 1); }

int ContinueLimit(int ring, RadarStart start) {
  const RadarRing& r = kRadarRings[ring];
  return start == RadarStart::AfterCapture ? r.continueCapture : r.continueWin;
}

RadarSetup RadarPatchesAt(uint32_t seed, int chain, RadarStart start, uint8_t activeRings) {
  cPRNG g(seed);
  RadarSetup s;
  s.seed = seed;
  for (int ring = 0; ring < 4; ++ring) {
    RadarPatch& p = s.patches[static_cast<size_t>(ring)];
    p.ring = static_cast<uint8_t>(ring);
    // All four rings draw a position, active or not, so activeRings cannot shift the positions.
    p.roll = static_cast<uint8_t>(RandMod(g.Draw(), kRadarRings[ring].tiles));
    p.x = kRadarPositions[ring][p.roll].x;
    p.z = kRadarPositions[ring][p.roll].z;
    p.active = (activeRings >> ring) & 1;
  }
  if (start != RadarStart::Use) g.Draw();  // the roamers' move roll
  const uint32_t rate = static_cast<uint32_t>(RadarShinyRate(chain));
  // Needs its own loop, since all positions are drawn before the first outcome. Inactive patches
  // draw nothing here.
  for (RadarPatch& p : s.patches) {
    if (!p.active) continue;
    p.continues = RandMod(g.Draw(), 100) < static_cast<uint32_t>(ContinueLimit(p.ring, start));
    // Testing the rate first means chain 0 spends no shiny draw. With chain 10, four active rings
    // and a start after a win, the total is 4 + 1 + 4 * 2 = 13 draws.
    if (p.continues)
      p.shiny = rate != 0 && RandMod(g.Draw(), rate) == 0;
    else
      p.shake = RandMod(g.Draw(), 100) < 50 ? PatchShake::Soft : PatchShake::Hard;
  }
  s.draws = g.drawCount;
  s.endSeed = g.seed;
  return s;
}

RadarCellKind RadarCellAt(const RadarSetup& s, int x, int z) {
  if (x == 4 && z == 4) return RadarCellKind::Player;
  for (const RadarPatch& p : s.patches) {
    if (p.x != x || p.z != z) continue;
    if (!p.active) return RadarCellKind::NoGrass;
    if (!p.continues) return RadarCellKind::BreakingPatch;
    return p.shiny ? RadarCellKind::ShinyPatch : RadarCellKind::Patch;
  }
  return RadarCellKind::Empty;
}

PatchCreature PatchCreatureAt(uint32_t seed, const PatchCreatureSettings& s) {
  cPRNG g(seed);
  PatchCreature c;
  c.seed = seed;
  RadarSpecies sp = s.chain;
  // A kept chain fixes the species and skips the slot draws, so the lead's draws come first.
  if (!s.chainKept) {
    c.slot = DrawSlot(g, s);
    sp = s.landSlots[c.slot];
  }
  c.dex = sp.dex;
  c.level = sp.level;
  const uint8_t ratio = kSpeciesFacts[sp.dex].genderRatio;
  if (s.chainKept && s.shiny) {
    MakeShiny(g, s, ratio, c);
  } else {
    const LeadOutcome o = DrawLeadAndNature(g, s.lead, s.syncNature, ratio);
    c.leadTook = o.charmed || o.synced;
    // CuteCharmPid is not given the generator, so a charmed creature's PID takes no draws from it.
    c.pid = o.charmed ? CuteCharmPid(o.nature, ratio, s.lead) : g.DrawPID(static_cast<uint16_t>(o.nature), 0);
  }
  c.ivSeed = g.seed;
  c.ivs = g.DrawIVs();
  const bool same = std::string_view(sp.items[0]) == sp.items[1];
  c.item = static_cast<uint8_t>(HeldItemOf(g.Draw(), s.lead == CreatureLead::CompoundEyes, same));
  c.itemName = c.item == 0 ? "" : sp.items[c.item - 1];
  // Worked out from the final PID, so a creature from the ordinary branch can be shiny too.
  c.shiny = IsShinyPID(c.pid, s.tid, s.sid);
  c.gender = static_cast<uint8_t>(GenderOf(ratio, c.pid));
  c.endSeed = g.seed;
  return c;
}

ChainStep StepIntoPatch(uint32_t seed, const PatchCreatureSettings& s, int chainAfter, RadarStart result,
                        uint8_t activeRings) {
  ChainStep step;
  step.creature = PatchCreatureAt(seed, s);
  step.next = RadarPatchesAt(step.creature.endSeed, chainAfter, result, activeRings);
  return step;
}

namespace {

// The upper bound on firstFrame lets the callers cast it to 32 bits without loss.
void CheckSetupRange(int64_t firstFrame, int64_t frameCount, uint8_t activeRings) {
  CheckRange(firstFrame, 0, 0xFFFFFFFFll, "開始フレーム");
  CheckRange(frameCount, 0, kMaxRadarFrames, "フレーム数");
  CheckRange(activeRings, 0, kAllRings, "草むらの輪");
}

}  // namespace

RadarOutcome ListRadarPatches(const RadarListRequest& r, const RadarRowsSink& onRows) {
  CheckSetupRange(r.firstFrame, r.frameCount, r.activeRings);
  CheckRange(r.chain, 0, kMaxRadarChain, "連鎖数");
  RowBatcher<RadarListRow> out(onRows, r.maxRows);
  out.Begin(r.progress, r.frameCount);
  uint32_t seed = JumpAhead(r.seed, static_cast<uint32_t>(r.firstFrame));
  for (int64_t i = 0; i < r.frameCount; ++i, seed = NextSeed(seed)) {
    RadarListRow row;
    row.frame = r.firstFrame + i;
    row.setup = RadarPatchesAt(seed, r.chain, r.start, r.activeRings);
    const bool shiny =
        std::any_of(row.setup.patches.begin(), row.setup.patches.end(), [](const RadarPatch& p) { return p.shiny; });
    if ((!r.shinyOnly || shiny) && !out.Add(row)) break;
    // Runs for filtered-out frames too, so progress moves and a stop is noticed while no row
    // matches.
    if (out.Checkpoint(r.progress, i + 1)) break;
  }
  return out.Finish<RadarOutcome>();
}

RadarOutcome ListPatchCreatures(const PatchCreatureListRequest& r, const PatchCreatureRowsSink& onRows) {
  CheckSetupRange(r.firstFrame, r.frameCount, kAllRings);
  const PatchCreatureSettings& s = r.settings;
  CheckRange(static_cast<int>(s.lead), 0, kCreatureLeadCount - 1, "先頭");
  CheckRange(s.syncNature, 0, 24, "シンクロの性格");
  CheckRange(s.tid, 0, 65535, "ID");
  CheckRange(s.sid, 0, 65535, "裏ID");
  // PatchCreatureAt reaches MakeShiny only with a kept chain; otherwise the shiny setting would be
  // silently ignored.
  if (s.shiny && !s.chainKept) throw ConvertError("色違いの揺れは連鎖中の草むらだけです");
  if (s.chainKept) CheckRange(s.chain.dex, 1, kDexCount - 1, "ポケモン");
  CheckRange(s.typedCount, 0, 12, "タイプのスロット数");
  RowBatcher<PatchCreatureRow> out(onRows, r.maxRows);
  out.Begin(r.progress, r.frameCount);
  uint32_t seed = JumpAhead(r.seed, static_cast<uint32_t>(r.firstFrame));
  for (int64_t i = 0; i < r.frameCount; ++i, seed = NextSeed(seed)) {
    PatchCreatureRow row;
    row.frame = r.firstFrame + i;
    row.c = PatchCreatureAt(seed, s);
    if (!out.Add(row)) break;
    if (out.Checkpoint(r.progress, i + 1)) break;
  }
  return out.Finish<RadarOutcome>();
}

RadarOutcome PlanRadar(const RadarPlanRequest& r, const RadarPlanRowsSink& onRows) {
  CheckSetupRange(r.firstFrame, r.frameCount, r.activeRings);
  if (r.chains.empty()) throw ConvertError("連鎖数を一つ以上指定してください");
  for (int c : r.chains) CheckRange(c, 1, kMaxRadarChain, "連鎖数");
  CheckRange(r.window.limit, 0, 100000000, "さかのぼるフレーム数");
  CheckRange(static_cast<int64_t>(r.maxRows), 1, static_cast<int64_t>(kMaxRadarRows), "見つける数");
  RowBatcher<RadarPlanRow> out(onRows, r.maxRows);
  out.Begin(r.progress, r.frameCount);
  uint32_t seed = JumpAhead(r.seed, static_cast<uint32_t>(r.firstFrame));
  DateSeedTracker dates(seed, r.walkBack ? r.window : DateSeedShape{0, 0, false, 0});
  for (int64_t i = 0; i < r.frameCount; ++i, seed = NextSeed(seed)) {
    uint32_t date = 0;
    int64_t back = -1;
    // Called once per frame, outside the chain loop, to keep the tracker in step with seed. A back
    // of -1 marks a row without a date seed.
    if (!dates.Next(seed, date, back)) back = -1;
    for (int chain : r.chains) {
      const RadarSetup s = RadarPatchesAt(seed, chain, r.start, r.activeRings);
      for (const RadarPatch& p : s.patches) {
        if (!p.shiny) continue;
        const RadarPlanRow row{r.firstFrame + i, seed, chain, p.ring, p.x, p.z, back, date};
        // Returns because a break would leave only the patch loop.
        if (!out.Add(row)) return out.Finish<RadarOutcome>();
      }
    }
    if (out.Checkpoint(r.progress, i + 1)) break;
  }
  return out.Finish<RadarOutcome>();
}
