#include "core/filters.h"

#include "core/methods.h"

strFilterRecord strFilter;
thread_local strShinyFilterRecord strShinyFilter;

void InitFilterLabels() {
  for (int i = 0; i < kGenMethodCount; ++i) strFilter.methodLabels[i + 1] = MethodInfo(i).listLabel;
}

namespace {
bool Contains(std::string_view line, const std::string& text) {
  return !text.empty() && line.find(text) != std::string_view::npos;
}
}  // namespace

bool ListingLineFilter(std::string_view line, uint32_t pid) {
  if (strFilter.natureText != kAnyChoice && !Contains(line, strFilter.natureText)) return false;
  if (strFilter.abilityText != kAnyChoice && !Contains(line, strFilter.abilityText)) return false;
  if ((pid & 0xFF) < strFilter.genderMin) return false;
  for (int i = 0; i < kGenMethodCount; ++i) {
    if (!strFilter.methodEnabled[i] && Contains(line, strFilter.methodLabels[i + 1])) return false;
  }
  return true;
}

bool FrameListFilterTest(uint32_t pid) {
  const strShinyFilterRecord& f = strShinyFilter;
  if (f.shinyOnly && (f.tsv ^ (pid >> 16) ^ (pid & 0xFFFF)) > 7) return false;
  if (f.natureText != kAnyChoice && f.natureText != kNatureNames[pid % 25]) return false;
  if ((pid & 0xFF) > f.genderBound) return false;
  if (f.abilityText != kAnyChoice && f.abilityText != AbilityText(pid)) return false;
  return CurrentIVsFilterTest();
}

bool CurrentIVsFilterTest() {
  const strShinyFilterRecord& f = strShinyFilter;
  const strMezapa hp = ComputeHiddenPower();
  CurrentIVs.hpTypeName = hp.typeName;
  CurrentIVs.hpPower = hp.power;
  if (f.hpTypeText != kAnyChoice && CurrentIVs.hpTypeName != f.hpTypeText) return false;
  if (CurrentIVs.hpPower < f.hpMinPower) return false;
  for (int i = 0; i < 6; ++i)
    if (CurrentIVs.ivs[i] < f.ivMin[i]) return false;
  return true;
}

bool ShinySearchPIDTest(uint32_t pid) {
  const strShinyFilterRecord& f = strShinyFilter;
  if (f.natureText != kAnyChoice && f.natureText != kNatureNames[pid % 25]) return false;
  if ((pid & 0xFF) < f.genderBound) return false;
  if (f.abilityText != kAnyChoice && f.abilityText != AbilityText(pid)) return false;
  return true;
}

bool ShinySearchIVTest(uint32_t ivComposite) {
  for (int i = 0; i < 6; ++i) CurrentIVs.ivs[i] = static_cast<int32_t>((ivComposite >> (5 * i)) & 31);
  return CurrentIVsFilterTest();
}
