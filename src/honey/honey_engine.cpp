/*
 * Plays honey slathering and honey battles forward from a seed and lists the results frame by
 * frame. SlatherAt and HoneyBattleAt each run their own generator from the seed they get, so the
 * order and number of draws in them decide every later value. The two list functions check the
 * request, jump to the first frame, call one of them per frame and pass the matching rows to a
 * RowBatcher. The backward search replays its candidates through HoneyBattleAt, so a change to the
 * draws there must be matched in the search.
 */
#include <algorithm>
#include <string>

#include "core/species.h"
#include "core/values.h"
#include "honey/honey.h"
#include "honey/honeycommon.h"
#include "platform/convert.h"

namespace {

// Takes the first range whose top is not below the remainder. The last range's top is never
// compared, so it catches all the rest: with three ranges topped 9, 29 and 99, a remainder of 10
// gives the second and 30 the third.
uint8_t Roll(HoneyRollId id, uint32_t draw) {
  const uint32_t r = RandMod(draw, 100);
  const HoneyRoll& roll = kHoneyRolls[id];
  int k = 0;
  while (k < roll.count - 1 && r > roll.ranges[k].top) ++k;
  return roll.ranges[k].result;
}

// Relies on the shake rolls having consecutive ids in TreeGroup order, starting at
// kRollShakesNone.
HoneyRollId ShakesRoll(TreeGroup g) { return static_cast<HoneyRollId>(kRollShakesNone + static_cast<int>(g)); }

// A nature or gender of -1 switches that test off. The IVs are unpacked five bits at a time from
// the low end, in the same storage order as ivMin and ivMax.
bool PassesFilter(const HoneyFilter& f, const HoneyBattle& b) {
  if (f.nature >= 0 && b.pid % 25 != static_cast<uint32_t>(f.nature)) return false;
  if (f.gender >= 0 && b.gender != f.gender) return false;
  if (f.shinyOnly && !b.shiny) return false;
  if (b.level < f.levelMin) return false;
  for (size_t k = 0; k < 6; ++k) {
    const int iv = static_cast<int>((b.ivs >> (5 * k)) & 31);
    if (iv < f.ivMin[k] || iv > f.ivMax[k]) return false;
  }
  return true;
}

}  // namespace

void CheckHoneyFilter(const HoneyFilter& f) {
  CheckRange(f.nature, -1, 24, "性格");
  CheckRange(f.gender, -1, 2, "性別");
  CheckRange(f.levelMin, 5, 15, "レベル");
  for (size_t k = 0; k < 6; ++k) {
    CheckRange(f.ivMin[k], 0, 31, "個体値");
    // The minimum, already checked, is the lower bound here, so a reversed range is rejected. The
    // search depends on this when it multiplies the range sizes and counts down from maximum to
    // minimum.
    CheckRange(f.ivMax[k], f.ivMin[k], 31, "個体値");
  }
}

namespace {

// HoneySpecies indexes its table without checks, so the ranges are tested first. Group 0 is
// refused because it has no table.
uint16_t CheckedSpecies(int version, TreeGroup group, int slot) {
  CheckRange(version, 0, kHoneyVersionCount - 1, "バージョン");
  CheckRange(static_cast<int>(group), 1, 3, "木のグループ");
  CheckRange(slot, 0, 5, "スロット");
  return HoneySpecies(version, group, slot);
}

}  // namespace

std::array<uint8_t, 4> MunchlaxTrees(uint32_t tid, uint32_t sid) {
  std::array<uint8_t, 4> ids = {static_cast<uint8_t>(((sid >> 8) & 0xFF) % 21), static_cast<uint8_t>((sid & 0xFF) % 21),
                                static_cast<uint8_t>(((tid >> 8) & 0xFF) % 21),
                                static_cast<uint8_t>((tid & 0xFF) % 21)};
  // The single pass can leave a duplicate. SID 0x0504 and TID 0x0400 start as 5, 4, 4, 0; the
  // third matches the second and becomes 5, which is not compared with the first again, so the
  // result is 5, 4, 5, 0.
  for (size_t i = 1; i < 4; ++i)
    for (size_t j = 0; j < i; ++j)
      if (ids[j] == ids[i]) ids[i] = static_cast<uint8_t>((ids[i] + 1) % 21);
  return ids;
}

