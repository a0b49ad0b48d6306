#include "core/datewalk.h"

#include "core/prng.h"

void DateSeedWalk::Reset(uint32_t x) {
  cur_ = x;
  scanned_ = 0;
  hits_.clear();
}

// Walking back from position `from` (seed cur) up to before `end`: the
// position of the first date-shaped seed (its seed in hit, cur one step
// behind it), or end with cur there. Four chains a step apart, each stepped
// four back at once, so that the multiplications overlap.
int64_t DateSeedWalk::Scan(int64_t from, int64_t end, uint32_t& hit) {
  constexpr uint32_t kMul2 = kBackMul * kBackMul, kAdd2 = kBackMul * kBackAdd + kBackAdd;
  constexpr uint32_t kMul4 = kMul2 * kMul2, kAdd4 = kMul2 * kAdd2 + kAdd2;
  const uint32_t lo = shape_.lowMin, hi = shape_.lowMax, span = hi - lo;
  // One unsigned comparison for the low band, and the four tested together.
  auto shaped = [lo, span](uint32_t x) { return (((x >> 16) & 0xFF) <= 23) & ((x & 0xFFFF) - lo <= span); };
  int64_t at = from;
  if (end - at >= 4) {
    uint32_t s[4] = {cur_, PrevSeed(cur_), Retreat(cur_, 2), Retreat(cur_, 3)};
    for (; end - at >= 4; at += 4) {
      if (shaped(s[0]) | shaped(s[1]) | shaped(s[2]) | shaped(s[3])) {
        const int k = shaped(s[0]) ? 0 : shaped(s[1]) ? 1 : shaped(s[2]) ? 2 : 3;
        hit = s[k];
        cur_ = PrevSeed(s[k]);
        return at + k;
      }
      for (uint32_t& x : s) x = x * kMul4 + kAdd4;
    }
    cur_ = s[0];
  }
  for (; at < end; ++at) {
    const uint32_t x = cur_;
    cur_ = PrevSeed(cur_);
    if (IsDateShaped(x, lo, hi)) {
      hit = x;
      return at;
    }
  }
  return end;
}

int DateSeedWalk::Find(int64_t n, int max, DateSeedHit* out) {
  int found = 0;
  const int64_t end = n + shape_.walkLimit;
  auto take = [&](const Hit& h) {
    if (h.offset < n || h.offset >= end || (shape_.evenOnly && (h.offset - n) % 2 != 0)) return;
    out[found++] = {h.seed, h.offset - n};
  };
  for (const Hit& h : hits_) {
    if (found == max) return found;
    take(h);
  }
  if (shape_.lowMin > shape_.lowMax) return found;
  while (found < max && scanned_ < end) {
    uint32_t seed = 0;
    const int64_t offset = Scan(scanned_, end, seed);
    if (offset >= end) {
      scanned_ = end;
      break;
    }
    scanned_ = offset + 1;
    hits_.push_back({offset, seed});
    take(hits_.back());
  }
  return found;
}
