/*
 * Turns a map combo's item index into a run's own copy of an encounter row or into memo lines,
 * passing it first through LandRowOf or WaterRowOf so that an index outside the table, such as -1,
 * reads row 0.
 */
#include "sweetscent/encounters.h"

#include <cstdio>

int LandRowOf(int item) { return item >= 0 && item < kLandRows ? item : 0; }
int WaterRowOf(int item) { return item >= 0 && item < kWaterRows ? item : 0; }

EncounterRow SelectedEncounterRow(EncounterArea kind, int landItem, int waterItem) {
  EncounterRow r;
  r.surfing = kind == EncounterArea::Surfing;
  if (r.surfing) {
    r.index = WaterRowOf(waterItem);
    r.slotCount = kWaterSlots;
    // A surfing row fills names[0] to names[4]; the other seven strings stay empty.
    for (int k = 0; k < kWaterSlots; ++k) r.names[k] = WaterEncounterTable[r.index][k];
  } else {
    r.index = LandRowOf(landItem);
    r.slotCount = kLandSlots;
    for (int k = 0; k < kLandSlots; ++k) r.names[k] = LandEncounterTable[r.index][k];
  }
  return r;
}

namespace {
std::vector<std::string> MemoLines(int count, const char* format, const char* const* rates, const char* const* names) {
  std::vector<std::string> lines;
  for (int k = 0; k < count; ++k) {
    char buf[128];
    // Both formats take the slot number, rate and name in this order; a longer line is cut at 127
    // bytes.
    std::snprintf(buf, sizeof buf, format, k, rates[k], names[k]);
    lines.push_back(buf);
  }
  return lines;
}
}  // namespace

std::vector<std::string> LandMapMemoLines(int item) {
  return MemoLines(kLandSlots, "%2d番目(%s): %s", LandSlotRateText.data(), LandEncounterTable[LandRowOf(item)]);
}

std::vector<std::string> WaterMapMemoLines(int item) {
  return MemoLines(kWaterSlots, "%2d番目(%s) : %s", WaterSlotRateText.data(), WaterEncounterTable[WaterRowOf(item)]);
}
