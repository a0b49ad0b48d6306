#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "core/values.h"
#include "sweetscent_helpers.h"

namespace {

// Search line fields: 0 "候補n ", 1 seed, 2 date seed text, 3 PID, 4-9 IVs,
// 10 type, 11 power, 12 nature, 13 ability, 14 gender, 15 slot, 16 lead, [17 ★].
struct Found {
  uint32_t seed, pid, ivs, slot;
  std::string date, lead;
  bool shiny;
};

std::vector<Found> Search(const SweetScentForm& f, const TimeSeedForm& tf, RunResult* result = nullptr,
                          std::string* raw = nullptr) {
  const SweetScentSettings s = ReadSweetScentSettings(f);
  LiveChoices c;
  RunProgress progress;
  c.startPoint = StartPointOf(f.startPoint);
  StringSink out;
  const RunResult r = FindTimeAdjustSeeds(s, ReadTimeSeedSettings(tf), c, progress, out);
  if (result) *result = r;
  if (raw) *raw = out.text;
  std::vector<Found> found;
  for (const auto& l : Lines(out.text)) {
    EXPECT_GE(l.size(), 17u);
    if (l.size() < 17) break;
    found.push_back({Hex(l[1]), Hex(l[3]), CompositeOf(l, 4), static_cast<uint32_t>(std::stoi(l[15].substr(1, 2))),
                     l[2], l[16], l.size() > 17 && l[17] == "★"});
  }
  return found;
}

SweetScentForm FixedIVs(const cIVs& ivs) {
  SweetScentForm f;
  for (int k = 0; k < 6; ++k) f.ivMin[k] = f.ivMax[k] = std::to_string(ivs.iv[k]);
  return f;
}

int LeadOf(const std::string& label, int* syncNature) {
  if (label == "特になし") return kLeadNone;
  if (label == "プレッシャー等") return kLeadExtraDraw;
  for (int n = 0; n < 25; ++n)
    if (label == std::string("シンクロ（") + kNatureNames[n] + "）") {
      *syncNature = n;
      return kLeadSynchronize;
    }
  ADD_FAILURE() << label;
  return kLeadNone;
}

// Start point 4: exactly the seeds that give the IVs, in their order, PID 0,
// slot 0, no lead.
TEST(TimeAdjustSearch, IVsOnlyListsEverySeedOfTheIVs) {
  const cIVs ivs(0x2A5B1C3D & 0x3FFFFFFF);
  SweetScentForm f = FixedIVs(ivs);
  f.startPoint = 4;
  TimeSeedForm tf;
  tf.countLimit = "1000";
  const auto found = Search(f, tf);
  uint32_t seeds[100];
  const int n = SeedsFromIVsLiteral(ivs.composite, seeds);
  ASSERT_EQ(found.size(), static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(found[i].seed, seeds[i]);
    EXPECT_EQ(found[i].pid, 0u);
    EXPECT_EQ(found[i].ivs, ivs.composite);
    EXPECT_EQ(found[i].slot, 0u);
    EXPECT_EQ(found[i].lead, "特になし");
    EXPECT_FALSE(found[i].shiny);
  }
}

// Wide ranges of the second IV word take the bucketed path; it must list the
// same seeds in the same order as one recovery per combination.
TEST(TimeAdjustSearch, WideRangesListTheSeedsOfEveryCombinationInOrder) {
  SweetScentForm f;
  f.startPoint = 4;
  f.ivMin = {"7", "19", "30", "0", "0", "0"};
  f.ivMax = {"7", "19", "30", "31", "31", "1"};
  TimeSeedForm tf;
  tf.countLimit = "1000000";
  tf.lowMin = "0";
  tf.lowMax = "0xFFFF";
  tf.descending = {false, true, false, true, false, true};
  const auto found = Search(f, tf);
  std::vector<uint32_t> expected;
  uint32_t seeds[100];
  for (int spe = 31; spe >= 0; --spe)
    for (int spa = 0; spa <= 31; ++spa)
      for (int spd = 1; spd >= 0; --spd) {
        const int32_t iv[6] = {7, 19, 30, spe, spa, spd};
        const int n = SeedsFromIVs(cIVs::Pack(iv), seeds);
        expected.insert(expected.end(), seeds, seeds + n);
      }
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) ASSERT_EQ(found[i].seed, expected[i]) << i;
}

