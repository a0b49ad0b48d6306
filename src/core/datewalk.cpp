#include "core/datewalk.h"

#include "core/prng.h"

void DateSeedWalk::Reset(uint32_t x) {
  cur_ = x;
  scanned_ = 0;
  hits_.clear();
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
    const uint32_t s = cur_;
    const int64_t offset = scanned_++;
    cur_ = PrevSeed(cur_);
    if (!IsDateShaped(s, shape_.lowMin, shape_.lowMax)) continue;
    hits_.push_back({offset, s});
    take(hits_.back());
  }
  return found;
}
