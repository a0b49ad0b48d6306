#include "core/identify.h"

#include <cstdio>

#include "core/prng.h"
#include "core/values.h"

std::optional<ListPattern> ListPatternFromCaption(std::string_view text) {
  for (int i = 0; i < 3; ++i) {
    if (text == kListMethodItems[i]) return static_cast<ListPattern>(i);
  }
  return std::nullopt;
}

ListMethodSettingRecord ListMethodSettingFor(ListPattern pattern) {
  static constexpr ListMethodSettingRecord kRows[3] = {{0, 0, true}, {1, 1, false}, {0, 1, false}};
  return kRows[static_cast<int>(pattern)];
}

void ListMethodChange(std::string_view text, ListMethodSettingRecord& setting) {
  if (const std::optional<ListPattern> p = ListPatternFromCaption(text)) setting = ListMethodSettingFor(*p);
}

std::string IdentifyHeaderLine(uint32_t composite, int32_t natureIndex) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "IVs %08x , %02X", composite, static_cast<uint32_t>(natureIndex));
  return buf;
}

namespace {

// The PID and the current seed for s, the seed of the first IV draw.
IdentifyCandidate CandidateFor(uint32_t s, bool nonEvent) {
  uint32_t p1 = PrevSeed(s);
  uint32_t p2 = PrevSeed(p1);
  uint32_t high, low;
  if (nonEvent) {
    high = p2 >> 16;
    low = PrevSeed(p2) >> 16;
  } else {
    high = p1 >> 16;
    low = p2 >> 16;
  }
  return {Advance(s, 3), (high << 16) | low};
}

}  // namespace

std::vector<IdentifyCandidate> IdentifyCandidatesLiteral(uint32_t composite, int32_t natureIndex, ListPattern pattern) {
  const uint32_t L = composite & 0x7FFF;
  const uint32_t H = (composite >> 15) & 0x7FFF;
  const bool gba = pattern == ListPattern::NormalGBA;
  const bool nonEvent = pattern == ListPattern::NonEventDPorGBA;
  std::vector<IdentifyCandidate> out;
  for (uint32_t j = 0; j <= 0xFFFF; ++j) {
    for (uint32_t k = 0; k < 2; ++k) {
      const uint32_t t = (k << 31) | (H << 16) | j;
      uint32_t s = PrevSeed(t);
      if (gba) s = PrevSeed(s);
      for (uint32_t l = 0; l < 2; ++l) {
        if ((s & 0xFFFF0000u) != ((l << 31) | (L << 16))) continue;
        IdentifyCandidate c = CandidateFor(s, nonEvent);
        if (static_cast<int64_t>(c.pid % 25) != natureIndex) continue;
        out.push_back(c);
      }
    }
  }
  return out;
}

IdentifyResult IdentifyCurrentSeed(uint32_t composite, int32_t natureIndex, ListPattern pattern) {
  const uint32_t L = composite & 0x7FFF;
  const uint32_t H = (composite >> 15) & 0x7FFF;
  const bool gba = pattern == ListPattern::NormalGBA;
  const bool nonEvent = pattern == ListPattern::NonEventDPorGBA;

  IdentifyResult r;
  r.listSeedText = "見つからない";
  uint32_t seeds[kMaxDrawPairSeeds];
  const int n = SeedsFromDraws(L, 0x7FFF, H, 0x7FFF, gba ? 2 : 1, ScanOrder::Second, seeds);
  for (int i = 0; i < n; ++i) {
    IdentifyCandidate c = CandidateFor(seeds[i], nonEvent);
    if (static_cast<int64_t>(c.pid % 25) != natureIndex) continue;
    r.candidates.push_back(c);
    char buf[160];
    std::snprintf(buf, sizeof buf, "候補%d = 0x%08X , PID = 0x%08X %s, 特性値 = %d 性別値 = %d",
                  static_cast<int>(r.candidates.size()), c.currentSeed, c.pid, kNatureNames[c.pid % 25],
                  static_cast<int>(c.pid & 1) + 1, static_cast<int>(c.pid & 0xFF));
    r.memoLines.push_back(buf);
    std::snprintf(buf, sizeof buf, "0x%08X", c.currentSeed);
    r.listSeedText = buf;
    std::snprintf(buf, sizeof buf, "0x%08X", c.pid);
    r.shinyPidText = buf;
    r.setOtherSeeds = true;
  }
  r.memoLines.push_back(std::string(60, '-'));
  if (r.candidates.size() >= 2) r.listSeedText = "個補が二つ以上ある";
  return r;
}
