/*
 * Checks the forward encounter list that WriteSweetScentList produces against ReferenceEncounter,
 * which follows the same draws one at a time. The comparing tests fill a SweetScentForm, run it
 * through RunList into memory and match the text with encounters computed from a seed stepped
 * alongside. That seed starts at PrevSeed of the form's seed and advances before use, so the first
 * compared frame carries the form's seed itself. Other tests cover frame counts, early ends of a
 * run and the conversion of form texts into settings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "core/values.h"
#include "platform/convert.h"
#include "platform/outfile.h"
#include "sweetscent_helpers.h"

namespace {

// The start point reaches the run twice: ReadSweetScentSettings uses it for the nature code, and
// the run takes it from LiveChoices. Both are filled from the same form here, so they agree. Pass
// result only when the frame count or stop state matters.
std::string RunList(const SweetScentForm& f, RunResult* result = nullptr) {
  const SweetScentSettings s = ReadSweetScentSettings(f);
  LiveChoices c;
  RunProgress progress;
  c.startPoint = StartPointOf(f.startPoint);
  StringSink out;
  RunResult r = WriteSweetScentList(s, c, progress, out);
  if (result) *result = r;
  return out.text;
}

struct DrawCase {
  int start;
  int lead;
  int syncNature;
  bool surfing;
  // Draws skipped before the PID pair at start point 3; the reference ignores it at the others.
  int offset;
};

// Every start point and lead: the frame the simulator writes is the one the
// draws give when followed by hand.
TEST(SweetScentList, EachStartPointAndLeadDrawsInTheGamesOrder) {
  // Some rows set inputs that must have no effect: Synchronize at start 3, where no nature is
  // drawn, and the extra draw and offset 7 at start 4, where the IVs are the first draws.
  const DrawCase cases[] = {
      {1, kLeadNone, 0, false, 0},        {1, kLeadSynchronize, 13, false, 0}, {1, kLeadExtraDraw, 0, false, 0},
      {1, kLeadNone, 0, true, 0},         {1, kLeadSynchronize, 3, true, 0},   {1, kLeadExtraDraw, 0, true, 0},
      {2, kLeadNone, 0, false, 0},        {2, kLeadExtraDraw, 0, false, 0},    {2, kLeadSynchronize, 24, false, 0},
      {3, kLeadSynchronize, 5, false, 0}, {3, kLeadNone, 0, false, 2},         {4, kLeadExtraDraw, 0, false, 7}};
  for (const DrawCase& dc : cases) {
    SweetScentForm f;
    f.seed = "0x1234ABCD";
    f.counter = "300";
    f.startPoint = dc.start;
    f.lead = dc.lead;
    f.syncNature = dc.syncNature;
    f.encountType = dc.surfing ? 1 : 0;
    f.waterMap = 1;
    f.offset = std::to_string(dc.offset);
    const auto lines = Lines(RunList(f));
    ASSERT_EQ(lines.size(), 300u);
    uint32_t base = PrevSeed(0x1234ABCD);
    for (int i = 0; i < 300; ++i) {
      base = NextSeed(base);
      const Encounter e = ReferenceEncounter(base, dc.start, dc.lead, dc.syncNature, dc.surfing, dc.offset);
      const auto& l = lines[i];
      SCOPED_TRACE("start " + std::to_string(dc.start) + " lead " + std::to_string(dc.lead) + " frame " +
                   std::to_string(i));
      // Fields 0 to 14 are present on each line and a shiny frame adds one more, so this is a
      // lower bound. It is fatal because the checks below index up to 14.
      ASSERT_GE(l.size(), 15u);
      EXPECT_EQ(Hex(l[1]), base);
      EXPECT_EQ(Hex(l[2]), e.pid);
      EXPECT_EQ(CompositeOf(l, 3), e.ivs);
      const uint32_t slot = dc.start == 1 ? e.slot : 0;
      EXPECT_EQ(l[14].substr(0, 4), (slot < 10 ? "(0" : "(") + std::to_string(slot) + ")");
      // Locates the Synchronize check draw independently: third when surfing at start 1 (after the
      // slot and surf draws), second on land, first at start 2. Below 0x8000 the chosen nature is
      // forced; otherwise the nature is drawn and nothing more is asserted.
      if (dc.lead == kLeadSynchronize && dc.start != 3 &&
          (DrawOf(Advance(base, dc.start == 1 ? (dc.surfing ? 3 : 2) : 1)) < 0x8000)) {
        EXPECT_EQ(e.pid % 25, static_cast<uint32_t>(dc.syncNature));
      }
    }
  }
}

// The line is the printf format of the file applied to cp932 texts; the
// header is the file's heading.
TEST(SweetScentList, LinesAreByteExact) {
  SweetScentForm f;
  f.seed = "0";
  f.counter = "40";
  f.landMap = 113;
  f.tid = "0";
  f.sid = "0";
  const std::string text = RunList(f);
  const std::string header = cp932::FromUtf8(
      "   回数   ,  シード  ,  性格値  , H, A, B, C, D, S,タイプ  ,威力,   性格   , 特性 ,性別値,   エンカウント   "
      ",その他\n");
  ASSERT_EQ(text.substr(0, header.size()), header);
  // Widths such as %-14s count bytes, so format and texts become cp932 before snprintf. A kana
  // takes two bytes there but three in UTF-8, which would change the padding.
  const std::string format = cp932::FromUtf8("%06d回目,0x%08X,0x%08X,%s,%-8s,% 4d,%-10s,%4s,% 6d,(%02d)%-14s%s\n");
  std::string expected = header;
  uint32_t base = PrevSeed(0);
  for (int i = 0; i < 40; ++i) {
    base = NextSeed(base);
    const Encounter e = ReferenceEncounter(base, 1, kLeadNone, 0, false, 0);
    const cIVs ivs(e.ivs);
    char buf[256];
    std::snprintf(buf, sizeof buf, format.c_str(), i, base, e.pid, ivs.Text().c_str(),
                  cp932::FromUtf8(ivs.HiddenPowerTypeName()).c_str(), ivs.HiddenPowerPower(),
                  cp932::FromUtf8(kNatureNames[e.pid % 25]).c_str(), cp932::FromUtf8(AbilityText(e.pid)).c_str(),
                  e.pid & 0xFF, e.slot, cp932::FromUtf8(LandEncounterTable[113][e.slot]).c_str(),
                  IsShinyPID(e.pid, 0, 0) ? cp932::FromUtf8(",★").c_str() : "");
    expected += buf;
  }
  EXPECT_EQ(text, expected);
  // Frame 0 of seed 0 as the current seed is seed 0 itself.
  EXPECT_EQ(Lines(text)[0][1], "0x00000000");
}

TEST(SweetScentList, SeedFlagCountAndSlotBoxes) {
  SweetScentForm f;
  f.seed = "0";
  // With the flag off the list begins one step earlier, so seed 0 gives PrevSeed(0) on the first
  // line.
  f.currentSeed = false;
  f.counter = "1";
  EXPECT_EQ(Hex(Lines(RunList(f))[0][1]), PrevSeed(0));

  for (const char* count : {"0", "-5"}) {
    f.counter = count;
    EXPECT_TRUE(Lines(RunList(f)).empty()) << count;
  }
  // Every slot off: only the header, but every frame is still gone through.
  f.counter = "500";
  f.slotBoxes.fill(false);
  RunResult r;
  EXPECT_TRUE(Lines(RunList(f, &r)).empty());
  // frames counts the frames worked through, not the lines written.
  EXPECT_EQ(r.frames, 500);
  // The slot boxes act only at start point 1.
  f.startPoint = 2;
  EXPECT_EQ(Lines(RunList(f)).size(), 500u);

  f.counter = "0x7FFFFFFF";
  EXPECT_EQ(ReadSweetScentSettings(f).frameCount, 200000000);
  // The cut comes before the cap of 200000000: 0x100000005 leaves 5, while capping first would
  // give 200000000.
  f.counter = "0x100000005";  // read as 64 bits and cut to 32
  EXPECT_EQ(ReadSweetScentSettings(f).frameCount, 5);
  f.hpPower = "100";
  EXPECT_EQ(ReadSweetScentSettings(f).hpMinPower, 70);
}

// Surfing with only slot 0 shown: written exactly when the first draw / 656
// is below 60.
TEST(SweetScentList, SurfingSlotZeroOnly) {
  SweetScentForm f;
  f.seed = "0xCAFE0001";
  f.counter = "1000";
  f.encountType = 1;
  f.waterMap = 1;
  f.slotBoxes.fill(false);
  f.slotBoxes[0] = true;
  const auto lines = Lines(RunList(f));
  size_t n = 0;
  uint32_t base = PrevSeed(0xCAFE0001);
  for (int i = 0; i < 1000; ++i) {
    base = NextSeed(base);
    // A 16-bit draw / 656 gives 0 to 99, and below 60 means a draw under 39360. Skipped frames
    // leave n alone, so n follows the written lines while i follows the frames.
    if (DrawOf(NextSeed(base)) / 656 >= 60) continue;
    ASSERT_LT(n, lines.size());
    EXPECT_EQ(Hex(lines[n][1]), base);
    EXPECT_EQ(Hex(lines[n][2]), ReferenceEncounter(base, 1, kLeadNone, 0, true, 0).pid);
    // Four kana fill 8 of the 14 bytes in cp932, hence six spaces.
    EXPECT_EQ(lines[n][14], "(00)コダック      ");
    ++n;
  }
  // The loop proves that each expected line is there; this rules out extra ones at the end.
  EXPECT_EQ(n, lines.size());
}

// Each filter keeps exactly the frames that satisfy it.
TEST(SweetScentList, FiltersKeepExactlyTheMatchingFrames) {
  struct FilterCase {
    const char* what;
    void (*set)(SweetScentForm&);
    bool (*keep)(const Encounter&);
  };
  // A combo item is one above the value it selects: nature 14 keeps pid % 25 == 13 and ability 2
  // keeps a low PID bit of 1. The lambdas capture nothing so that they convert to function
  // pointers, which means a limit stands in both set and keep and must be changed in both.
  const FilterCase cases[] = {
      {"nature", [](SweetScentForm& f) { f.nature = 14; }, [](const Encounter& e) { return e.pid % 25 == 13; }},
      {"ability", [](SweetScentForm& f) { f.ability = 2; }, [](const Encounter& e) { return (e.pid & 1) == 1; }},
      {"gender", [](SweetScentForm& f) { f.genderMax = "30"; },
       [](const Encounter& e) { return (e.pid & 0xFF) <= 30; }},
      {"shiny",
       [](SweetScentForm& f) {
         f.shiny = true;
         f.tid = "12345";
         f.sid = "54321";
       },
       [](const Encounter& e) { return IsShinyPID(e.pid, 12345, 54321); }},
      {"ivs",
       [](SweetScentForm& f) {
         // The IV boxes follow the storage order, where index 3 is Speed, although a written line
         // puts S last.
         f.ivMin[3] = "20";
         f.ivMax[0] = "15";
       },
       [](const Encounter& e) { return cIVs(e.ivs).Spe() >= 20 && cIVs(e.ivs).HP() <= 15; }},
      {"hidden power",
       [](SweetScentForm& f) {
         f.hpType = 10;  // みず
         f.hpPower = "60";
       },
       [](const Encounter& e) { return cIVs(e.ivs).HiddenPowerType() == 9 && cIVs(e.ivs).HiddenPowerPower() >= 60; }},
      {"slotBoxes",
       [](SweetScentForm& f) {
         f.slotBoxes.fill(false);
         f.slotBoxes[6] = f.slotBoxes[11] = true;
       },
       [](const Encounter& e) { return e.slot == 6 || e.slot == 11; }},
  };
  for (const FilterCase& fc : cases) {
    SweetScentForm f;
    f.seed = "0x89ABCDEF";
    f.counter = "20000";
    fc.set(f);
    const auto lines = Lines(RunList(f));
    std::vector<uint32_t> expected;
    uint32_t base = PrevSeed(0x89ABCDEF);
    for (int i = 0; i < 20000; ++i) {
      base = NextSeed(base);
      if (fc.keep(ReferenceEncounter(base, 1, kLeadNone, 0, false, 0))) expected.push_back(base);
    }
    std::vector<uint32_t> got;
    for (const auto& l : lines) got.push_back(Hex(l[1]));
    // The generator does not repeat a seed within 20000 steps, so equal seed lists mean the same
    // frames in the same order.
    EXPECT_EQ(got, expected) << fc.what;
    // Two empty lists would also compare equal, so the case must match at least one frame.
    EXPECT_FALSE(expected.empty()) << fc.what;
    if (std::string(fc.what) == "shiny") {
      for (const auto& l : lines) EXPECT_EQ(l.back(), "★");
    }
  }
}

TEST(SweetScentList, StopEndsAfterTheCurrentFrame) {
  SweetScentForm f;
  f.counter = "1000";
  const SweetScentSettings s = ReadSweetScentSettings(f);
  LiveChoices c;
  RunProgress progress;
  // Set before the run begins, yet the first frame is still written. RunList cannot be used here
  // because its RunProgress is local.
  progress.stop = true;
  StringSink out;
  const RunResult r = WriteSweetScentList(s, c, progress, out);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.frames, 1);
  EXPECT_EQ(Lines(out.text).size(), 1u);
}

// A sink that stops taking text after a few lines.
class FullSink final : public TextSink {
 public:
  // The write that brings the total to 1000 bytes fails, and ok_ then stays false; the short
  // circuit also stops the counting.
  void Write(std::string_view bytes) override { ok_ = ok_ && (written_ += bytes.size()) < 1000; }
  bool Ok() const override { return ok_; }

 private:
  size_t written_ = 0;
  bool ok_ = true;
};

TEST(SweetScentList, AFailedWriteEndsTheRun) {
  SweetScentForm f;
  // Far above both frame bounds below, so reaching the count cannot pass for a run ended by the
  // failed write.
  f.counter = "1000000";
  LiveChoices c;
  RunProgress progress;
  FullSink out;
  const RunResult r = WriteSweetScentList(ReadSweetScentSettings(f), c, progress, out);
  EXPECT_TRUE(r.stopped);
  // At roughly 100 bytes a line, 1000 bytes last about ten lines; 20 leaves slack.
  EXPECT_LT(r.frames, 20);
  // Written on the file's own thread, a full disk ends the run once the
  // buffers in flight (about a megabyte, some ten thousand lines) are full.
  if (std::filesystem::exists("/dev/full")) {
    // On Linux, writes to /dev/full fail with "no space left", while opening it succeeds. The
    // failure surfaces later than with FullSink, and Close reports it too.
    OutputFile full;
    ASSERT_TRUE(full.Open("/dev/full", OutputFile::Writing::InBackground));
    LiveChoices c2;
    RunProgress progress2;
    const RunResult r2 = WriteSweetScentList(ReadSweetScentSettings(f), c2, progress2, full);
    EXPECT_TRUE(r2.stopped);
    EXPECT_LT(r2.frames, 30000);
    EXPECT_FALSE(full.Close());
  }
}

TEST(SweetScentSettingsRead, ConversionsAndChoicesWithoutAnItem) {
  SweetScentForm f;
  f.ivMin[2] = "abc";
  try {
    ReadSweetScentSettings(f);
    FAIL();
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' は有効な整数値ではありません");
  }
  // A fresh form is needed, since the bad IV text would make each later read throw.
  f = SweetScentForm();
  f.seed = "0x12345678";
  f.lead = kLeadSynchronize;
  f.syncNature = 7;
  EXPECT_EQ(ReadSweetScentSettings(f).natureCode, 7);
  EXPECT_EQ(ReadSweetScentSettings(f).baseSeed, PrevSeed(0x12345678));
  // Start point 3 draws a PID without a nature, so the code is 254 even though Synchronize with
  // nature 7 is still selected.
  f.startPoint = 3;
  EXPECT_EQ(ReadSweetScentSettings(f).natureCode, 254);
  // No selected item in the lead or its nature combo: no lead, never a code
  // outside what the nature decision knows.
  f.startPoint = 1;
  f.syncNature = -1;
  EXPECT_EQ(ReadSweetScentSettings(f).natureCode, 255);
  f.lead = -1;
  EXPECT_EQ(ReadSweetScentSettings(f).natureCode, 255);
  EXPECT_FALSE(ReadSweetScentSettings(f).leadExtraDraw);
  // Filter combos without an item restrict nothing.
  f.nature = f.ability = f.hpType = -1;
  const SweetScentSettings s = ReadSweetScentSettings(f);
  EXPECT_EQ(s.nature, 255);
  EXPECT_EQ(s.ability, 255);
  EXPECT_EQ(s.hpType, 255);
  f.counter = "10";
  // All 10 frames must come through, which shows that 255 really filters nothing out.
  EXPECT_EQ(Lines(RunList(f)).size(), 10u);
}

}  // namespace
