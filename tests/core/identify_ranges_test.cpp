/*
 * Checks the identification from sets of possible IVs against two independent sources: the exact
 * identification run on every combination, and a replay of the generator from each row's start
 * seed. Further tests cover what surrounds the search: delivery in batches through a sink, the row
 * limit, a stop request and the progress count. A set is a 32-bit mask in which bit v admits IV v.
 * The random sequences have fixed seeds, so a failing trial can be repeated.
 */
#include "core/identify_ranges.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

#include "core/prng.h"
#include "core/values.h"

namespace {

using Found = std::tuple<int, uint32_t, uint32_t, uint32_t>;  // pattern, current seed, PID, IV composite

// Stat s takes the five bits from 5 * s on, in the order of the sets; 31 at index 3 alone gives 31
// << 15 = 0xF8000.
uint32_t CompositeOf(const uint8_t iv[6]) {
  uint32_t c = 0;
  for (int s = 0; s < 6; ++s) c |= static_cast<uint32_t>(iv[s]) << (5 * s);
  return c;
}

// A random set of one to three IVs per stat.
IvNarrowing RandomSets(std::mt19937& rng) {
  IvNarrowing n;
  for (uint32_t& set : n.sets) {
    set = 0;
    // The same IV may be drawn twice, so a set can end up smaller than count, but never empty.
    const int count = static_cast<int>(rng() % 3) + 1;
    for (int k = 0; k < count; ++k) set |= 1u << (rng() % 32);
  }
  return n;
}

// What the exact identification finds for every combination of the sets and
// every nature asked for, with the Hidden Power and the characteristic checked.
std::set<Found> ExactUnion(const IdentifyRangesRequest& rq) {
  std::set<Found> out;
  // Grows the combinations stat by stat from one empty composite: each partial one is copied for
  // every IV its next set admits. Sets of 2, 1, 3, 1, 1 and 2 IVs end in 12 composites; an empty
  // set would leave none.
  std::vector<uint32_t> combos = {0};
  for (int s = 0; s < 6; ++s) {
    std::vector<uint32_t> next;
    for (uint32_t c : combos)
      for (uint32_t v = 0; v < 32; ++v)
        if (rq.ivs.sets[s] >> v & 1) next.push_back(c | v << (5 * s));
    combos = next;
  }
  for (uint32_t c : combos) {
    const cIVs ivs(c);
    // The Hidden Power depends on the IVs alone, so it can rule out a composite before the costly
    // lookups. The characteristic also needs the PID and has to wait for a candidate.
    if (!FitsHiddenPower(rq.ivs, ivs.iv)) continue;
    for (ListPattern p : rq.patterns) {
      for (int nature = 0; nature < 25; ++nature) {
        if (rq.nature && nature != *rq.nature) continue;
        for (const IdentifyCandidate& k : IdentifyCurrentSeed(c, nature, p).candidates) {
          // A characteristic is numbered stat * 5 + IV % 5: Speed, index 3, with an IV of 31 gives
          // 15 + 1 = 16.
          const int stat = CharacteristicStat(ivs.iv, k.pid);
          if (rq.ivs.characteristic && stat * 5 + static_cast<int>(ivs.iv[stat] % 5) != *rq.ivs.characteristic)
            continue;
          out.insert({static_cast<int>(p), k.currentSeed, k.pid, c});
        }
      }
    }
  }
  return out;
}

TEST(IdentifyRanges, EqualsTheExactIdentificationOfEveryCombination) {
  std::mt19937 rng(7);
  size_t rows = 0;
  for (int trial = 0; trial < 40; ++trial) {
    IdentifyRangesRequest rq;
    rq.ivs = RandomSets(rng);
    // The conditions are switched on at random to meet in many mixtures. All draws share one
    // generator, so adding or moving one changes every trial after it.
    if (rng() % 2) rq.nature = static_cast<int>(rng() % 25);
    if (rng() % 3 == 0) rq.patterns = {static_cast<ListPattern>(rng() % 3)};
    if (rng() % 4 == 0) rq.ivs.hiddenPowerType = static_cast<int>(rng() % 16);
    if (rng() % 4 == 0) rq.ivs.characteristic = static_cast<int>(rng() % 30);
    // Covers the whole range of powers, 30 to 70.
    if (rng() % 6 == 0) rq.ivs.hiddenPowerPower = static_cast<int>(rng() % 41) + 30;
    const IdentifyRangesResult r = IdentifyFromRanges(rq);
    // A run cut short by the limit would lack rows, and the comparison with the full union would
    // mean nothing.
    ASSERT_FALSE(r.limitReached);
    std::set<Found> got;
    for (const IdentifyRangesRow& row : r.rows) {
      // The set would swallow a repeated row silently, so the result of insert is what shows one.
      EXPECT_TRUE(got.insert({static_cast<int>(row.pattern), row.seed, row.pid, CompositeOf(row.ivs)}).second)
          << "a row twice";
    }
    EXPECT_EQ(got, ExactUnion(rq)) << "trial " << trial;
    rows += got.size();
  }
  EXPECT_GT(rows, 200u) << "the trials found creatures";
}

TEST(IdentifyRanges, EveryRowReplayedGivesItsPIDAndIVs) {
  std::mt19937 rng(11);
  IdentifyRangesRequest rq;
  // A shift of 0 to 27 keeps the four bits within the mask, the highest at bit 30.
  for (uint32_t& set : rq.ivs.sets) set = 0xFu << (rng() % 28);  // four IVs each
  rq.genderRatio = 31;
  rq.tid = 12345;
  rq.sid = 54321;
  rq.limit = 1000000;
  const IdentifyRangesResult r = IdentifyFromRanges(rq);
  // Four IVs for each of six stats: 4^6 = 4096.
  EXPECT_EQ(r.combinations, 4096u);
  ASSERT_GT(r.rows.size(), 1000u);
  for (const IdentifyRangesRow& row : r.rows) {
    // Draws in the order the creature was made: low half of the PID, high half, then the two IV
    // words. The pattern decides where one draw is lost, before the first IV word or between the
    // two; a Skip in the wrong place changes the IVs.
    cPRNG g(row.startSeed);
    const uint32_t low = g.Draw();
    const uint32_t high = g.Draw();
    if (row.pattern == ListPattern::NonEventDPorGBA) g.Skip();
    const uint32_t first = g.Draw();
    if (row.pattern == ListPattern::NormalGBA) g.Skip();
    const uint32_t second = g.Draw();
    const uint32_t pid = high << 16 | low;
    ASSERT_EQ(row.pid, pid);
    ASSERT_EQ(CompositeOf(row.ivs), IVCompositeFromDraws(first, second));
    EXPECT_EQ(row.nature, pid % 25);
    EXPECT_EQ(row.ability, pid & 1);
    // The ratio of 31 set above is the bound: low bytes 0 to 30 are female.
    EXPECT_EQ(row.gender, (pid & 0xFF) < 31 ? Gender::Female : Gender::Male);
    EXPECT_EQ(row.shiny, IsShinyPID(pid, 12345, 54321));
  }
}

TEST(IdentifyRanges, ASinkTakesTheSameRowsInBatches) {
  IdentifyRangesRequest rq;
  for (uint32_t& set : rq.ivs.sets) set = 0x3Cu;
  rq.limit = 3000;
  const IdentifyRangesResult whole = IdentifyFromRanges(rq);
  // Both runs must end at the same limit, so that the sink is also tested on a cut-off result.
  ASSERT_TRUE(whole.limitReached);
  std::vector<IdentifyRangesRow> got;
  size_t batches = 0;
  rq.sink = [&](std::vector<IdentifyRangesRow>&& batch) {
    EXPECT_FALSE(batch.empty());
    got.insert(got.end(), batch.begin(), batch.end());
    ++batches;
  };
  const IdentifyRangesResult r = IdentifyFromRanges(rq);
  // With a sink the rows go there alone, while found still counts them.
  EXPECT_TRUE(r.rows.empty());
  EXPECT_EQ(r.found, 3000u);
  EXPECT_TRUE(r.limitReached);
  EXPECT_GT(batches, 1u);
  ASSERT_EQ(got.size(), whole.rows.size());
  // Compared by index, so the batches must keep the order of the plain result.
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].seed, whole.rows[i].seed);
    EXPECT_EQ(got[i].pid, whole.rows[i].pid);
  }
}

