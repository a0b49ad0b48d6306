#include "lists/encountcheck.h"

#include "core/divisors.h"
#include "core/prng.h"

namespace {
// The draw of a seed as a percentage 0-99.
inline uint32_t Percent(uint32_t seed) { return (seed >> 16) / kDiv100; }
}  // namespace

EncountCheckResult RunEncounterChecks(uint32_t s, uint32_t target, uint32_t v1, uint32_t v2, bool surf,
                                      RunProgress* progress) {
  const uint32_t v3 = surf ? 60 : 20;
  // 64-bit counters: a step near the top of the 32-bit range must not wrap
  // the position back below the target.
  uint64_t position = 0, checks = 0;
  uint32_t quiet = 0;  // steps since the last one that reached the third draw
  const auto draw = [&] {
    s = NextSeed(s);
    ++position;
    return Percent(s);
  };
  while (position < target) {
    if ((checks & 0xFFFFF) == 0xFFFFF && ReachedCheckpoint(progress, position)) return {checks, position, false, true};
    ++checks;
    uint32_t p = draw();
    if (quiet < 7) {
      if (p >= 5) {
        ++quiet;
        continue;
      }
      p = draw();
    }
    if (p >= v1) {
      ++quiet;
      continue;
    }
    if (draw() >= v2) {
      ++quiet;
      continue;
    }
    if (draw() >= v3) {
      quiet = 0;
      continue;
    }
    // A full encounter; on water one more draw follows.
    if (surf) draw();
    quiet = 0;
  }
  if (progress) progress->done.store(position, std::memory_order_relaxed);
  return {checks, position, position == target, false};
}

std::vector<std::string> SimulateEncounterChecks(const EncountCheckRequest& r) {
  std::vector<std::string> lines;
  if (!r.kind) {
    lines.push_back("エラー");
    return lines;
  }
  const bool surf = *r.kind == EncounterArea::Surfing;
  uint32_t target = r.target;
  const uint32_t party = static_cast<uint32_t>(r.party);
  if (party <= target) {
    lines.push_back("目標回数は" + std::to_string(target) +
                    " 回ですが、最後に128歩歩いて調整する必要があるので 目標から手持ち分の" + std::to_string(r.party) +
                    "を引いた値 " + std::to_string(target - party) + " を目標値とします。");
    target -= party;
  }
  const EncountCheckResult res = RunEncounterChecks(r.seed, target, static_cast<uint32_t>(r.value1),
                                                    static_cast<uint32_t>(r.value2), surf, r.progress);
  if (res.stopped) return lines;
  if (res.hit) {
    lines.push_back("発生させるエンカウント判定回数 : " + std::to_string(res.checks) + "回");
  } else {
    lines.push_back("乱数が目標を飛び越えてしまいます。値を小さめに設定して歩数で調整してみてください : 判定" +
                    std::to_string(res.checks) + "回\u3000乱数位置" + std::to_string(res.position));
  }
  return lines;
}