// Every line, replayed forward from its seed by the encounter routine with
// the line's lead, gives back the line's slot, PID and IVs; a creature met in
// the forward simulation is found back.
TEST(TimeAdjustSearch, EveryFoundSeedReplaysForward) {
  struct Case {
    int start;
    bool surfing;
    int offset;
  };
  for (const Case& c : {Case{1, false, 0}, Case{1, true, 0}, Case{2, false, 0}, Case{3, false, 0}, Case{3, false, 3},
                        Case{1, false, 1}}) {
    SCOPED_TRACE("start " + std::to_string(c.start) + (c.surfing ? " surfing" : "") + " offset " +
                 std::to_string(c.offset));
    // Creatures of the forward routine from a few frames.
    for (uint32_t frameSeed : {0x00C0FFEEu, 0x8BADF00Du, 0x13572468u}) {
      const Encounter want = ReferenceEncounter(frameSeed, c.start, kLeadNone, 0, c.surfing, c.offset);
      SweetScentForm f = FixedIVs(cIVs(want.ivs));
      f.startPoint = c.start;
      f.encountType = c.surfing ? 1 : 0;
      f.offset = std::to_string(c.offset);
      TimeSeedForm tf;
      tf.countLimit = "100000";
      const auto found = Search(f, tf);
      bool foundWanted = false;
      for (const Found& x : found) {
        int syncNature = 0;
        const int lead = LeadOf(x.lead, &syncNature);
        const Encounter e = ReferenceEncounter(x.seed, c.start, lead, syncNature, c.surfing, c.offset);
        EXPECT_EQ(e.pid, x.pid);
        EXPECT_EQ(e.ivs, x.ivs);
        if (c.start == 1) {
          EXPECT_EQ(e.slot, x.slot);
        }
        if (lead == kLeadSynchronize) {
          // The synchronize check succeeded.
          EXPECT_LT(DrawOf(Advance(x.seed, c.start == 1 ? (c.surfing ? 3 : 2) : 1)), 0x8000u);
        }
        if (x.pid == want.pid && lead == kLeadNone) foundWanted = true;
      }
      EXPECT_TRUE(foundWanted);
    }
  }
}

TEST(TimeAdjustSearch, VariantsCountLimitAndSlotBoxes) {
  const Encounter want = ReferenceEncounter(0x0F1E2D3C, 1, kLeadNone, 0, false, 0);
  TimeSeedForm tf;
  tf.countLimit = "100000";
  SweetScentForm f = FixedIVs(cIVs(want.ivs));
  const auto all = Search(f, tf);
  // Lines come per candidate in the variant order; a synchronize line needs
  // the check draw below 0x8000, so some candidates stop after variant 0.
  int complete = 0, cut = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(all[i].lead, "特になし");
    if (i + 2 < all.size() && all[i + 1].lead != "特になし") {
      EXPECT_EQ(all[i + 1].lead.rfind("シンクロ（", 0), 0u);
      EXPECT_EQ(all[i + 2].lead, "プレッシャー等");
      EXPECT_EQ(all[i + 1].pid, all[i].pid);
      i += 2;
      ++complete;
    } else {
      ++cut;
    }
  }
  EXPECT_GT(complete, 0);
  EXPECT_GT(cut, 0);

  // Count limit 1: the run ends with the first complete candidate; lines of
  // earlier cut-short candidates stay.
  tf.countLimit = "1";
  const auto first = Search(f, tf);
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[first.size() - 3].lead, "特になし");
  EXPECT_EQ(first.back().lead, "プレッシャー等");
  for (size_t i = 0; i + 3 < first.size(); ++i) EXPECT_EQ(first[i].lead, "特になし");
  EXPECT_EQ(std::vector<Found>(all.begin(), all.begin() + static_cast<long>(first.size())).size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].seed, all[i].seed);

  // A slot box off: no line of any variant whose own slot is off, and a
  // candidate whose variant-0 slot is off gives no line at all.
  tf.countLimit = "100000";
  f.slotBoxes.fill(true);
  f.slotBoxes[all[0].slot] = false;
  const auto someOff = Search(f, tf);
  for (const Found& x : someOff) EXPECT_NE(x.slot, all[0].slot);
  for (const Found& x : someOff) EXPECT_NE(x.seed, all[0].seed);

  // Start point 2 has no slot draw: the boxes play no part and the slot
  // column reads 0, as in the forward list.
  f.startPoint = 2;
  f.slotBoxes.fill(false);
  const auto stationary = Search(f, tf);
  ASSERT_FALSE(stationary.empty());
  for (const Found& x : stationary) {
    EXPECT_EQ(x.slot, 0u);
    EXPECT_NE(x.lead, "プレッシャー等");
  }
}

