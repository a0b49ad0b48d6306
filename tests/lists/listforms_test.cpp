// The readers of the list page's forms: defaults, cuts and clamps, the staged
// reading of the frame lists, and the caption tables.
#include <gtest/gtest.h>

#include "lists/listforms.h"

// Numeric filter fields fall back to a default when their text does not parse, so the read still
// ends without an error; count, seed and trainer ID are held to a stricter rule in the next test.
TEST(ListForms, FrameListFieldsThatHoldNoNumberTakeTheirDefaults) {
  FrameListForm f;
  f.genderMax = "abc";  // no number: 0
  f.ivMin = {"", "x", "31", "300", "0x1F", "-1"};
  f.hpPower = "?";
  f.seed = "0x1FFFFFFFF";  // 64-bit, cut to 32
  f.start = "0";           // start offset -1
  f.tid = "0x10";
  f.sid = "3";
  const FrameListReading r = ReadFrameListForm(f, ListMethodSettingRecord{});
  ASSERT_FALSE(r.error);
  const strShinyFilterRecord& filter = r.request.filter;
  EXPECT_EQ(filter.genderMax, 0);
  // The empty text and "x" both give 16. 300 is 0x12C, whose low byte 0x2C is 44, and -1 ends in
  // 0xFF, which is 255.
  const std::array<uint8_t, 6> ivs{16, 16, 31, 44, 31, 255};  // low 8 bits
  EXPECT_EQ(filter.ivMin, ivs);
  EXPECT_EQ(filter.hpMinPower, 0);
  // The prefix makes the trainer ID 16, not 10; 0x10 and 3 have no bit in common and combine to
  // 0x13.
  EXPECT_EQ(filter.tsv, 0x13u);
  EXPECT_EQ(r.request.seed, 0xFFFFFFFFu);
  EXPECT_EQ(r.request.run.offset, -1);
  EXPECT_EQ(r.request.kind, FrameListKind::Sync);
  EXPECT_FALSE(r.countLowered);
}

// Count, seed and trainer ID are read in that order. countLowered and seedRead tell how far the
// reading came, so in the third row the count is already lowered when the seed "zz" ends it.
TEST(ListForms, FrameListReadingStopsAtTheFirstFieldThatHoldsNoNumber) {
  const struct {
    const char* count;
    const char* seed;
    const char* tid;
    bool lowered, seedRead;
    const char* error;  // nullptr: none
  } cases[] = {
      {"300000000", "1", "0", true, true, nullptr},
      {"abc", "1", "0", false, false, "'abc' は有効な整数値ではありません"},
      {"300000000", "zz", "0", true, false, "'zz' は有効な整数値ではありません"},
      {"10", "1", "1.5", false, true, "'1.5' は有効な整数値ではありません"},
  };
  for (const auto& c : cases) {
    FrameListForm f;
    f.count = c.count;
    f.seed = c.seed;
    f.tid = c.tid;
    const FrameListReading r = ReadFrameListForm(f, ListMethodSettingRecord{});
    EXPECT_EQ(r.countLowered, c.lowered) << c.count;
    EXPECT_EQ(r.seedRead, c.seedRead) << c.seed;
    // Fatal on a mismatch, because the next step dereferences the optional error.
    ASSERT_EQ(r.error.has_value(), c.error != nullptr) << c.count << " " << c.seed << " " << c.tid;
    if (c.error) {
      EXPECT_STREQ(r.error->what(), c.error);
    }
    if (c.lowered) {
      EXPECT_EQ(r.request.run.count, kMaxFrameCount);
    }
  }
}

TEST(ListForms, EveryCaptionNamesItsValueAndNoOtherTextDoes) {
  // The caption tables are indexed by the enumerators' values, so reordering either side alone
  // breaks this.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(FrameListKindFromCaption(kListTypeItems[i]), static_cast<FrameListKind>(i));
    EXPECT_EQ(ListPatternFromCaption(kListMethodItems[i]), static_cast<ListPattern>(i));
  }
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(EncounterAreaFromCaption(kEncounterAreaCaptions[i]), static_cast<EncounterArea>(i));
  for (const char* other : {"", "シンクロ", "Normal GBA ", "なみ"}) {
    EXPECT_FALSE(FrameListKindFromCaption(other)) << other;
    EXPECT_FALSE(ListPatternFromCaption(other)) << other;
    EXPECT_FALSE(EncounterAreaFromCaption(other)) << other;
  }
  // The trailing space makes ListPatternFromCaption reject this text above, yet the identify
  // form's lookup takes it.
  EXPECT_EQ(IdentifyPatternFor("Normal GBA "), ListPattern::NormalDPorGBA);
  ListMethodSettingRecord setting = ListMethodSettingFor(ListPattern::NonEventDPorGBA);
  // "edited" is no method caption, so the values filled in one line earlier have to survive the
  // call.
  ListMethodChange("edited", setting);
  EXPECT_EQ(setting.iv1Extra, 1);
  EXPECT_FALSE(setting.dpRules);
}

TEST(ListForms, IdentifyReadsTheIVsInDisplayOrder) {
  IdentifyForm f;
  f.ivs = {"1", "2", "3", "4", "5", "6"};  // H A B C D S
  f.nature = -1;
  const IdentifyRequest r = ReadIdentifyForm(f);
  // The form puts Speed last while Pack wants it fourth, so the 6 moves ahead of 4 and 5.
  EXPECT_EQ(r.composite, cIVs::Pack(std::array<int32_t, 6>{1, 2, 3, 6, 4, 5}.data()));
  EXPECT_EQ(r.natureIndex, -1);
  f.ivs = {"1", "2", "3", "x", "5", "y"};
  try {
    ReadIdentifyForm(f);
    FAIL();
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'x' は有効な整数値ではありません");
  }
}

TEST(ListForms, ToolReadersKeepTheFormsRules) {
  InverseListForm inv;
  inv.timeOnly = false;
  inv.hour = "not read";
  EXPECT_NO_THROW(ReadInverseListForm(inv));
  inv.timeOnly = true;
  EXPECT_THROW(ReadInverseListForm(inv), ConvertError);
  inv.count = "0";  // lists nothing: the hour is not read
  EXPECT_NO_THROW(ReadInverseListForm(inv));

  EncountCheckForm enc;
  enc.target = "200000001";
  enc.type = "どこか";
  const EncountCheckReading e = ReadEncountCheckForm(enc);
  EXPECT_FALSE(e.targetInRange);
  EXPECT_FALSE(e.request.kind);

  EggListForm egg;
  // The selections come out one lower in the request: 14 gives 13, and -1 gives -2.
  egg.nature = 14;
  egg.ability = -1;
  const EggListRequest r = ReadEggListForm(egg);
  EXPECT_EQ(r.nature, 13);
  EXPECT_EQ(r.ability, -2);  // no selection: a value no PID has
}
