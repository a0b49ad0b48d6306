// The shiny search and the Restricted search compared byte for byte with a
// plain rewrite: every seed of draw 2 scanned, own filters, printf rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/filters.h"
#include "core/values.h"
#include "pidcalc/pidcalc.h"
#include "platform/cp932.h"

namespace {

// The settings the searches of this file run with, as the search form fills
// them.
strShinyFilterRecord searchFilter;

// Both steps wrap modulo 2^32, which uint32_t gives for free. Prev undoes Next exactly, so
// Prev(Next(s)) == s for every s, and Candidate can walk back from a guessed state.
uint32_t Next(uint32_t s) { return s * 0x41C64E6Du + 0x6073u; }
uint32_t Prev(uint32_t s) { return s * 0xEEB9EB65u + 0x0A3561A1u; }

// The whole text must be a number, or def is returned: "12x" stops stoi after two characters and
// gives def, while "" and "abc" throw and end in the catch.
int Num(const std::string& text, int def) {
  try {
    size_t used = 0;
    const int v = std::stoi(text, &used);
    return used == text.size() ? v : def;
  } catch (...) {
    return def;
  }
}

// Holds s by reference, so the settings must outlive the object. Rows pile up in out in the order
// they are found, and since the tests compare whole texts, the order of the loops below counts as
// much as the rows.
struct RefSearch {
  const ShinySearchSettings& s;
  bool restricted;
  std::string out;

