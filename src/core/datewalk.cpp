/*
 * Steps seeds backwards until one has the shape a boot can make, and reports how many frames back
 * it lies, less than the shape's limit. DateSeedWalk extends one walk across calls: Find answers
 * from the kept hits first, then lets Scan go on from cur_, and Reset starts another chain.
 * DateSeedTracker fills its two slots in the constructor and then needs Next for each frame in
 * order.
 */
#include "core/datewalk.h"

#include <algorithm>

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
  // Two steps folded into one: (x*m + a)*m + a = x*m*m + m*a + a; folding again gives four.
  constexpr uint32_t kMul2 = kBackMul * kBackMul, kAdd2 = kBackMul * kBackAdd + kBackAdd;
  constexpr uint32_t kMul4 = kMul2 * kMul2, kAdd4 = kMul2 * kAdd2 + kAdd2;
  // Below lo the subtraction wraps: with lo 0x256, low bits 0x255 give 0xFFFFFFFF and fail. This
  // needs lo <= hi, which Find checks before scanning.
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
    // s[0] is the seed at position at, where the loop below takes up the last zero to three.
    cur_ = s[0];
  }
  for (; at < end; ++at) {
    const uint32_t x = cur_;
    cur_ = PrevSeed(cur_);
    if (IsDateShaped(x, shape_)) {
      hit = x;
      return at;
    }
  }
  return end;
}

int DateSeedWalk::Find(int64_t n, int max, DateSeedHit* out) {
  int found = 0;
  const int64_t end = n + shape_.limit;
  auto take = [&](const Hit& h) {
    // Skipped hits stay cached for another n: with evenOnly, offsets 5 and 8 give 5 for n = 3 but
    // 8 for n = 4.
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
    // Scan left cur_ one step behind the hit, so scanned_ must match it for the next call to
    // resume.
    scanned_ = offset + 1;
    hits_.push_back({offset, seed});
    take(hits_.back());
  }
  return found;
}

std::vector<DateSeedHit> DateSeedsBehind(uint32_t seed, const DateSeedShape& shape, int max) {
  max = std::clamp(max, 0, 1000);
  std::vector<DateSeedHit> hits(static_cast<size_t>(max));
  DateSeedWalk walk(shape);
  walk.Reset(seed);
  hits.resize(static_cast<size_t>(walk.Find(0, max, hits.data())));
  return hits;
}

bool NearestDateSeed(uint32_t seed, const DateSeedShape& shape, uint32_t& date, int64_t& frames) {
  for (int32_t i = 0; i < shape.limit; ++i, seed = PrevSeed(seed)) {
    if ((!shape.evenOnly || i % 2 == 0) && IsDateShaped(seed, shape)) {
      date = seed;
      frames = i;
      return true;
    }
  }
  return false;
}

DateSeedTracker::DateSeedTracker(uint32_t firstSeed, const DateSeedShape& shape) : shape_(shape) {
  uint32_t seed = firstSeed;
  // Goes on until each parity has its nearest seed, or until frame 0 could no longer reach one
  // within the limit.
  for (int64_t at = -1; at > -static_cast<int64_t>(shape.limit) && !(last_[0].valid && last_[1].valid); --at) {
    seed = PrevSeed(seed);
    Found& f = last_[at & 1];
    if (!f.valid && IsDateShaped(seed, shape)) f = {at, seed, true};
  }
}

bool DateSeedTracker::Next(uint32_t seed, uint32_t& date, int64_t& frames) {
  ++pos_;
  if (IsDateShaped(seed, shape_)) last_[pos_ & 1] = {pos_, seed, true};
  const Found* best = &last_[pos_ & 1];
  const Found& other = last_[(pos_ & 1) ^ 1];
  // At frame 7 with slots at 3 and 6, evenOnly answers 4 frames, otherwise 1.
  if (!shape_.evenOnly && other.valid && (!best->valid || other.at > best->at)) best = &other;
  if (!best->valid || pos_ - best->at >= shape_.limit) return false;
  date = best->seed;
  frames = pos_ - best->at;
  return true;
}
