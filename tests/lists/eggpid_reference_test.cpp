// The egg PID list compared byte for byte with a plain rewrite: an own
// Mersenne Twister, the re-roll loop and the filters as plain steps.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "core/values.h"
#include "lists/eggpid.h"
#include "platform/cp932.h"

namespace {

// MT19937 with its published parameters and seeding.
struct PlainTwister {
  uint32_t mt[624];
  // 624 means every word is used, so the first Next fills the block before it hands one out.
  int index = 624;
  explicit PlainTwister(uint32_t seed) {
    mt[0] = seed;
    for (int i = 1; i < 624; ++i) mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
  }
  uint32_t Next() {
    if (index == 624) {
      for (int i = 0; i < 624; ++i) {
        const uint32_t y = (mt[i] & 0x80000000u) | (mt[(i + 1) % 624] & 0x7FFFFFFFu);
        // Works in place and must go upwards: from i = 227 on, (i + 397) % 624 reads words this
        // pass has already renewed.
        mt[i] = mt[(i + 397) % 624] ^ (y >> 1) ^ ((y & 1) ? 0x9908B0DFu : 0u);
      }
      index = 0;
    }
    uint32_t y = mt[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
  }
};

std::string RefEggList(const EggListRequest& q) {
  auto shiny = [&q](uint32_t p) { return (q.tid ^ q.sid ^ (p >> 16) ^ (p & 0xFFFF)) < 8; };
  std::string out = cp932::FromUtf8("回数,PID,性格値,特性値,性別値\n");
  const std::string fmt = cp932::FromUtf8("%05u回目,%08X,%-10s,%d,%03d%s\n");
  PlainTwister mt(q.seed);
  for (unsigned n = 1; n <= 30000; ++n) {
    uint32_t r = mt.Next();
    // At most four re-rolls, and the last value stands even if it is still not shiny. They step r
    // itself and take nothing from mt, so n stays the number of the draw.
    if (q.reroll && !shiny(r))
      for (int k = 0; k < 4 && !shiny(r); ++k) r = r * 0x6C078965u + 1;
    const bool s = shiny(r);
    if (q.shinyOnly && !s) continue;
    if (q.nature != 255 && static_cast<uint32_t>(q.nature) != r % 25) continue;
    // The cast turns -1 into the largest unsigned value, which lets every egg through, while 255
    // still drops a low byte of 255.
    if (!((r & 0xFF) < static_cast<uint32_t>(q.genderBelow))) continue;
    if (q.ability != 255 && static_cast<uint32_t>(q.ability) != (r & 1)) continue;
    char line[128];
    std::snprintf(line, sizeof line, fmt.c_str(), n, r, cp932::FromUtf8(kNatureNames[r % 25]).c_str(),
                  static_cast<int>(r & 1) + 1, static_cast<int>(r & 0xFF), s ? cp932::FromUtf8(",★").c_str() : "");
    out += line;
  }
  return out;
}

TEST(EggPidReference, ListEqualsThePlainDraws) {
  std::mt19937 rng(25);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  int shinyLists = 0;
  for (int c = 0; c < 16; ++c) {
    EggListRequest q;
    q.seed = c == 0 ? 5489 : rng();
    q.tid = static_cast<uint32_t>(pick(65536));
    q.sid = static_cast<uint32_t>(pick(65536));
    // Odd cases re-roll, so the shiny-only cases 3, 7, 11 and 15 do too.
    q.reroll = c % 2;
    q.shinyOnly = c % 4 == 3;
    q.nature = pick(3) == 0 ? pick(25) : c == 5 ? -2 : 255;
    q.genderBelow = pick(3) == 0 ? pick(257) : c == 7 ? -1 : 255;
    q.ability = pick(3) == 0 ? pick(2) : 255;
    StringSink out;
    WriteEggPidList(out, q);
    ASSERT_TRUE(out.text == RefEggList(q)) << "case " << c;
    shinyLists += out.text.find(cp932::FromUtf8(",★")) != std::string::npos;
  }
  // A single draw is shiny 8 times in 65536, about 3.7 per 30000, so stars must turn up in several
  // lists; without them the star column would go unchecked.
  EXPECT_GT(shinyLists, 4);
}

}  // namespace