  bool PIDTest(uint32_t pid) const {
    if (s.natureText != "指定無し" && s.natureText != kNatureNames[pid % 25]) return false;
    // Only the low 8 bits of the minimum count: "299" works as 43 and "256" as 0. A text that is
    // no number also gives 0 and rejects nothing.
    if ((pid & 0xFF) < static_cast<uint32_t>(Num(s.genderText, 0) & 0xFF)) return false;
    if (s.abilityText != "指定無し" && s.abilityText != ((pid & 1) ? "特性２" : "特性１")) return false;
    return true;
  }
  // type and power are set before any filter is tried, and the caller uses them only when the test
  // passes. The low bits of the six values give the type (all odd: 63 * 15 / 63 = 15), the second
  // bits the power, from 30 to 70.
  bool IVTest(const int iv[6], int* type, int* power) const {
    int t = 0, p = 0;
    for (int i = 0; i < 6; ++i) t += (iv[i] & 1) << i, p += ((iv[i] >> 1) & 1) << i;
    *type = t * 15 / 63;
    *power = p * 40 / 63 + 30;
    if (s.hpTypeText != "指定無し" && s.hpTypeText != kHiddenPowerTypeNames[*type]) return false;
    if (*power < Num(s.hpPowerText, 0)) return false;
    for (int i = 0; i < 6; ++i)
      if (iv[i] < (Num(s.ivMinText[i], 16) & 0xFF)) return false;
    return true;
  }
  bool Enabled(int member) const {
    // Members in switch order: 0 Normal GBA/DP, 1 Non-Event, 2 Normal GBA,
    // 3 Rare GBA Event, 4 Rare GBA, 5 Ultra Rare GBA, 6 Uncommon GBA Event,
    // 7 Ultra Rare GBA Event; the Restricted search keeps only 3, 6 and 7.
    if (restricted && member != 3 && member != 6 && member != 7) return false;
    return s.methodEnabled[member];
  }
  // s2 is the state that gave the second half of the PID. The next four draws supply the IV words,
  // 15 bits each, and are numbered 3 to 6 because the PID took draws 1 and 2; d[0] to d[2] stay
  // unused.
  void Layouts(uint32_t pid, uint32_t s2, uint32_t origin, bool reversed) {
    uint32_t d[7];
    for (int k = 3; k <= 6; ++k) {
      s2 = Next(s2);
      d[k] = (s2 >> 16) & 0x7FFF;
    }
    // Each pair names the two draws that form one layout. Three of the reversed layouts share
    // member 3, so that one switch turns all three on or off.
    static const int pos[5][2] = {{3, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 6}};
    static const int normal[5] = {0, 2, 1, 4, 5}, event[5] = {6, 3, 3, 3, 7};
    static const char* normalText[5] = {" Normal GBA/DP", " Normal GBA", " Non-Event D/P or GBA", " Rare GBA",
                                        " Ultra Rare GBA"};
    static const char* eventText[5] = {" Uncommon GBA Event", " Rare GBA Event", " Rare GBA Event", " Rare GBA Event",
                                       " Ultra Rare GBA Event"};
    for (int i = 0; i < 5; ++i) {
      const uint32_t w = d[pos[i][0]] | (d[pos[i][1]] << 15);
      int iv[6], type, power;
      // The values lie in the word as HP, Atk, Def, Spe, SpA, SpD. The row prints Spe last, hence
      // iv[4], iv[5], iv[3] below, while the minimums in IVTest follow the order of the word.
      for (int k = 0; k < 6; ++k) iv[k] = static_cast<int>((w >> (5 * k)) & 31);
      if (!IVTest(iv, &type, &power) || !Enabled(reversed ? event[i] : normal[i])) continue;
      char nature[32], row[256];
      std::snprintf(nature, sizeof nature, "%02X(%s)", pid % 25, kNatureNames[pid % 25]);
      std::string tail;
      // Only the first normal layout carries its origin seed; the other normal rows end after the
      // pattern name. Reversed rows say on which side of 0xF000 the origin lies.
      if (!reversed && i == 0) tail = "," + std::to_string(origin);
      if (reversed) tail = origin < 0xF000 ? ",Restricted" : ",UnRestricted";
      std::snprintf(row, sizeof row, "%010u,%s,%03d,%s,%03d,%03d,%03d,%03d,%03d,%03d,%s,%d,", pid, nature,
                    static_cast<int>(pid & 0xFF), (pid & 1) ? "特性２" : "特性１", iv[0], iv[1], iv[2], iv[4], iv[5],
                    iv[3], kHiddenPowerTypeNames[type], power);
      // The row is built in UTF-8 and converted as a whole, because the search's output is
      // compared as CP932 bytes.
      out += cp932::FromUtf8(std::string(row) + (reversed ? eventText[i] : normalText[i]) + tail + "\n");
    }
  }
  // One PID with halves h, l in the shiny mode.
  void Candidate(uint32_t h, uint32_t l) {
    const uint32_t pid = h * 65536 + l;
    if (!PIDTest(pid)) return;
    // The upper 16 bits of the second state are known, so all 65536 lower halves are tried, and a
    // state counts when the one before it gives the other half. This pass takes l as the first
    // draw and h as the second; the next swaps them. All normal rows of a PID therefore come
    // before its reversed ones.
    for (uint32_t k = 0; k <= 0xFFFF; ++k) {
      const uint32_t s2 = (h << 16) + k, s1 = Prev(s2);
      if ((s1 >> 16) == l) Layouts(pid, s2, Prev(s1), false);
    }
    for (uint32_t k = 0; k <= 0xFFFF; ++k) {
      const uint32_t s2 = (l << 16) + k, s1 = Prev(s2);
      if ((s1 >> 16) == h) Layouts(pid, s2, Prev(s1), true);
    }
  }
};

// Mixes usable filters with texts that are no number ("x", "abc"), so the fallback values are
// compared as well. The doubled "指定無し" leaves the ability open in half of the draws. The order of
// the pick calls fixes what a given rng seed yields.
ShinySearchSettings RandomSettings(std::mt19937& rng) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  static const char* abilities[] = {"指定無し", "指定無し", "特性１", "特性２"};
  ShinySearchSettings s;
  s.natureText = pick(3) == 0 ? kNatureNames[pick(25)] : "指定無し";
  s.abilityText = abilities[pick(4)];
  s.genderText = pick(3) == 0 ? std::to_string(pick(300)) : pick(8) == 0 ? "x" : "0";
  for (auto& m : s.ivMinText) m = pick(10) == 0 ? "abc" : std::to_string(pick(8));
  s.hpTypeText = pick(4) == 0 ? kHiddenPowerTypeNames[pick(16)] : "指定無し";
  s.hpPowerText = std::to_string(pick(4) == 0 ? 30 + pick(41) : 0);
  for (auto&& m : s.methodEnabled) m = pick(4) != 0;
  return s;
}

