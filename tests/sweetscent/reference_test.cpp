// Both simulator outputs compared byte for byte with a plain, slow rewrite of
// the encounter routine and of the backward search: own generator steps, own
// filters, printf-formatted lines, on random settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/values.h"
#include "platform/cp932.h"
#include "sweetscent/encounters.h"
#include "sweetscent/sweetscent.h"

namespace {

uint32_t Next(uint32_t s) { return s * 0x41C64E6Du + 0x6073u; }
// Undoes Next: the multiplier is the inverse of 0x41C64E6D modulo 2^32, so Prev(Next(s)) == s with
// unsigned wraparound. Next(0) is 0x6073 and Prev(0x6073) is 0 again.
uint32_t Prev(uint32_t s) { return s * 0xEEB9EB65u + 0x0A3561A1u; }

// A 16-bit draw divided by 656 gives 0 to 99, and the bands are running totals of the slot
// percentages. A draw of 55760 gives 85, which is land slot 7 (85 to 89) but water slot 1 (60 to
// 89). The last band of 100 ends the loop, so a draw above 16 bits must not come in.
int SlotOf(uint32_t draw, bool surfing) {
  static const int land[12] = {20, 40, 50, 60, 70, 80, 85, 90, 94, 98, 99, 100};
  static const int water[5] = {60, 90, 95, 99, 100};
  const int p = static_cast<int>(draw / 656);
  const int* bands = surfing ? water : land;
  int s = 0;
  while (p >= bands[s]) ++s;
  return s;
}

// The lowest bit of each IV forms a number from 0 to 63, scaled to 0 to 15. Index 3 is Speed, so
// Speed supplies bit 3 and not bit 5.
int HpType(const int iv[6]) {
  int t = 0;
  for (int i = 0; i < 6; ++i) t += (iv[i] & 1) << i;
  return t * 15 / 63;
}
// Uses the second lowest bits in the same order; the result runs from 30 to 70.
int HpPower(const int iv[6]) {
  int p = 0;
  for (int i = 0; i < 6; ++i) p += ((iv[i] >> 1) & 1) << i;
  return p * 40 / 63 + 30;
}

std::string Species(const SweetScentForm& f, bool surfing, int slot) {
  if (surfing) return WaterEncounterTable[WaterRowOf(f.waterMap)][slot];
  return LandEncounterTable[LandRowOf(f.landMap)][slot];
}

// The settings as the form gives them (plain reads of decimal texts).
struct Ref {
  int32_t frames;
  int ivMin[6], ivMax[6];
  int hpType, hpMin, nature, gender, ability;
  bool shinyOnly;
  uint32_t tid, sid;
  int natureCode;  // without start point 3
  bool extraDraw, surfing;
  uint32_t base;
  int32_t offset;
  explicit Ref(const SweetScentForm& f) {
    frames = static_cast<int32_t>(std::stoll(f.counter));
    // The cut to 32 bits comes before the clamp: 4294967297 becomes 1, not 200000000. A negative
    // count stays negative and gives no frames.
    if (frames > 200000000) frames = 200000000;
    for (int k = 0; k < 6; ++k) ivMin[k] = std::stoi(f.ivMin[k]), ivMax[k] = std::stoi(f.ivMax[k]);
    // 255 means no filter here and for nature and ability; otherwise list item 1 stands for value
    // 0, item 2 for value 1.
    hpType = f.hpType == 0 ? 255 : f.hpType - 1;
    // No IVs give more than 70, so a text of "100" acts as 70 and does not shut out every result.
    hpMin = std::min(std::stoi(f.hpPower), 70);
    nature = f.nature == 0 ? 255 : f.nature - 1;
    gender = std::stoi(f.genderMax);
    ability = f.ability == 0 ? 255 : f.ability - 1;
    shinyOnly = f.shiny;
    tid = static_cast<uint32_t>(std::stoi(f.tid));
    sid = static_cast<uint32_t>(std::stoi(f.sid));
    // A lead or synchronize nature with no item reads as no lead.
    natureCode = f.lead == 0 && f.syncNature >= 0 && f.syncNature < 25 ? f.syncNature : 255;
    extraDraw = f.lead == 1;
    surfing = f.encountType == 1;
    // RefList steps forward before it uses the state, so one step back makes frame 0 start from
    // the entered seed itself. Without currentSeed, frame 0 starts one state earlier.
    base = Prev(static_cast<uint32_t>(std::stoll(f.seed)));
    if (!f.currentSeed) base = Prev(base);
    offset = static_cast<int32_t>(std::stoll(f.offset));
  }
  bool Shiny(uint32_t p) const { return (tid ^ sid ^ (p >> 16) ^ (p & 0xFFFF)) < 8; }
};

std::string Enc(const std::string& s) { return cp932::FromUtf8(s); }

void Unpack(uint32_t w, int iv[6]) {
  // Five bits per IV, index 0 lowest; index 5 sits in bits 25 to 29.
  for (int k = 0; k < 6; ++k) iv[k] = static_cast<int>((w >> (5 * k)) & 31);
}
std::string IVText(const int iv[6]) {
  char b[32];
  // Speed is stored at index 3 but belongs in the last column, S.
  std::snprintf(b, sizeof b, "%02d,%02d,%02d,%02d,%02d,%02d", iv[0], iv[1], iv[2], iv[4], iv[5], iv[3]);
  return b;
}

// The list as the routine makes it; `pids` gets the PID of every frame that
// reaches the PID draws.
std::string RefList(const SweetScentForm& f, int start, std::vector<uint32_t>* pids = nullptr) {
  const auto& boxes = f.slotBoxes;
  const Ref r(f);
  std::string out = Enc(
      "   回数   ,  シード  ,  性格値  , H, A, B, C, D, S,タイプ  ,威力,   性格   , 特性 ,性別値,   エンカウント   ,"
      "その他\n");
  // Format and arguments are encoded before formatting because printf pads by bytes. A full-width
  // character is two bytes in cp932, matching its two columns, but three in UTF-8.
  const std::string fmt = Enc("%06d回目,0x%08X,0x%08X,%s,%-8s,% 4d,%-10s,%4s,% 6d,(%02d)%-14s%s\n");
  uint32_t base = r.base;
  for (int32_t i = 0; i < r.frames; ++i) {
    uint32_t p = 0;
    int s = 0;
    bool h = false;
    // The base moves exactly one step per frame, before any continue can skip the rest. The draws
    // work on the copy g, so however many a frame needs, the next frame is unaffected.
    base = Next(base);
    uint32_t g = base;
    auto draw = [&g] {
      g = Next(g);
      return g >> 16;
    };
    // Start point 4 goes straight to the IV draws: PID, slot and shiny mark keep their zero values
    // and the PID filters do not apply.
    if (start != 4) {
      if (start == 1) {
        s = SlotOf(draw(), r.surfing);
        if (!boxes[s]) continue;
        // These results are thrown away, but each draw shifts all that follow. The order slot,
        // surfing, lead, nature is the one RefSearch walks in reverse.
        if (r.surfing) draw();
        if (r.extraDraw) draw();
      }
      // 254 means no nature is drawn, 255 that it is drawn freely, and 0 to 24 is the synchronize
      // nature.
      const int code = start == 3 ? 254 : r.natureCode;
      int n = 254;
      if (code == 255) {
        n = static_cast<int>(draw() / 2622);
      } else if (code != 254) {
        // The second draw is made only when the first one fails, so the two outcomes leave the
        // generator at different states.
        n = draw() < 0x8000 ? code : static_cast<int>(draw() / 2622);
      }
      if (n == 254) {
        for (int k = 0; k < r.offset; ++k) draw();
        // The low half needs its own statement: two draws within one expression would have no
        // fixed order.
        const uint32_t low = draw();
        p = (draw() << 16) | low;
      } else {
        // Whole pairs are redrawn until the PID has nature n, so the number of draws varies from
        // frame to frame.
        do {
          const uint32_t low = draw();
          p = (draw() << 16) | low;
        } while (p % 25 != static_cast<uint32_t>(n));
      }
      // Recorded before the filters, so that a caller can choose IDs to suit a PID that the
      // present filters would reject.
      if (pids) pids->push_back(p);
      if (r.shinyOnly && !r.Shiny(p)) continue;
      if (r.nature != 255 && p % 25 != static_cast<uint32_t>(r.nature)) continue;
      if (static_cast<int>(p & 0xFF) > r.gender) continue;
      if (r.ability != 255 && static_cast<int>(p & 1) != r.ability) continue;
      h = r.Shiny(p);
    }
    const uint32_t iv1 = draw() & 0x7FFF;
    const uint32_t iv2 = draw() & 0x7FFF;
    int iv[6];
    Unpack(iv1 | (iv2 << 15), iv);
    bool ok = true;
    for (int k = 0; k < 6; ++k) ok = ok && iv[k] >= r.ivMin[k] && iv[k] <= r.ivMax[k];
    if (r.hpType != 255 && HpType(iv) != r.hpType) ok = false;
    if (HpPower(iv) < r.hpMin) ok = false;
    if (!ok) continue;
    char line[256];
    // The seed column shows the frame's base, not the state after its draws. Since i counts
    // dropped frames too, the numbers in the list can have gaps.
    std::snprintf(line, sizeof line, fmt.c_str(), i, base, p, IVText(iv).c_str(),
                  Enc(kHiddenPowerTypeNames[HpType(iv)]).c_str(), HpPower(iv), Enc(kNatureNames[p % 25]).c_str(),
                  Enc((p & 1) ? "特性２" : "特性１").c_str(), static_cast<int>(p & 0xFF), s,
                  Enc(Species(f, r.surfing, s)).c_str(), h ? Enc(",★").c_str() : "");
    out += line;
  }
  return out;
}

// Walks back from the seed itself (step 0) until bits 16 to 23 are at most 23 and the low half
// lies in lo..hi. With evenOnly odd steps are still taken but cannot match. If lo exceeds hi, the
// full 999999 steps run and the not-found text comes back.
std::string RefTimeBefore(uint32_t seed, uint32_t lo, uint32_t hi, bool evenOnly) {
  for (int i = 0; i < 999999; ++i) {
    if ((!evenOnly || i % 2 == 0) && ((seed >> 16) & 0xFF) <= 23 && (seed & 0xFFFF) >= lo && (seed & 0xFFFF) <= hi) {
      char b[64];
      std::snprintf(b, sizeof b, "% 7d回前の0x%08X ", i, seed);
      return b;
    }
    seed = Prev(seed);
  }
  return "  見つかりませんでした  ";
}

// Finds the states from which the next two draws give the IVs packed in w. The second draw's state
// t is known but for its low half j and its top bit k, which the 15-bit mask drops, so all are
// tried; one step back must then show L in bits 16 to 30. The loop order fixes the order of the
// candidates, and with it their numbers in the output.
std::vector<uint32_t> RefSeedsFromIVs(uint32_t w) {
  const uint32_t L = w & 0x7FFF, H = (w >> 15) & 0x7FFF;
  std::vector<uint32_t> out;
  for (uint32_t j = 0; j <= 0xFFFF; ++j)
    for (uint32_t k = 0; k < 2; ++k)
      for (uint32_t l = 0; l < 2; ++l) {
        const uint32_t t = (k << 31) | (H << 16) | j;
        const uint32_t s = Prev(t);
        if ((s & 0xFFFF0000u) == ((l << 31) | (L << 16))) out.push_back(Prev(s));
      }
  return out;
}

std::string RefSearch(const SweetScentForm& f, const TimeSeedForm& tf, int start, bool evenOnly) {
  const Ref r(f);
  std::string out =
      Enc("候補     ,  シード  ,      初期シード候補    ,   性格値 , H, A, B, C, D, S, タイプ ,威力,   性格   ,特性  ,"
          "性別,    エンカウント  ,先頭特性 \n");
  const uint32_t lo = static_cast<uint32_t>(std::stoll(tf.lowMin, nullptr, 0));
  const uint32_t hi = static_cast<uint32_t>(std::stoll(tf.lowMax, nullptr, 0));
  const int limit = std::stoi(tf.countLimit);
  const std::string fmt = Enc("候補%04d ,0x%08X,%-10s,0x%08X,%s,%-8s,% 4d,%-10s,%4s,% 4d,(%02d)%-14s,%s%s\n");
  int count = 0;
  // These live outside the lambdas, so values a start point does not set stay put: start point 4
  // writes PID 0, slot 0 and no shiny mark throughout.
  uint32_t p = 0;
  int s = 0;
  bool h = false;
  std::string label;
  int v[6];
  auto write = [&](uint32_t e, const int iv[6]) {
    ++count;
    char line[300];
    std::snprintf(line, sizeof line, fmt.c_str(), count, e, Enc(RefTimeBefore(e, lo, hi, evenOnly)).c_str(), p,
                  IVText(iv).c_str(), Enc(kHiddenPowerTypeNames[HpType(iv)]).c_str(), HpPower(iv),
                  Enc(kNatureNames[p % 25]).c_str(), Enc((p & 1) ? "特性２" : "特性１").c_str(),
                  static_cast<int>(p & 0xFF), s, Enc(Species(f, r.surfing, s)).c_str(), Enc(label).c_str(),
                  h ? Enc(",★").c_str() : "");
    out += line;
  };
  // Returns true when the run ends.
  auto combination = [&]() {
    uint32_t w = 0;
    for (int k = 0; k < 6; ++k) w += static_cast<uint32_t>(v[k]) << (5 * k);
    for (uint32_t x : RefSeedsFromIVs(w)) {
      if (r.hpType != 255 && HpType(v) != r.hpType) continue;
      if (HpPower(v) < r.hpMin) continue;
      label = "特になし";
      if (start == 4) {
        write(x, v);
        if (count >= limit) return true;
        continue;
      }
      // x is the state that gave the PID's high half, and the state before it gave the low half.
      // Two steps back from x is the state before both draws.
      p = (x & 0xFFFF0000u) + (Prev(x) >> 16);
      h = r.Shiny(p);
      if (r.shinyOnly && !h) continue;
      if (r.nature != 255 && p % 25 != static_cast<uint32_t>(r.nature)) continue;
      if (r.ability != 255 && static_cast<int>(p & 1) != r.ability) continue;
      uint32_t t = Prev(Prev(x));
      if (start == 3) {
        for (int k = 0; k < r.offset; ++k) t = Prev(t);
        write(t, v);
        if (count >= limit) return true;
        continue;
      }
      const uint32_t b = t;
      uint32_t N = 0;
      bool found = false;
      for (;;) {
        // Here t is taken as the state of the nature draw. If it gives the PID's nature, replaying
        // from it must reach this very PID first; when an earlier pair already has that nature, q
        // differs and the candidate is dropped. Otherwise t goes back by one pair, a PID the
        // routine would have rejected.
        if ((t >> 16) / 2622 == p % 25) {
          // DrawPID(p mod 25, 0) from t.
          uint32_t g = t, q;
          do {
            g = Next(g);
            const uint32_t low = g >> 16;
            g = Next(g);
            q = (g & 0xFFFF0000u) | low;
          } while (q % 25 != p % 25);
          found = q == p;
          N = t;
          break;
        }
        t = Prev(Prev(t));
      }
      if (!found) continue;
      bool cut = false;
      // Variant 0 is no lead, 1 synchronize, 2 a lead that costs one more draw. Variants 0 and 2
      // start from the nature draw N, variant 1 from b, the state right before the PID pair.
      for (int var = 0; var < 3; ++var) {
        if (var == 1) {
          t = b;
          // Synchronize works only on a draw below 0x8000, so a set top bit rules it out. The
          // break ends variant 2 as well.
          if (t >> 31) {
            cut = true;
            break;
          }
          label = std::string("シンクロ（") + kNatureNames[p % 25] + "）";
        } else {
          t = N;
          label = var == 0 ? "特になし" : "プレッシャー等";
        }
        // Takes back the nature draw, then the lead, surfing and slot draws as far as they apply.
        // Surfing with variant 2 from start point 1 goes back four steps in all.
        t = Prev(t);
        if (var == 2) t = Prev(t);
        if (start == 1 && r.surfing) t = Prev(t);
        if (start == 1) t = Prev(t);
        const uint32_t e = t;
        s = 0;  // start point 2 draws no slot
        if (start == 1) {
          s = SlotOf(Next(e) >> 16, r.surfing);
          if (!f.slotBoxes[s]) {
            cut = true;
            break;
          }
        }
        write(e, v);
        if (start == 2 && var == 1) break;
      }
      // The limit is tested once per candidate, after its variants: with a limit of 1, a candidate
      // that writes three lines still writes all three. A cut candidate skips the test, and the
      // search goes on.
      if (!cut && count >= limit) return true;
    }
    return false;
  };
  int first[6], last[6], step[6];
  for (int k = 0; k < 6; ++k) {
    const bool down = tf.descending[k];
    first[k] = down ? r.ivMax[k] : r.ivMin[k];
    last[k] = down ? r.ivMin[k] : r.ivMax[k];
    step[k] = down ? -1 : 1;
    // The loops below stop only when a value equals its last one, so an empty range has to be
    // caught here; just the heading is returned.
    if (r.ivMin[k] > r.ivMax[k]) return out;
  }
  // The test for the last value follows the body, so both ends are included in either direction.
  // Index 5 changes fastest.
  for (v[0] = first[0];; v[0] += step[0]) {
    for (v[1] = first[1];; v[1] += step[1]) {
      for (v[2] = first[2];; v[2] += step[2]) {
        for (v[3] = first[3];; v[3] += step[3]) {
          for (v[4] = first[4];; v[4] += step[4]) {
            for (v[5] = first[5];; v[5] += step[5]) {
              if (combination()) return out;
              if (v[5] == last[5]) break;
            }
            if (v[4] == last[4]) break;
          }
          if (v[3] == last[3]) break;
        }
        if (v[2] == last[2]) break;
      }
      if (v[1] == last[1]) break;
    }
    if (v[0] == last[0]) break;
  }
  return out;
}

// Random settings: every start point, lead, synchronize nature (sometimes no
// item), land and surfing rows, offset, filters and clamps.
SweetScentForm RandomForm(std::mt19937& rng, int start) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  SweetScentForm f;
  f.seed = std::to_string(rng());
  f.currentSeed = pick(2);
  // One form in eight gets a count of 0, -1 or -2, where only the heading may appear.
  f.counter = std::to_string(pick(8) == 0 ? -pick(3) : 1500 + pick(1500));
  for (auto&& b : f.slotBoxes) b = pick(6) != 0;
  for (int k = 0; k < 6; ++k) {
    const int a = pick(32), b = pick(32);
    const bool narrow = pick(8) == 0;
    // Mostly nearly open ranges, 0 to 2 up to 29 to 31, so that enough frames pass; one in eight
    // is an arbitrary range in the right order.
    f.ivMin[k] = std::to_string(narrow ? std::min(a, b) : pick(3));
    f.ivMax[k] = std::to_string(narrow ? std::max(a, b) : 31 - pick(3));
  }
  f.hpType = pick(6) == 0 ? 1 + pick(16) : 0;
  f.hpPower = std::to_string(pick(6) == 0 ? (pick(2) ? 100 : 40 + pick(31)) : 0);
  f.nature = pick(4) == 0 ? 1 + pick(25) : 0;
  f.genderMax = std::to_string(pick(4) == 0 ? pick(256) : 255);
  f.ability = pick(4) == 0 ? 1 + pick(2) : 0;
  f.tid = std::to_string(pick(65536));
  f.sid = std::to_string(pick(65536));
  f.lead = pick(7) == 0 ? -1 : pick(3);
  f.syncNature = pick(5) == 0 ? -1 : pick(25);
  f.encountType = pick(2);
  // Leaves out row 0, the heading row.
  f.landMap = 1 + pick(kLandRows - 1);
  f.waterMap = 1 + pick(kWaterRows - 1);
  f.offset = std::to_string(pick(4));
  f.startPoint = start;
  return f;
}

