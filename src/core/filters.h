#pragma once
// The filters the tools share: two per-run value classes and the two
// module-wide settings records filled from the form at the start of a run.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/values.h"

class cIVsFilter {
 public:
  cIVsFilter() = default;
  void Set(const uint16_t min[6], const uint16_t max[6], uint16_t type, int32_t minPower) {
    for (int i = 0; i < 6; ++i) {
      ivMin[i] = min[i];
      ivMax[i] = max[i];
    }
    hpType = type;
    hpMinPower = minPower;
  }
  bool Test(const cIVs& candidate) {
    ivs = candidate;
    for (int i = 0; i < 6; ++i)
      if (ivs.iv[i] < ivMin[i]) return false;
    for (int i = 0; i < 6; ++i)
      if (ivs.iv[i] > ivMax[i]) return false;
    if (hpType != 255 && hpType != ivs.HiddenPowerType()) return false;
    return ivs.HiddenPowerPower() >= hpMinPower;
  }

  uint16_t ivMin[6] = {0, 0, 0, 0, 0, 0};
  uint16_t ivMax[6] = {31, 31, 31, 31, 31, 31};
  uint16_t hpType = 255;
  int32_t hpMinPower = 0;
  cIVs ivs;
};

class cPIDFilter {
 public:
  cPIDFilter() = default;
  void Set(uint16_t natureV, uint16_t genderMaxV, uint16_t abilityV, bool shiny, uint32_t tidV, uint32_t sidV) {
    nature = natureV;
    genderMax = genderMaxV;
    ability = abilityV;
    shinyOnly = shiny;
    tid = tidV;
    sid = sidV;
  }
  bool Test(uint32_t p) {
    pid = p;
    if (shinyOnly && (tid ^ sid ^ (p >> 16) ^ (p & 0xFFFF)) >= 8) return false;
    if (nature != 255 && p % 25 != nature) return false;
    if ((p & 0xFF) > genderMax) return false;
    if (ability != 255 && (p & 1) != ability) return false;
    return true;
  }

  uint32_t pid = 0;
  uint16_t nature = 255;
  uint16_t genderMax = 255;
  uint16_t ability = 255;
  bool shinyOnly = false;
  uint32_t tid = 0;
  uint32_t sid = 0;
};

// Settings of the IV-to-PID listing.
struct strFilterRecord {
  std::string natureText = kAnyChoice;
  std::string abilityText = kAnyChoice;
  uint8_t genderMin = 0;
  std::array<bool, 8> methodEnabled{};
  std::array<std::string, 10> methodLabels;  // 1..8: list labels of the methods
};
extern strFilterRecord strFilter;

// Settings of the frame lists and of the shiny and Restricted searches.
struct strShinyFilterRecord {
  std::string natureText = kAnyChoice;
  std::string abilityText = kAnyChoice;
  uint8_t genderBound = 255;
  std::array<uint8_t, 6> ivMin{};
  std::string hpTypeText = kAnyChoice;
  int32_t hpMinPower = 0;
  std::array<bool, 8> methodEnabled{};
  bool shinyOnly = false;
  uint32_t tsv = 0;
};
// One per thread: a list or search running on a worker reads its own copy,
// set from the window's when the run starts.
extern thread_local strShinyFilterRecord strShinyFilter;

// Fills strFilter.methodLabels from the methods' list labels (program start).
void InitFilterLabels();

bool ListingLineFilter(std::string_view line, uint32_t pid);
bool FrameListFilterTest(uint32_t pid);
bool CurrentIVsFilterTest();
bool ShinySearchPIDTest(uint32_t pid);
bool ShinySearchIVTest(uint32_t ivComposite);