TEST(ShinySearchReference, SampledRangesEqualThePlainSearch) {
  std::mt19937 rng(33);
  // Both ends are included. The second and third range contain a multiple of 1311 (1311 and 2622),
  // where a progress step falls; the others contain none.
  const uint32_t ranges[][2] = {{1, 12}, {1306, 1314}, {2620, 2624}, {40000, 40006}, {65528, 65535}};
  size_t rows = 0;
  for (int c = 0; c < 5; ++c) {
    const ShinySearchSettings s = RandomSettings(rng);
    FillShinySearchFilter(searchFilter, s, false);
    // IDs beyond 16 bits count with their low 16.
    const uint32_t tid = rng() % 65536 + (c == 3 ? 0x30000u : 0), sid = rng() % 65536;
    StringSink out;
    std::vector<int> steps;
    ShinySearchLoop(
        searchFilter, tid ^ sid, out, [&](int p) { return steps.push_back(p), true; }, ranges[c][0], ranges[c][1]);
    RefSearch ref{s, false, {}};
    std::vector<int> refSteps;
    // Progress starts at 0 for each range, so the range around 2622 reports 2, not 4.
    int progress = 0;
    for (uint32_t h = ranges[c][0]; h <= ranges[c][1]; ++h) {
      if (h % 1311 == 0) refSteps.push_back(progress += 2);
      // A PID is shiny when the XOR of both IDs and both halves is below 8. That leaves eight low
      // halves for each high half, tried in the order of j.
      for (uint32_t j = 0; j < 8; ++j) ref.Candidate(h, h ^ ((tid ^ sid) & 0xFFFF) ^ j);
    }
    // Comparing inside ASSERT_TRUE makes a failure print the case number instead of two very long
    // texts.
    ASSERT_TRUE(out.text == ref.out) << "case " << c;
    EXPECT_EQ(steps, refSteps);
    // This adds up bytes of text, not rows; the check after the loop only needs to know that some
    // case wrote something.
    rows += ref.out.size();
  }
  EXPECT_GT(rows, 0u);
}

TEST(ShinySearchReference, RestrictedSearchEqualsThePlainSearch) {
  std::mt19937 rng(34);
  for (int c = 0; c < 4; ++c) {
    ShinySearchSettings s = RandomSettings(rng);
    s.methodEnabled.fill(true);
    // The last case switches off members 3 and 7, which leaves only member 6, and so only the
    // first reversed layout, to write rows.
    if (c == 3) s.methodEnabled = {true, true, true, false, true, true, true, false};
    FillShinySearchFilter(searchFilter, s, true);
    StringSink out;
    RestrictedSearchLoop(searchFilter, out, nullptr);
    RefSearch ref{s, true, {}};
    // Walks forward from each origin instead of searching back from a PID. The first draw is the
    // high half here, which is the reversed order, and rows come in ascending order of origin.
    for (uint32_t o = 0; o <= 0xEFFF; ++o) {
      const uint32_t s1 = Next(o), s2 = Next(s1);
      const uint32_t pid = ((s1 >> 16) << 16) | (s2 >> 16);
      if (ref.PIDTest(pid)) ref.Layouts(pid, s2, o, true);
    }
    ASSERT_TRUE(out.text == ref.out) << "case " << c;
    EXPECT_FALSE(ref.out.empty());
  }
}

}  // namespace