TEST(SweetScentReference, ListEqualsTheRoutineDrawByDraw) {
  std::mt19937 rng(20261215);
  long lines = 0;
  int shinyLines = 0;
  for (int c = 0; c < 80; ++c) {
    const int start = 1 + c % 4;
    SweetScentForm f = RandomForm(rng, start);
    if (c % 5 == 0) {
      // Shiny only, with the IDs chosen so that some frame's PID is shiny.
      std::vector<uint32_t> pids;
      RefList(f, start, &pids);
      if (!pids.empty()) {
        const uint32_t p = pids[rng() % pids.size()];
        // With SID 0, the shiny XOR for p comes out as the random value 0 to 7, below the limit of
        // 8. Start point 4 draws no PIDs, so there the random IDs stay.
        f.tid = std::to_string((p >> 16) ^ (p & 0xFFFF) ^ (rng() % 8));
        f.sid = "0";
      }
      f.shiny = true;
    }
    const SweetScentSettings s = ReadSweetScentSettings(f);
    LiveChoices control;
    RunProgress progress;
    control.startPoint = StartPointOf(start);
    StringSink out;
    WriteSweetScentList(s, control, progress, out);
    ASSERT_EQ(out.text, RefList(f, start)) << "case " << c << " start " << start;
    lines += std::count(out.text.begin(), out.text.end(), '\n') - 1;
    shinyLines += out.text.find(cp932::FromUtf8(",★")) != std::string::npos;
  }
  // Guard against a test that passes on empty lists: lines must have been compared, some with the
  // shiny mark.
  EXPECT_GT(lines, 1000);
  EXPECT_GT(shinyLines, 0);
}

