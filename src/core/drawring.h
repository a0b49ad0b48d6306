#pragma once
// Draws at relative indices 0, 1, 2, ... after a start seed, kept in a ring
// so that each is computed once, with the nature of the PID whose low half is
// draw k and whose high half is draw k + 1. Lists whose frames read almost
// the same draws one after another take them from here.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "core/prng.h"

// Indices below the released mark are never read again; one that lies beyond
// the ring's reach is computed directly. A ring that keeps seeds
// (KeepsSeeds) also gives the whole seed each draw came from, for lists that
// go on drawing after a PID pair the ring found; the others keep the draws
// alone, in half the memory.
template <bool KeepsSeeds>
class BasicDrawRing {
  using Entry = std::conditional_t<KeepsSeeds, uint32_t, uint16_t>;
  static constexpr int kDrawShift = KeepsSeeds ? 16 : 0;  // from an entry to its draw

 public:
  // A ring for a list that never calls FindPair keeps no nature bits.
  explicit BasicDrawRing(uint32_t start, bool findsPairs = true) : seed_(start), findsPairs_(findsPairs) {}

  uint32_t At(uint64_t k) { return EntryAt(k) >> kDrawShift; }
  // The seed whose upper half is At(k): k + 1 steps after the start.
  uint32_t SeedAt(uint64_t k) requires KeepsSeeds { return EntryAt(k); }
  // (At(k + 1) << 16 | At(k)) % 25
  uint32_t PairNature(uint64_t k) {
    if (k + 1 < hi_) return nature_[k & kMask];
    if (k + 1 - lo_ >= kSize) return ((At(k + 1) << 16) | At(k)) % 25;
    Extend(k + 1);
    return nature_[k & kMask];
  }
  // The first j of k, k + 2, k + 4, ... with PairNature(j) == want: where
  // the loop that redraws PID pairs until the nature matches stops. Each
  // nature keeps one bit per index, so a step looks at 32 pairs at once.
  uint64_t FindPair(uint64_t k, uint32_t want) {
    while (findsPairs_) {
      // Every index of k's word must hold a known pair nature.
      if (k + 66 >= hi_) {
        if (k + 66 - lo_ >= kSize) break;
        Extend(k + 66);
      }
      const uint64_t at = k & kMask;
      const uint64_t hits = (bits_[want][at >> 6] >> (at & 63)) & 0x5555555555555555ull;
      if (hits != 0) return k + static_cast<uint64_t>(__builtin_ctzll(hits));
      k += (64 - (at & 63) + 1) & ~uint64_t{1};  // the first index of k's parity in the next word
    }
    while (PairNature(k) != want) k += 2;
    return k;
  }
  void Release(uint64_t lo) { lo_ = lo; }

 private:
  static constexpr uint64_t kSize = 1u << 13;
  static constexpr uint64_t kMask = kSize - 1;
  static constexpr uint64_t kChunk = 512;

  static uint32_t EntryOf(uint32_t seed) { return KeepsSeeds ? seed : seed >> 16; }
  uint32_t EntryAt(uint64_t k) {
    if (k < hi_) return draw_[k & kMask];
    return Extend(k);
  }

  // The entry of index k, after filling the ring up to it.
  uint32_t Extend(uint64_t k) {
    if (k - lo_ >= kSize) {
      // Far ahead of the frame (an extremely long run of PID retries): step to
      // it without keeping the draws between.
      return EntryOf(JumpAhead(seed_, static_cast<uint32_t>(k - hi_ + 1)));
    }
    const uint64_t target = std::min(std::max(k + 1, hi_ + kChunk), lo_ + kSize);
    uint32_t s = seed_;
    uint32_t prev = hi_ > 0 ? draw_[(hi_ - 1) & kMask] >> kDrawShift : 0;
    for (uint64_t i = hi_; i < target; ++i) {
      s = NextSeed(s);
      const uint32_t d = s >> 16;
      draw_[i & kMask] = static_cast<Entry>(EntryOf(s));
      if (i > 0) {
        const uint64_t at = (i - 1) & kMask;
        const uint32_t nature = ((d << 16) | prev) % 25;
        if (findsPairs_) {
          const uint64_t bit = uint64_t{1} << (at & 63);
          bits_[nature_[at]][at >> 6] &= ~bit;  // the nature of the index a lap before
          bits_[nature][at >> 6] |= bit;
        }
        nature_[at] = static_cast<uint8_t>(nature);
      }
      prev = d;
    }
    seed_ = s;
    hi_ = target;
    return draw_[k & kMask];
  }

  uint32_t seed_;  // seed of relative index hi_ - 1
  bool findsPairs_;
  uint64_t lo_ = 0;
  uint64_t hi_ = 0;
  Entry draw_[kSize];
  uint8_t nature_[kSize] = {};
  uint64_t bits_[25][kSize / 64] = {};  // bit k of bits_[n]: PairNature(k) == n
};

using DrawRing = BasicDrawRing<false>;
using SeedRing = BasicDrawRing<true>;
