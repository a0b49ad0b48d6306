// The honey battle backwards: from wanted IVs to every battle seed that gives
// them, and from each to its nearest date-shaped seeds.
#include <algorithm>

#include "core/values.h"
#include "honey/honey.h"
#include "honey/honeycommon.h"

namespace {

struct SearchContext {
  const HoneySearchRequest& r;
  uint16_t dex;
  RowBatcher<HoneyBattleRow>& out;
  DateSeedWalk walk;
  std::vector<DateSeedHit> hits;
};

// Replays the battle from e; keeps it when it reaches the IV draws at x with
// the PID found there (or charmed, when asked) and passes the filter.
bool TryBattle(SearchContext& c, CreatureLead lead, uint32_t syncNature, uint32_t e, uint32_t x, uint32_t pid,
               bool charmed) {
  HoneyBattleRow row;
  row.b = HoneyBattleAt(e, c.dex, lead, syncNature, c.r.tid, c.r.sid);
  if (row.b.ivSeed != x || row.b.charmed != charmed || (!charmed && row.b.pid != pid)) return true;
  const HoneyFilter& f = c.r.filter;
  if (f.nature >= 0 && row.b.pid % 25 != static_cast<uint32_t>(f.nature)) return true;
  if ((f.gender >= 0 && row.b.gender != f.gender) || (f.shinyOnly && !row.b.shiny) || row.b.level < f.levelMin)
    return true;
  c.walk.Reset(e);
  const int found = c.walk.Find(0, c.r.dateSeeds, c.hits.data());
  row.dateSeed = found ? c.hits[0].seed : 0;
  row.frame = found ? c.hits[0].frames : -1;
  row.otherDates = std::max(found - 1, 0);
  return c.out.Add(row);
}

int DrawsBeforeNature(CreatureLead lead) { return lead == CreatureLead::Pressure ? 2 : 1; }

// Every battle under one lead whose IV draws start at x.
bool SearchSeed(SearchContext& c, CreatureLead lead, uint32_t x) {
  const int before = DrawsBeforeNature(lead);
  const uint32_t pid = PIDFromSeeds(PrevSeed(x), x);
  const uint32_t nature = pid % 25;
  const int wantSync = c.r.syncNature;
  if (IsCuteCharm(lead) && !TryBattle(c, lead, 0, Retreat(x, before + 2), x, 0, true)) return false;
  // The nature draw (or a Synchronize check that took) at every even distance
  // before the PID, back to where an earlier pair would have ended the loop.
  uint32_t t = Retreat(x, 2);
  for (int back = 2; back < 200000; back += 2) {
    const uint32_t d = DrawOf(t);
    if (lead == CreatureLead::Synchronize) {
      if (RandMod(d, 2) == 0 && (wantSync < 0 || static_cast<uint32_t>(wantSync) == nature) &&
          !TryBattle(c, lead, nature, Retreat(t, before + 1), x, pid, false))
        return false;
      const uint32_t sync = wantSync < 0 ? nature : static_cast<uint32_t>(wantSync);
      if (RandMod(d, 25) == nature && !TryBattle(c, lead, sync, Retreat(t, before + 2), x, pid, false)) return false;
    } else if (RandMod(d, 25) == nature) {
      const int extra = IsCuteCharm(lead) ? 1 : 0;
      if (!TryBattle(c, lead, 0, Retreat(t, before + 1 + extra), x, pid, false)) return false;
    }
    if (PIDFromSeeds(PrevSeed(t), t) % 25 == nature) break;
    t = Retreat(t, 2);
  }
  return true;
}

}  // namespace

HoneyOutcome SearchHoneyBattles(const HoneySearchRequest& r, const HoneyRowsSink& onRows) {
  CheckRange(r.version, 0, kHoneyVersionCount - 1, "バージョン");
  CheckRange(static_cast<int>(r.group), 1, 3, "木のグループ");
  CheckRange(r.slot, 0, 5, "スロット");
  CheckRange(r.syncNature, -1, 24, "シンクロの性格");
  CheckRange(r.tid, 0, 65535, "ID");
  CheckRange(r.sid, 0, 65535, "裏ID");
  CheckRange(r.window.limit, 0, 100000000, "さかのぼるフレーム数");
  CheckRange(static_cast<int64_t>(r.maxRows), 1, static_cast<int64_t>(kMaxHoneyRows), "見つける数");
  CheckRange(r.dateSeeds, 1, 100, "探す初期シードの数");
  CheckHoneyFilter(r.filter);
  if (std::none_of(r.leads.begin(), r.leads.end(), [](bool b) { return b; }))
    throw ConvertError("先頭のポケモンを一つ以上選んでください");
  RowBatcher<HoneyBattleRow> out(onRows, r.maxRows);
  int64_t combinations = 1;
  for (size_t k = 0; k < 6; ++k) combinations *= r.filter.ivMax[k] - r.filter.ivMin[k] + 1;
  out.Begin(r.progress, combinations);
  SearchContext c{r, HoneySpecies(r.version, r.group, r.slot), out, DateSeedWalk(r.window),
                  std::vector<DateSeedHit>(static_cast<size_t>(r.dateSeeds))};
  const auto& f = r.filter;
  int v[6];
  // Best first: each IV from its maximum down.
  for (size_t k = 0; k < 6; ++k) v[k] = f.ivMax[k];
  uint32_t seeds[100];
  for (int64_t done = 1;; ++done) {
    const uint32_t composite = cIVs::Pack(v);
    const int n = SeedsFromIVs(composite, seeds);
    for (int i = 0; i < n; ++i)
      for (int l = 0; l < kCreatureLeadCount; ++l)
        if (r.leads[static_cast<size_t>(l)] && !SearchSeed(c, static_cast<CreatureLead>(l), seeds[i])) {
          HoneyOutcome o = out.Finish<HoneyOutcome>();
          o.capIvs = composite;
          return o;
        }
    if (out.Checkpoint(r.progress, done)) break;
    int k = 5;
    while (k >= 0 && v[k] == f.ivMin[static_cast<size_t>(k)]) v[k] = f.ivMax[static_cast<size_t>(k)], --k;
    if (k < 0) break;
    --v[k];
  }
  return out.Finish<HoneyOutcome>();
}