TEST(IdentifyRanges, StopsAtTheLimitAndOnRequest) {
  IdentifyRangesRequest rq;
  // 0xF0 admits the IVs 4 to 7.
  for (uint32_t& set : rq.ivs.sets) set = 0xF0;
  rq.limit = 5;
  IdentifyRangesResult r = IdentifyFromRanges(rq);
  EXPECT_EQ(r.rows.size(), 5u);
  EXPECT_TRUE(r.limitReached);

  rq.limit = 100000;
  rq.ivs.sets[2] = 0;  // no IV left for Defense: nothing to look up
  r = IdentifyFromRanges(rq);
  EXPECT_TRUE(r.rows.empty());
  EXPECT_EQ(r.combinations, 0u);

  // Power 70 needs bit 1 of every IV; HP's set has none: nothing among the
  // 2^29 combinations of the other sets is looked up.
  rq.ivs.sets[0] = 0x33333333u;
  for (int s = 1; s < 6; ++s) rq.ivs.sets[s] = kAllIVs;
  rq.ivs.hiddenPowerPower = 70;
  r = IdentifyFromRanges(rq);
  EXPECT_TRUE(r.rows.empty());
  EXPECT_EQ(r.combinations, 0u);

  // A fresh narrowing also drops the power of 70, which would otherwise rule combinations out.
  rq.ivs = IvNarrowing{};
  for (uint32_t& set : rq.ivs.sets) set = 0xF0;
  RunProgress progress;
  // Set before the run begins, so the search has to notice it on its own way through.
  progress.stop = true;
  rq.progress = &progress;
  r = IdentifyFromRanges(rq);
  EXPECT_TRUE(r.halted);
  EXPECT_LT(r.combinations, 4096u);
  // The total is 4096 combinations for each of the three patterns, and is set even for a run that
  // is stopped.
  EXPECT_EQ(progress.total.load(), 3u * 4096u);
}

