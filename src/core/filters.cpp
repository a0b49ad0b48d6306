#include "core/filters.h"

#include "core/methods.h"

std::array<std::string, 10> MethodListLabels() {
  std::array<std::string, 10> labels;
  for (int i = 0; i < kGenMethodCount; ++i) labels[i + 1] = MethodInfo(i).listLabel;
  return labels;
}

namespace {
bool Contains(std::string_view line, const std::string& text) {
  return !text.empty() && line.find(text) != std::string_view::npos;
}
}  // namespace

bool ListingLineFilter(const strFilterRecord& f, std::string_view line, uint32_t pid) {
  if (f.natureText != kAnyChoice && !Contains(line, f.natureText)) return false;
  if (f.abilityText != kAnyChoice && !Contains(line, f.abilityText)) return false;
  if ((pid & 0xFF) < f.genderMin) return false;
  for (int i = 0; i < kGenMethodCount; ++i) {
    if (!f.methodEnabled[i] && Contains(line, f.methodLabels[i + 1])) return false;
  }
  return true;
}

bool FrameListFilterTest(const strShinyFilterRecord& f, CurrentIVsRecord& ivs, uint32_t pid) {
  if (f.shinyOnly && (f.tsv ^ (pid >> 16) ^ (pid & 0xFFFF)) > 7) return false;
  if (f.natureText != kAnyChoice && f.natureText != kNatureNames[pid % 25]) return false;
  if ((pid & 0xFF) > f.genderMax) return false;
  if (f.abilityText != kAnyChoice && f.abilityText != AbilityText(pid)) return false;
  return CurrentIVsFilterTest(f, ivs);
}

bool CurrentIVsFilterTest(const strShinyFilterRecord& f, CurrentIVsRecord& ivs) {
  const strMezapa hp = ComputeHiddenPower(ivs.ivs);
  ivs.hpTypeName = hp.typeName;
  ivs.hpPower = hp.power;
  if (f.hpTypeText != kAnyChoice && ivs.hpTypeName != f.hpTypeText) return false;
  if (ivs.hpPower < f.hpMinPower) return false;
  for (int i = 0; i < 6; ++i)
    if (ivs.ivs[i] < f.ivMin[i]) return false;
  return true;
}

bool ShinySearchPIDTest(const strShinyFilterRecord& f, uint32_t pid) {
  if (f.natureText != kAnyChoice && f.natureText != kNatureNames[pid % 25]) return false;
  if ((pid & 0xFF) < f.genderMin) return false;
  if (f.abilityText != kAnyChoice && f.abilityText != AbilityText(pid)) return false;
  return true;
}

bool ShinySearchIVTest(const strShinyFilterRecord& f, CurrentIVsRecord& ivs, uint32_t ivComposite) {
  for (int i = 0; i < 6; ++i) ivs.ivs[i] = static_cast<int32_t>((ivComposite >> (5 * i)) & 31);
  return CurrentIVsFilterTest(f, ivs);
}