bool IsMunchlaxTree(int tree, uint32_t tid, uint32_t sid) {
  const auto ids = MunchlaxTrees(tid, sid);
  return std::find(ids.begin(), ids.end(), tree) != ids.end();
}

uint16_t HoneySpecies(int version, TreeGroup group, int slot) {
  // Must come before the lookup, where None would give table index -1.
  if (group == TreeGroup::None) return 0;
  return kHoneyTables[version][static_cast<int>(group) - 1][slot];
}

Slathering SlatherAt(uint32_t seed, int version, bool munchlaxTree, const StoredTree& stored) {
  cPRNG g(seed);
  Slathering s;
  // The short circuit matters: the same-tree draw is spent only on the tree slathered last. When
  // that roll fails, the draw stays spent and the group roll uses the next one, so a full
  // slathering takes 4 draws instead of 3.
  if (stored.lastSlathered && Roll(kRollSameTree, g.Draw()) == 1) {
    s.kept = true;
    s.group = stored.group;
    // A kept None reads table 0 and still draws a slot, so unlike a newly rolled None it is not
    // bare and yields a species.
    s.table = stored.group == TreeGroup::None ? 0 : static_cast<uint8_t>(static_cast<int>(stored.group) - 1);
    s.slot = Roll(kRollSlot, g.Draw());
  } else {
    s.group = static_cast<TreeGroup>(Roll(munchlaxTree ? kRollGroupMunchlaxTree : kRollGroupNormalTree, g.Draw()));
    if (s.group == TreeGroup::None) {
      s.bare = true;
    } else {
      s.table = static_cast<uint8_t>(static_cast<int>(s.group) - 1);
      s.slot = Roll(kRollSlot, g.Draw());
    }
  }
  s.shakes = Roll(ShakesRoll(s.group), g.Draw());
  s.draws = static_cast<uint8_t>(g.drawCount);
  s.dex = s.bare ? 0 : kHoneyTables[version][s.table][s.slot];
  return s;
}

HoneyBattle HoneyBattleAt(uint32_t seed, uint16_t dex, CreatureLead lead, uint32_t syncNature, uint32_t tid,
                          uint32_t sid) {
  cPRNG g(seed);
  HoneyBattle b;
  b.seed = seed;
  b.dex = dex;
  b.lead = static_cast<uint8_t>(lead);
  b.syncNature = lead == CreatureLead::Synchronize ? static_cast<uint8_t>(syncNature) : 0;
  // The quotient is 0 to 10, giving levels 5 to 15. With the divisor 0xFFFF / 11 + 1 = 5958, a
  // draw of 30000 gives 5, so level 10.
  b.level = static_cast<uint8_t>(5 + RandMod(g.Draw(), 11));
  // Only a Pressure lead spends this draw; DrawsBeforeNature in the search counts on it.
  if (lead == CreatureLead::Pressure && RandMod(g.Draw(), 2) != 0) b.level = 15;
  const uint8_t ratio = kSpeciesFacts[dex].genderRatio;
  const LeadOutcome o = DrawLeadAndNature(g, lead, syncNature, ratio);
  b.charmed = o.charmed;
  b.pid = o.charmed ? CuteCharmPid(o.nature, ratio, lead) : g.DrawPID(static_cast<uint16_t>(o.nature), 0);
  // Must be saved before DrawIVs moves the generator on: the search compares it with the seed its
  // IVs came from.
  b.ivSeed = g.seed;
  b.ivs = g.DrawIVs();
  const HoneySpeciesItems* items = HoneyItemsOf(dex);
  // Compares the item names as text, not as pointers. The held-item draw below is made even for a
  // species without an item entry.
  const bool same = items && std::string_view(items->common) == items->rare;
  b.item = static_cast<uint8_t>(HeldItemOf(g.Draw(), lead == CreatureLead::CompoundEyes, same));
  b.shiny = IsShinyPID(b.pid, tid, sid);
  b.gender = static_cast<uint8_t>(GenderOf(ratio, b.pid));
  return b;
}