TEST(IdentifyRanges, ProgressCountsTheCombinationsTheNarrowingRulesOut) {
  // However many combinations the Hidden Power and the characteristic leave,
  // a run that goes through ends with its progress at its total.
  struct Case {
    const char* what;
    // What the conditions leave of the IVs 4 to 7: type 15 needs six odd IVs, 5 or 7, so 2^6 = 64
    // combinations; power 70 needs bit 1, 6 or 7, again 64. Characteristic 17 needs a highest
    // Speed of 7, as 7 % 5 = 2. Remainder 3 occurs in none of the four, so the last case has no
    // match at all.
    std::optional<int> characteristic, type, power;
  } cases[] = {{"none", {}, {}, {}},
               {"Dark", {}, 15, {}},
               {"power 70", {}, {}, 70},
               {"Speed highest", 3 * 5 + 2, {}, {}},
               {"both", 0 * 5 + 3, 9, {}}};
  for (const Case& c : cases) {
    IdentifyRangesRequest rq;
    for (uint32_t& set : rq.ivs.sets) set = 0xF0;
    rq.ivs.characteristic = c.characteristic;
    rq.ivs.hiddenPowerType = c.type;
    rq.ivs.hiddenPowerPower = c.power;
    // High enough that the limit does not end the run, while the empty sink keeps the rows from
    // piling up.
    rq.limit = 1u << 30;
    rq.sink = [](std::vector<IdentifyRangesRow>&&) {};
    RunProgress progress;
    rq.progress = &progress;
    const IdentifyRangesResult r = IdentifyFromRanges(rq);
    EXPECT_FALSE(r.halted) << c.what;
    EXPECT_EQ(progress.done.load(), progress.total.load()) << c.what;
    // Progress counts a combination once per pattern, hence the factor 3; the ones ruled out make
    // up the difference.
    EXPECT_LE(r.combinations * 3, progress.total.load()) << c.what;
  }
}

}  // namespace
