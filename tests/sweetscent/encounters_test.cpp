/*
 * Pins the Japanese encounter tables, their map name lists and the helpers that read them. Known
 * rows are checked first, then every entry's cp932 length and characters, then the memo lines and
 * the row chosen for an encounter kind. Row 0 of both tables holds placeholder headings, so real
 * maps start at row 1, and the helpers fall back on row 0 for an index outside the table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "sweetscent/encounters.h"

namespace {

// Turns the row's C strings into std::string, so that EXPECT_EQ compares text and not pointers.
std::vector<std::string> Row(const char* const* row, int n) { return std::vector<std::string>(row, row + n); }

TEST(EncounterTables, RowsShownOnTheMapLists) {
  const std::vector<std::string> mine = {"イシツブテ", "イシツブテ", "ズバット",   "ズバット",
                                         "イシツブテ", "イシツブテ", "イワーク",   "イワーク",
                                         "イシツブテ", "ズバット",   "イシツブテ", "ズバット"};
  const std::vector<std::string> garden = {"ピチュー",   "ロゼリア",   "ムクバード",    "コロトック",
                                           "ロゼリア",   "ムクバード", "ピカチュウ(※)", "ピチュー(※)",
                                           "ピカチュウ", "ピチュー",   "ピカチュウ",    "ピチュー"};
  EXPECT_EQ(Row(LandEncounterTable[1], kLandSlots), mine);
  EXPECT_EQ(Row(LandEncounterTable[113], kLandSlots), garden);
  EXPECT_EQ(Row(WaterEncounterTable[1], kWaterSlots),
            (std::vector<std::string>{"コダック", "コダック", "ゴルダック", "ゴルダック", "ゴルダック"}));
  // The heading row numbers its slots with two digits: slot 7 reads "Encount07", slot 11
  // "Encount11".
  for (int k = 0; k < kLandSlots; ++k)
    EXPECT_EQ(LandEncounterTable[0][k], "Encount" + std::string(k < 10 ? "0" : "") + std::to_string(k));
  for (int k = 0; k < kWaterSlots; ++k) EXPECT_EQ(WaterEncounterTable[0][k], "Encount0" + std::to_string(k));

  EXPECT_STREQ(LandMapNames[0], "マップ名");
  EXPECT_STREQ(LandMapNames[113], "じまんのうらにわ");
  EXPECT_STREQ(LandMapNames[25], "ズイのいせき 1F");
  EXPECT_STREQ(LandMapNames[26], "ズイのいせき 1F");
  EXPECT_STREQ(LandMapNames[101], "もどりのどうくつ 46");
  EXPECT_STREQ(LandMapNames[171], "230ばんすいどう");
  EXPECT_STREQ(WaterMapNames[0], "マップ名（なみのり）");
  EXPECT_STREQ(WaterMapNames[45], "テンガンざん4F");
  EXPECT_STREQ(WaterMapNames[54], "リッシこ");
}

TEST(EncounterTables, EveryEntryFitsItsFieldAndTheNamesAreTheKnownSet) {
  std::set<std::string> distinct;
  // Lengths are taken in cp932 bytes, where a kana counts two and a half-width character one.
  // FromUtf8 puts '?' for a character it cannot map, so a '?' in the result betrays such a name.
  auto check = [&](const char* e) {
    const std::string bytes = cp932::FromUtf8(e);
    EXPECT_GT(bytes.size(), 0u);
    EXPECT_LE(bytes.size(), 29u) << e;
    EXPECT_EQ(bytes.find('?'), std::string::npos) << e;  // every character exists in cp932
    distinct.insert(e);
  };
  for (int r = 0; r < kLandRows; ++r)
    for (int k = 0; k < kLandSlots; ++k) check(LandEncounterTable[r][k]);
  for (int r = 0; r < kWaterRows; ++r)
    for (int k = 0; k < kWaterSlots; ++k) check(WaterEncounterTable[r][k]);
  // Both loops start at row 0, so the twelve headings "Encount00" to "Encount11" are part of this
  // number; the water headings repeat five of them.
  EXPECT_EQ(distinct.size(), 135u);
}

TEST(EncounterTables, SelectedRowAndMemoLines) {
  const auto land = LandMapMemoLines(113);
  ASSERT_EQ(land.size(), 12u);
  EXPECT_EQ(land[0], " 0番目(20%): ピチュー");
  EXPECT_EQ(land[6], " 6番目(5%): ピカチュウ(※)");
  EXPECT_EQ(land[11], "11番目(1%): ピチュー");
  const auto water = WaterMapMemoLines(1);
  ASSERT_EQ(water.size(), 5u);
  EXPECT_EQ(water[0], " 0番目(60%) : コダック");
  EXPECT_EQ(water[4], " 4番目(1%) : ゴルダック");

  // Only the encounter kind decides which table; the second of two items with
  // the same name is its own row.
  EncounterRow r = SelectedEncounterRow(EncounterArea::Land, 26, 1);
  EXPECT_FALSE(r.surfing);
  EXPECT_EQ(r.index, 26);
  EXPECT_EQ(r.slotCount, 12);
  // The land index 113 is passed along but must not matter while surfing.
  r = SelectedEncounterRow(EncounterArea::Surfing, 113, 1);
  EXPECT_TRUE(r.surfing);
  EXPECT_EQ(r.slotCount, 5);
  EXPECT_EQ(r.names[2], "ゴルダック");

  // A combo whose text matches no item, or an index past the table, never
  // reads outside it: the heading row stands in.
  for (int bad : {-1, kLandRows, 100000}) {
    EXPECT_EQ(SelectedEncounterRow(EncounterArea::Land, bad, 0).names[11], "Encount11") << bad;
    EXPECT_EQ(LandMapMemoLines(bad)[0], " 0番目(20%): Encount00") << bad;
  }
  for (int bad : {-1, kWaterRows}) {
    EXPECT_EQ(SelectedEncounterRow(EncounterArea::Surfing, 0, bad).names[4], "Encount04") << bad;
    EXPECT_EQ(WaterMapMemoLines(bad)[4], " 4番目(1%) : Encount04") << bad;
  }
}

}  // namespace