const char* HoneyItemName(uint16_t dex, uint8_t item) {
  const HoneySpeciesItems* items = HoneyItemsOf(dex);
  if (!items || item == 0) return "";
  return item == 1 ? items->common : items->rare;
}

HoneyOutcome ListSlathering(const SlatherRequest& r, const SlatherRowsSink& onRows) {
  CheckRange(r.version, 0, kHoneyVersionCount - 1, "バージョン");
  CheckRange(r.tree, 0, kHoneyTreeCount - 1, "木");
  CheckRange(r.tid, 0, 65535, "ID");
  CheckRange(r.sid, 0, 65535, "裏ID");
  CheckRange(r.firstFrame, 0, 0xFFFFFFFFll, "開始フレーム");
  CheckRange(r.frameCount, 0, kMaxHoneyFrames, "フレーム数");
  CheckRange(r.window.limit, 0, 100000000, "さかのぼるフレーム数");
  const bool munchlax = IsMunchlaxTree(r.tree, r.tid, r.sid);
  RowBatcher<SlatherRow> out(onRows, r.maxRows);
  out.Begin(r.progress, r.frameCount);
  uint32_t seed = JumpAhead(r.seed, static_cast<uint32_t>(r.firstFrame));
  DateSeedTracker dates(seed, r.walkBack ? r.window : DateSeedShape{0, 0, false, 0});
  // Frames are one generator step apart, however many draws the slathering at each of them takes.
  for (int64_t i = 0; i < r.frameCount; ++i, seed = NextSeed(seed)) {
    SlatherRow row;
    row.s = SlatherAt(seed, r.version, munchlax, r.stored);
    // Runs before the filter, so the tracker gets every seed in order, including those of frames
    // that are not listed.
    if (!dates.Next(seed, row.dateSeed, row.framesBack)) row.framesBack = -1;
    // A bare tree has no slot, so the slot filter must not drop it; only the group filter applies.
    if (r.groups[static_cast<size_t>(row.s.group)] && (row.s.bare || r.slotOn[row.s.slot])) {
      row.frame = r.firstFrame + i;
      row.seed = seed;
      // Add fails on the first row beyond the limit, so a run with exactly maxRows matches is not
      // marked truncated.
      if (!out.Add(row)) break;
    }
    if (out.Checkpoint(r.progress, i + 1)) break;
  }
  return out.Finish<HoneyOutcome>();
}

HoneyOutcome ListHoneyBattles(const HoneyBattleRequest& r, const HoneyRowsSink& onRows) {
  const uint16_t dex = CheckedSpecies(r.version, r.group, r.slot);
  CheckRange(static_cast<int>(r.lead), 0, kCreatureLeadCount - 1, "先頭");
  CheckRange(r.syncNature, 0, 24, "シンクロの性格");
  CheckRange(r.tid, 0, 65535, "ID");
  CheckRange(r.sid, 0, 65535, "裏ID");
  CheckRange(r.firstFrame, 0, 0xFFFFFFFFll, "開始フレーム");
  CheckRange(r.frameCount, 0, kMaxHoneyFrames, "フレーム数");
  CheckHoneyFilter(r.filter);
  RowBatcher<HoneyBattleRow> out(onRows, r.maxRows);
  out.Begin(r.progress, r.frameCount);
  uint32_t seed = JumpAhead(r.seed, static_cast<uint32_t>(r.firstFrame));
  for (int64_t i = 0; i < r.frameCount; ++i, seed = NextSeed(seed)) {
    HoneyBattleRow row;
    row.b = HoneyBattleAt(seed, dex, r.lead, static_cast<uint32_t>(r.syncNature), r.tid, r.sid);
    if (PassesFilter(r.filter, row.b)) {
      row.frame = r.firstFrame + i;
      if (!out.Add(row)) break;
    }
    // Counts frames, not rows, so a filter that matches nothing still reaches the stop checks.
    if (out.Checkpoint(r.progress, i + 1)) break;
  }
  return out.Finish<HoneyOutcome>();
}