// The lines are the printf format of the file applied to cp932 texts (the
// values themselves are checked by the replay above).
TEST(TimeAdjustSearch, LinesAreByteExact) {
  SweetScentForm f = FixedIVs(cIVs(0x0BADCAFE & 0x3FFFFFFF));
  f.tid = "1000";
  f.sid = "2000";
  f.landMap = 1;
  TimeSeedForm tf;
  tf.countLimit = "100";
  std::string raw;
  const auto found = Search(f, tf, nullptr, &raw);
  ASSERT_FALSE(found.empty());
  const std::string format =
      cp932::FromUtf8("候補%04d ,0x%08X,%-10s,0x%08X,%s,%-8s,% 4d,%-10s,%4s,% 4d,(%02d)%-14s,%s%s\n");
  std::string expected = cp932::FromUtf8(
      "候補     ,  シード  ,      初期シード候補    ,   性格値 , H, A, B, C, D, S, タイプ ,威力,   性格   ,特性  ,"
      "性別,    エンカウント  ,先頭特性 \n");
  int count = 0;
  for (const Found& x : found) {
    const cIVs ivs(x.ivs);
    char buf[512];
    std::snprintf(buf, sizeof buf, format.c_str(), ++count, x.seed,
                  cp932::FromUtf8(FindTimeSeedBefore(x.seed, 0x256, 0x1000, 999999, true)).c_str(), x.pid,
                  ivs.Text().c_str(), cp932::FromUtf8(ivs.HiddenPowerTypeName()).c_str(), ivs.HiddenPowerPower(),
                  cp932::FromUtf8(kNatureNames[x.pid % 25]).c_str(), cp932::FromUtf8(AbilityText(x.pid)).c_str(),
                  x.pid & 0xFF, x.slot, cp932::FromUtf8(LandEncounterTable[1][x.slot]).c_str(),
                  cp932::FromUtf8(x.lead).c_str(), IsShinyPID(x.pid, 1000, 2000) ? cp932::FromUtf8(",★").c_str() : "");
    expected += buf;
  }
  EXPECT_EQ(raw, expected);
}

TEST(TimeAdjustSearch, DateSeedColumnAndEvenOnly) {
  SweetScentForm f = FixedIVs(cIVs(0x1F3E5D7C & 0x3FFFFFFF));
  f.startPoint = 4;
  TimeSeedForm tf;
  tf.countLimit = "1000";
  for (bool even : {true, false}) {
    tf.lowMin = "0";
    tf.lowMax = "0xFFFF";
    SweetScentSettings s = ReadSweetScentSettings(f);
    LiveChoices c;
    RunProgress progress;
    c.startPoint = StartPoint::IVs;
    c.evenOnly = even;
    StringSink out;
    FindTimeAdjustSeeds(s, ReadTimeSeedSettings(tf), c, progress, out);
    for (const auto& l : Lines(out.text)) {
      const uint32_t e = Hex(l[1]);
      const int back = std::stoi(l[2]);
      const uint32_t found = Hex(l[2].substr(l[2].find("0x")));
      EXPECT_EQ(found, Retreat(e, back));
      EXPECT_LE((found >> 16) & 0xFF, 23u);
      if (even) {
        EXPECT_EQ(back % 2, 0);
      }
      // Nothing nearer qualifies.
      for (int i = 0; i < back; ++i)
        if (!even || i % 2 == 0) {
          EXPECT_GT((Retreat(e, i) >> 16) & 0xFF, 23u);
        }
    }
  }
  tf.lowMin = "0x1000";
  tf.lowMax = "0x256";
  for (const Found& x : Search(f, tf)) EXPECT_EQ(x.date, "  見つかりませんでした  ");
}

TEST(TimeAdjustSearch, EnumerationDirectionBoundsAndStop) {
  SweetScentForm f;
  f.startPoint = 4;
  TimeSeedForm tf;
  tf.countLimit = "1";
  // Every box checked, full ranges: the first combination is all IVs 31.
  auto found = Search(f, tf);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].ivs, 0x3FFFFFFFu);
  tf.descending.fill(false);
  found = Search(f, tf);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].ivs, 0u);

  // Bounds past 31 enumerate only real IVs; an empty range gives nothing.
  tf.countLimit = "100000";
  f.ivMin = {"31", "31", "31", "30", "31", "31"};
  f.ivMax = {"40", "31", "31", "31", "31", "31"};
  RunResult r;
  found = Search(f, tf, &r);
  EXPECT_EQ(r.frames, 2);
  for (const Found& x : found) EXPECT_EQ(x.ivs | (1u << 15), 0x3FFFFFFFu);
  f.ivMin[0] = "5";
  f.ivMax[0] = "4";
  std::string raw;
  EXPECT_TRUE(Search(f, tf, &r, &raw).empty());
  EXPECT_EQ(r.frames, 0);
  EXPECT_EQ(raw, cp932::FromUtf8(
                     "候補     ,  シード  ,      初期シード候補    ,   性格値 , H, A, B, C, D, S, タイプ ,威力,   "
                     "性格   ,特性  ,性別,    エンカウント  ,先頭特性 \n"));

  // A stop request ends the run at the next combination.
  SweetScentForm full;
  LiveChoices c;
  RunProgress progress;
  progress.stop = true;
  StringSink out;
  r = FindTimeAdjustSeeds(ReadSweetScentSettings(full), ReadTimeSeedSettings(TimeSeedForm()), c, progress, out);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.frames, 1);
}

}  // namespace