// The 64-bit reads cut to 32 bits and the two clamps.
TEST(SweetScentReference, ReadsKeepLowBitsAndClamp) {
  SweetScentForm f;
  f.seed = "0x100000005", f.counter = "4294967297", f.offset = "4294967298", f.hpPower = "100";
  SweetScentSettings s = ReadSweetScentSettings(f);
  // 0x100000005 keeps its low 32 bits, 5.
  EXPECT_EQ(s.baseSeed, Prev(5));
  EXPECT_EQ(s.frameCount, 1);
  EXPECT_EQ(s.offset, 2);
  EXPECT_EQ(s.hpMinPower, 70);
  f.counter = "300000000", f.hpPower = "70";
  s = ReadSweetScentSettings(f);
  EXPECT_EQ(s.frameCount, 200000000);
  EXPECT_EQ(s.hpMinPower, 70);
  f.counter = "0x80000000";  // low 32 bits read as a negative count
  EXPECT_LT(ReadSweetScentSettings(f).frameCount, 0);
}

TEST(SweetScentReference, SearchEqualsTheBackwardWalkCandidateByCandidate) {
  std::mt19937 rng(1215);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  int lines = 0, variantLines = 0;
  for (int c = 0; c < 120; ++c) {
    const int start = 1 + c % 4;
    SweetScentForm f = RandomForm(rng, start);
    // Narrow ranges (a few dozen combinations) so that every candidate is checked.
    for (int k = 0; k < 6; ++k) {
      const int a = pick(32);
      // Three of the six IVs, alternating with c, span up to three values and the others just one,
      // so at most 27 combinations are searched.
      const int b = std::min(31, a + (k % 2 == c % 2 ? pick(3) : 0));
      f.ivMin[k] = std::to_string(a), f.ivMax[k] = std::to_string(b);
    }
    if (c == 7) f.ivMin[2] = "20", f.ivMax[2] = "19";  // an empty range
    TimeSeedForm tf;
    tf.countLimit = std::to_string(pick(3) == 0 ? 1 + pick(3) : 1000);
    for (auto&& d : tf.descending) d = pick(2);
    const bool evenOnly = pick(2);
    // A minimum above the maximum matches no seed, so every time search runs its full length; the
    // limit of 1 keeps these slow walks few.
    if (c % 6 == 5)
      tf.lowMin = "4096", tf.lowMax = "100", tf.countLimit = "1";
    else if (pick(2))
      tf.lowMin = std::to_string(pick(0x800)), tf.lowMax = std::to_string(0x800 + pick(0x8000));
    if (c % 5 == 0) {
      // Shiny only, with the IDs chosen so that a candidate's PID is shiny.
      int iv[6];
      for (int k = 0; k < 6; ++k) iv[k] = std::stoi(f.ivMin[k]);
      uint32_t w = 0;
      for (int k = 0; k < 6; ++k) w += static_cast<uint32_t>(iv[k]) << (5 * k);
      const std::vector<uint32_t> seeds = RefSeedsFromIVs(w);
      if (!seeds.empty()) {
        const uint32_t x = seeds[rng() % seeds.size()];
        const uint32_t p = (x & 0xFFFF0000u) + (Prev(x) >> 16);
        f.tid = std::to_string((p >> 16) ^ (p & 0xFFFF) ^ (rng() % 8));
        f.sid = "0";
        // A nature or ability filter could drop the very PID the IDs were made for.
        f.nature = f.ability = 0;
      }
      f.shiny = true;
    }
    const SweetScentSettings s = ReadSweetScentSettings(f);
    LiveChoices control;
    RunProgress progress;
    control.startPoint = StartPointOf(start);
    control.evenOnly = evenOnly;
    StringSink out;
    FindTimeAdjustSeeds(s, ReadTimeSeedSettings(tf), control, progress, out);
    const std::string want = RefSearch(f, tf, start, evenOnly);
    ASSERT_EQ(out.text, want) << "case " << c << " start " << start;
    lines += static_cast<int>(std::count(want.begin(), want.end(), '\n')) - 1;
    // Counts the searches that got as far as variant 2.
    variantLines += want.find(cp932::FromUtf8("プレッシャー等")) != std::string::npos;
  }
  EXPECT_GT(lines, 100);
  EXPECT_GT(variantLines, 0);
  // Wide Speed, Sp. Attack and Sp. Defense ranges: one pass over the seeds of
  // the first IV word answers many combinations.
  SweetScentForm f = RandomForm(rng, 1);
  // Indices 0 to 2 are fixed and the rest give 32 * 32 * 2 = 2048 combinations, all sharing the
  // same first word.
  f.ivMin = {"3", "28", "17", "0", "0", "30"};
  f.ivMax = {"3", "28", "17", "31", "31", "31"};
  f.hpType = 0, f.hpPower = "0", f.nature = 4, f.ability = 0, f.shiny = false;
  f.slotBoxes.fill(true);
  TimeSeedForm tf;
  tf.countLimit = "1000000";
  tf.descending = {true, true, true, false, true, false};
  const SweetScentSettings s = ReadSweetScentSettings(f);
  // Left at its defaults, which must agree with the start point 1 and even steps given to
  // RefSearch below.
  LiveChoices control;
  RunProgress progress;
  StringSink out;
  FindTimeAdjustSeeds(s, ReadTimeSeedSettings(tf), control, progress, out);
  const std::string want = RefSearch(f, tf, 1, true);
  EXPECT_GT(std::count(want.begin(), want.end(), '\n'), 100);
  EXPECT_TRUE(out.text == want);
}

}  // namespace
