#include "core/methods.h"

#include "core/prng.h"
#include "core/values.h"

namespace {

const GenMethodInfo kMethods[kGenMethodCount] = {
    {"Normal D/P or GBA", "Normal D/P or GBA", false, 1, {{0, 0}}},
    {"Non-Event D/P or GBA", "Non-Event D/P or GBA", false, 1, {{1, 0}}},
    {"Normal GBA", "Normal-GBA", false, 1, {{0, 1}}},
    {"Rare GBA Event", "Rare-GBA-Event", true, 3, {{0, 1}, {1, 0}, {1, 1}}},
    {"Rare GBA", "Rare GBA", false, 1, {{1, 1}}},
    {"Ultra Rare GBA", "Ultra-RareGBA", false, 1, {{2, 0}}},
    {"Uncommon GBA Event", "UncommonGBAEvent", true, 1, {{0, 0}}},
    {"Ultra Rare GBA Event", "UltraRareGBAEvent", true, 1, {{2, 0}}},
};

// Pairs of draw positions (IV word 1, IV word 2) in the order they are tried.
constexpr int kPairs[12][2] = {{3, 4}, {3, 5}, {3, 6}, {4, 3}, {4, 5}, {4, 6},
                               {5, 3}, {5, 4}, {5, 6}, {6, 3}, {6, 4}, {6, 5}};

const char* PairLabel(int p1, int p2, bool reversed) {
  if (p1 == 3 && p2 == 4) return reversed ? " Uncommon GBA Event" : " Normal GBA/DP";
  if (p1 == 3 && p2 == 5) return reversed ? " Rare GBA Event" : " Normal GBA";
  if (p1 == 4 && p2 == 5) return reversed ? " Rare GBA Event" : " Non-Event D/P or GBA";
  if (p1 == 4 && p2 == 6) return reversed ? " Rare GBA Event" : " Rare GBA";
  if (p1 == 5 && p2 == 6) return reversed ? " Ultra Rare GBA Event" : " Ultra Rare GBA";
  return " Unknown";
}

// Tests the twelve pairs for the seed s2 of draw 2; the label of the first
// match, or nullptr.
const char* MatchPairs(uint32_t s2, uint32_t ivWord1, uint32_t ivWord2, bool reversed) {
  uint32_t d[7];
  uint32_t s = s2;
  for (int p = 3; p <= 6; ++p) {
    s = NextSeed(s);
    d[p] = (s >> 16) & 0x7FFF;
  }
  for (const auto& pr : kPairs) {
    if (ivWord1 == d[pr[0]] && ivWord2 == d[pr[1]]) return PairLabel(pr[0], pr[1], reversed);
  }
  return nullptr;
}

}  // namespace

const GenMethodInfo& MethodInfo(GenMethod m) { return kMethods[static_cast<int>(m)]; }

Generated GenerateForward(uint32_t origin, bool reversed, GapLayout layout) {
  const uint32_t s1 = NextSeed(origin);
  const uint32_t s2 = NextSeed(s1);
  const uint32_t pid = reversed ? PIDFromSeeds(s2, s1) : PIDFromSeeds(s1, s2);
  uint32_t s = Advance(s2, 1 + layout.gap1);
  const uint32_t w1 = (s >> 16) & 0x7FFF;
  s = Advance(s, 1 + layout.gap2);
  const uint32_t w2 = (s >> 16) & 0x7FFF;
  return {pid, w1 | (w2 << 15)};
}

Generated GenerateForward(uint32_t origin, GenMethod m) {
  const GenMethodInfo& info = MethodInfo(m);
  return GenerateForward(origin, info.reversed, info.layouts[0]);
}

Generated GenerateChainShiny(uint32_t origin, uint32_t tid, uint32_t sid) {
  cPRNG r(origin);
  uint32_t low = r.Draw() & 7;
  uint32_t high = r.Draw() & 7;
  const uint32_t tsv = tid ^ sid;
  for (int b = 3; b <= 15; ++b) {
    const uint32_t c = r.Draw() & 1;
    if ((tsv >> b) & 1) {
      if (c)
        low |= 1u << b;
      else
        high |= 1u << b;
    } else if (c) {
      low |= 1u << b;
      high |= 1u << b;
    }
  }
  const uint32_t ivs = r.DrawIVs();
  return {(high << 16) | low, ivs};
}

std::string IdentifyMethod(uint32_t pid, uint32_t ivWord1, uint32_t ivWord2) {
  const uint32_t H = pid >> 16;
  const uint32_t L = pid & 0xFFFF;
  uint32_t seeds[kMaxDrawPairSeeds];
  // Normal halves: draw 1 is L, draw 2 is H; scanned over draw 2's seed.
  int n = SeedsFromDraws(L, 0xFFFF, H, 0xFFFF, 1, ScanOrder::Second, seeds);
  for (int i = 0; i < n; ++i) {
    if (const char* label = MatchPairs(NextSeed(seeds[i]), ivWord1, ivWord2, false)) return label;
  }
  n = SeedsFromDraws(H, 0xFFFF, L, 0xFFFF, 1, ScanOrder::Second, seeds);
  for (int i = 0; i < n; ++i) {
    if (const char* label = MatchPairs(NextSeed(seeds[i]), ivWord1, ivWord2, true)) {
      return std::string(label) + RestrictedSuffix(PrevSeed(seeds[i]));
    }
  }
  return "一致無し";
}

std::string IdentifyMethodLiteral(uint32_t pid, uint32_t ivWord1, uint32_t ivWord2) {
  const uint32_t H = pid >> 16;
  const uint32_t L = pid & 0xFFFF;
  for (uint32_t j = 0; j <= 0xFFFF; ++j) {
    const uint32_t s2 = (H << 16) + j;
    const uint32_t s1 = PrevSeed(s2);
    if ((s1 >> 16) != L) continue;
    if (const char* label = MatchPairs(s2, ivWord1, ivWord2, false)) return label;
  }
  for (uint32_t j = 0; j <= 0xFFFF; ++j) {
    const uint32_t s2 = (L << 16) + j;
    const uint32_t s1 = PrevSeed(s2);
    if ((s1 >> 16) != H) continue;
    if (const char* label = MatchPairs(s2, ivWord1, ivWord2, true)) {
      return std::string(label) + RestrictedSuffix(PrevSeed(s1));
    }
  }
  return "一致無し";
}
