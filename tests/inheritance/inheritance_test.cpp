/*
 * Checks how an egg gets its IVs from a seed and two parents, and the two text outputs built on
 * that: a list over consecutive seeds and a search over random date seeds. Single eggs are
 * compared with hand-worked cases or with values rebuilt from the PRNG. The search turns the
 * caller's state into a date seed for a trial, tries a range of frames from it, then steps the
 * state, so the tests replay the same steps to predict its lines. Output is compared as CP932
 * bytes, where each kana or kanji used here takes two, so substring offsets count bytes, not
 * characters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "core/prng.h"
#include "inheritance/inheritance.h"
#include "platform/convert.h"
#include "platform/cp932.h"

namespace {

// Parent p's stat k sits at p * 6 + k, with k in the order H, A, B, S, C, D. No value repeats, so
// an inherited 23 can only be the second parent's Speed. Printed lines use H, A, B, C, D, S
// instead, which moves index 3 to the last column.
const int32_t kParents[12] = {10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25};

// Splits at the newlines and drops them; a final newline adds no empty entry, so the size is the
// number of lines written. CP932 text survives this because no two-byte character contains the
// newline byte.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> v;
  std::stringstream ss(text);
  std::string l;
  while (std::getline(ss, l)) v.push_back(l);
  return v;
}

// Eggs worked out by hand from the eight draws of each seed. Both seeds pick
// HP, Attack, Attack (remainders 0, 0, 0), so pick 3 overrides pick 2.
struct HandCase {
  uint32_t seed;
  uint32_t randomComposite;
  // One entry per pick, in pick order: the stat index here, and below it 0 or 1 for the parent.
  // The order matters when a stat repeats: seed 0xA1 writes Attack 11 from parent 0, then 21 from
  // parent 1, and 21 stays. Seed 0x4A6 has the parents the other way round and ends at 11.
  int32_t stats[3];
  int32_t parents[3];
  int32_t child[6];
  uint32_t childComposite;
};
const HandCase kHandCases[] = {
    // Random 23,13,23,1,14,20; HP from parent 1; Attack: parent 0, then parent 1.
    {0xA1, 0x28E0DDB7, {0, 1, 1}, {1, 0, 1}, {20, 21, 23, 1, 14, 20}, 0x28E0DEB4},
    // Random 16,30,15,24,10,10; HP from parent 1; Attack: parent 1, then parent 0.
    {0x4A6, 0x14AC3FD0, {0, 1, 1}, {1, 1, 0}, {20, 11, 15, 24, 10, 10}, 0x14AC3D74},
};

TEST(Inheritance, EggsWorkedOutByHand) {
  cInheritance egg;  // one object for all seeds in turn
  for (const HandCase& c : kHandCases) {
    SCOPED_TRACE(c.seed);
    egg.Run(c.seed, kParents);
    // A run uses exactly eight draws; one more or fewer would shift whatever is drawn after it.
    EXPECT_EQ(egg.state, Advance(c.seed, 8));
    const InheritanceResult r = egg.GetResult();
    EXPECT_EQ(r.randomComposite, c.randomComposite);
    EXPECT_EQ(egg.randomIVs.Composite(), c.randomComposite);
    EXPECT_EQ(r.childComposite, c.childComposite);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(r.stats[i], c.stats[i]);
      EXPECT_EQ(r.parents[i], c.parents[i]);
    }
    for (int k = 0; k < 6; ++k) EXPECT_EQ(egg.childIVs[k], c.child[k]) << k;
  }
}

TEST(Inheritance, SeedZeroWithPerfectParentsKeepsRandomIVsOutsideThePicks) {
  const int32_t perfect[12] = {31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31};
  cInheritance egg;
  egg.Run(0, perfect);
  // The random IVs come from draws 1 and 2, before the picks, so they can be rebuilt here without
  // running the egg.
  const cIVs random(IVCompositeFromDraws(DrawOf(NextSeed(0)), DrawOf(Advance(0, 2))));
  EXPECT_EQ(egg.randomComposite, random.Composite());
  // A set of flags rather than a count, since two picks may name the same stat and leave more than
  // three stats random.
  bool picked[6] = {};
  for (int s : egg.stats) picked[s] = true;
  for (int k = 0; k < 6; ++k) EXPECT_EQ(egg.childIVs[k], picked[k] ? 31 : static_cast<int32_t>(random.iv[k])) << k;
}

TEST(Inheritance, ParentIVsAbove31CarryIntoTheNeighbouringStat) {
  // Fields that hold no number: 80+k and 90+k. Seed 0x0A passes HP, Defense
  // and Sp. Defense from the first parent.
  int32_t parents[12];
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < 6; ++k) parents[p * 6 + k] = ParentIVDefault(p, k);
  cInheritance egg;
  egg.Run(0x0A, parents);
  const int32_t child[6] = {80, 13, 82, 24, 30, 85};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(egg.childIVs[k], child[k]);
  // Each stat has five bits, and a larger value is not cut to fit. HP 80 is 2 * 32 + 16, so HP
  // reads back as 16 and the 2 spills into Attack, turning 13 into 15. Sp. Defense is the top
  // field, so the excess of its 85 lands in bits 30-31 and it reads back as 21.
  EXPECT_EQ(egg.childComposite, 0xABED49F0u);
  const cIVs back(egg.childComposite);
  const uint32_t readBack[6] = {16, 15, 18, 26, 30, 21};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(back.iv[k], readBack[k]) << k;
}

TEST(Inheritance, RandomDateSeedStaysInItsBounds) {
  // Traced: the top byte is bits 16-23 of the state, 0x34; the hour is (state >> 18) % 24 = 1165 %
  // 24 = 13, or 0x0D; the low half is (state >> 20) + 0x250 = 0x123 + 0x250 = 0x373.
  EXPECT_EQ(RandomDateSeed(0x12345678, 0x2500), 0x340D0373u);
  EXPECT_EQ(RandomDateSeed(0x12345678, 0), 0x340D0000u);
  EXPECT_EQ(RandomDateSeed(0xFFFFFFFF, 0xFFFF), 0xFF0F124Fu);
  // 0x24F and 0x250 lie on either side of the smallest first draw, so limits below, at and above
  // it are all covered.
  const uint32_t limits[] = {0, 1, 0x24F, 0x250, 0x2500, 0xFFFE, 0xFFFF, 0xFFFFFFFF};
  uint32_t r = 1;
  for (int i = 0; i < 2000; ++i) {
    r = NextDateSeedState(r);
    for (uint32_t limit : limits) {
      const uint32_t d = RandomDateSeed(r, limit);
      ASSERT_LE(d & 0xFFFF, limit);
      ASSERT_LT((d >> 16) & 0xFF, 24u);
      ASSERT_EQ(d >> 24, (r >> 16) & 0xFF);
      ASSERT_EQ((d >> 16) & 0xFF, (r >> 18) % 24);
      if (limit >= 0x124F) {  // the first draw 0x250..0x124F always fits
        ASSERT_EQ(d & 0xFFFF, (r >> 20) + 0x250);
      }
    }
  }
}

TEST(EggList, LinesAreByteExact) {
  StringSink out;
  WriteEggIVList(0xFF180250, kParents, 3, out);
  const auto lines = Lines(out.text);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 19), cp932::FromUtf8("00000回,0xFF180250,"));
  EXPECT_EQ(lines[1], cp932::FromUtf8("00001回,0x07CDBC83,27,11,04,24,28,23,どく      ,36  ,後-C,後-S,先-A,"
                                      "27,18,04,09,28,13"));
  EXPECT_EQ(lines[2].substr(0, 19), cp932::FromUtf8("00002回,") + HexSeed(Advance(0xFF180250, 2)) + ",");
  EXPECT_EQ(EggListHeader(), cp932::FromUtf8("  x回目,      Seed, H, A, B, C, D, S,タイプ　　,威力,備考\n"));
}

EggSearchRequest OpenRequest() {
  EggSearchRequest r;
  for (int i = 0; i < 12; ++i) r.parentIVs[i] = kParents[i];
  return r;
}

TEST(EggSearch, LineIsByteExactAndStateSteps) {
  EggSearchRequest req = OpenRequest();
  req.trials = 1;
  uint32_t state = 0x12345678;
  StringSink out;
  const EggSearchOutcome o = RunEggIVSearch(req, state, out);
  EXPECT_EQ(o.found, 1);
  // The date seed comes from the state before it is stepped, hence the same 0x340D0373 as in the
  // bounds test. The third column is that seed advanced by the frame, here 4.
  EXPECT_EQ(out.text, cp932::FromUtf8("0x340D0373,  4回後,0x19F62587,07,11,22,14,11,21,くさ      ,64  ,先-A,先-A,先-C,"
                                      "07,21,22,27,11,21\n"));
  EXPECT_EQ(state, NextDateSeedState(0x12345678));
  EXPECT_EQ(EggSearchHeader(),
            cp932::FromUtf8("  初期seed, 何回後,実際のseed, H, A, B, C, D, S,タイプ　　,威力,備考\n"));
}

TEST(EggSearch, StopsAfterOneLineMoreThanTheLimit) {
  struct Case {
    // The limit is tested after a line is written, so limit 1 gives two lines. That stop comes
    // before the state is stepped: two lines cost one step, and the state still yields the last
    // line's seed. When the trials run out first, as with 5 and 3, each trial has made its step.
    int64_t limit, trials;
    size_t lines;
    int stateSteps;
  };
  // Every egg passes; one frame per trial.
  const Case cases[] = {{1, 99999, 2, 1}, {3, 99999, 4, 3}, {5, 3, 3, 3}, {1, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    EggSearchRequest req = OpenRequest();
    req.limit = c.limit;
    req.trials = c.trials;
    const uint32_t start = 777;
    uint32_t state = start;
    StringSink out;
    RunEggIVSearch(req, state, out);
    const auto lines = Lines(out.text);
    ASSERT_EQ(lines.size(), c.lines);
    uint32_t expect = start;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].substr(0, 10), HexSeed(RandomDateSeed(expect, 0x2500)));
      expect = NextDateSeedState(expect);
    }
    uint32_t stepped = start;
    for (int i = 0; i < c.stateSteps; ++i) stepped = NextDateSeedState(stepped);
    EXPECT_EQ(state, stepped);
  }
}

TEST(EggSearch, FrameRangeGivesEverySeedFromMinToMax) {
  struct Case {
    int32_t min, max;
    int first, last;
  };
  // With min above max, only max is used: 6 and 4 give frame 4 alone. Frame 0 is the date seed
  // itself.
  const Case cases[] = {{2, 5, 2, 5}, {6, 4, 4, 4}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min);
    EggSearchRequest req = OpenRequest();
    req.framesMin = c.min;
    req.framesMax = c.max;
    req.limit = 1000;
    req.trials = 2;
    uint32_t state = 99;
    StringSink out;
    RunEggIVSearch(req, state, out);
    const auto lines = Lines(out.text);
    const int perTrial = c.last - c.first + 1;
    ASSERT_EQ(lines.size(), static_cast<size_t>(2 * perTrial));
    for (size_t i = 0; i < lines.size(); ++i) {
      const int frame = c.first + static_cast<int>(i) % perTrial;
      const uint32_t d = static_cast<uint32_t>(std::stoul(lines[i].substr(2, 8), nullptr, 16));
      char frameText[8];
      std::snprintf(frameText, sizeof frameText, "%3d", frame);
      EXPECT_EQ(lines[i].substr(11, 3), frameText);
      EXPECT_EQ(lines[i].substr(19, 10), HexSeed(Advance(d, frame)));
    }
  }
}

TEST(EggSearch, FilterKeepsOnlyWantedEggs) {
  EggSearchRequest req = OpenRequest();
  req.limit = 1000000;
  req.trials = 4000;
  req.ivMin[0] = 20;    // HP
  req.hpType = 8;       // ほのお
  req.hpMinPower = 99;  // counts as 70
  uint32_t state = 5;
  StringSink out;
  const EggSearchOutcome o = RunEggIVSearch(req, state, out);
  const auto lines = Lines(out.text);
  ASSERT_GT(lines.size(), 0u);
  EXPECT_EQ(static_cast<size_t>(o.found), lines.size());
  EXPECT_EQ(o.trialsRun, 4000);
  for (const auto& l : lines) {
    // Byte columns: the date seed fills 0-9, the frame 11-13, the advanced seed 19-28, and the six
    // IVs start at 30, three bytes apart. The type follows at 48, padded to ten bytes, and the
    // power at 59.
    EXPECT_GE(std::stoi(l.substr(30, 2)), 20) << l;
    EXPECT_EQ(l.substr(48, 10), cp932::FromUtf8(cp932::PadRight("ほのお", 10)));
    EXPECT_EQ(l.substr(59, 4), "70  ");
  }
}

// Accepts the first write and reports failure from then on, so a writer that carries on regardless
// shows up as a count above 1.
class FailingSink final : public TextSink {
 public:
  void Write(std::string_view) override { ++writes; }
  bool Ok() const override { return writes == 0; }
  int writes = 0;
};

TEST(EggSearch, StopsWhenTheFileCannotBeWritten) {
  EggSearchRequest req = OpenRequest();
  req.limit = 1000000;
  req.trials = 1000;
  uint32_t state = 1;
  FailingSink sink;
  RunEggIVSearch(req, state, sink);
  EXPECT_EQ(sink.writes, 1);
  FailingSink listSink;
  WriteEggIVList(0, kParents, 100, listSink);
  EXPECT_EQ(listSink.writes, 1);
}

}  // namespace

TEST(EggSearch, AStopRequestEndsBothListsEarlyAfterWholeLines) {
  // Every egg passes: a line per egg, checked every 4096 eggs.
  EggSearchRequest req = OpenRequest();
  req.trials = 100000;
  // Far above the number of trials, so only the stop request can end the search.
  req.limit = int64_t{1} << 40;
  uint32_t state = 1;
  RunProgress stop;
  stop.stop = true;
  req.progress = &stop;
  StringSink out;
  const EggSearchOutcome o = RunEggIVSearch(req, state, out);
  // The stop is noticed at egg 4096 before that egg is written or counted, which leaves 4095 of
  // each.
  EXPECT_EQ(o.found, 4095);
  EXPECT_EQ(o.trialsRun, 4095);
  EXPECT_EQ(out.text.back(), '\n');

  StringSink all, part;
  WriteEggIVList(0xFF180250, kParents, kEggListLines, all);
  WriteEggIVList(0xFF180250, kParents, kEggListLines, part, &stop);
  // The stopped list must be an exact prefix of the full one, so stopping changes no line already
  // written. Its 1023 lines show a shorter check interval than the search has.
  EXPECT_EQ(all.text.compare(0, part.text.size(), part.text), 0);
  EXPECT_EQ(std::count(part.text.begin(), part.text.end(), '\n'), 1023);
}
