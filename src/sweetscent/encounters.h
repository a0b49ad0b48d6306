#pragma once
// The species met in every encounter slot of the supported maps, the two map
// pick-lists that select a row, the slot rate texts and the memo lines that
// show a row.
#include <array>
#include <string>
#include <vector>

#include "core/encounterarea.h"

inline constexpr int kLandRows = 172;
inline constexpr int kLandSlots = 12;
inline constexpr int kWaterRows = 55;
inline constexpr int kWaterSlots = 5;

// Row r belongs to item r of L2MapList / L2MapListWater; entry k is the
// species of slot k (UTF-8; each fits 29 cp932 bytes). Row 0 is the heading
// item with the placeholders "Encount00" ….
extern const char* const LandMapNames[kLandRows];
extern const char* const WaterMapNames[kWaterRows];
extern const char* const LandEncounterTable[kLandRows][kLandSlots];
extern const char* const WaterEncounterTable[kWaterRows][kWaterSlots];

inline constexpr std::array<const char*, kLandSlots> LandSlotRateText = {"20%", "20%", "10%", "10%", "10%", "10%",
                                                                         "5%",  "5%",  "4%",  "4%",  "1%",  "1%"};
inline constexpr std::array<const char*, kWaterSlots> WaterSlotRateText = {"60%", "30%", "5%", "4%", "1%"};

// Items of L2EncountType: the captions of the encounter kinds.
inline constexpr std::array<const char*, 2> kEncountTypeItems = kEncounterAreaCaptions;
// The kind of an item index: the surfing item, or land for any other.
inline EncounterArea EncounterAreaOfItem(int item) {
  return item == static_cast<int>(EncounterArea::Surfing) ? EncounterArea::Surfing : EncounterArea::Land;
}

// The row a run works with: its own copy, so that later changes of the map
// combos do not touch a run in progress.
struct EncounterRow {
  bool surfing = false;
  int index = 0;  // row of its table
  int slotCount = kLandSlots;
  std::array<std::string, kLandSlots> names;  // UTF-8; only slotCount used
};

// A map item index outside its table (-1: the combo's text matches no item)
// reads as the heading row 0, whose placeholders make the missing choice
// visible in the memo and in the output.
int LandRowOf(int item);
int WaterRowOf(int item);

// landItem / waterItem: the selected items of the two map combos.
EncounterRow SelectedEncounterRow(EncounterArea kind, int landItem, int waterItem);

// The memo lines of a map item: "%2d番目(%s): %s" for land,
// "%2d番目(%s) : %s" for surfing.
std::vector<std::string> LandMapMemoLines(int item);
std::vector<std::string> WaterMapMemoLines(int item);
