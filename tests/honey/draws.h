#pragma once
// Seeds written by their draws: the test states the draw values a rule reads,
// and these give a seed whose draws are exactly those.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/prng.h"

// A seed whose k-th draw (k >= 1) is d.
inline uint32_t SeedWithDraw(int k, uint32_t d) { return Retreat((d << 16) | 0x5A5Au, k); }

// A seed whose k-th draw lies in [lo, hi] and whose (k+1)-th draw is d (and
// that `also` accepts).
template <class Also = bool (*)(uint32_t)>
uint32_t SeedWithDraws(
    int k, uint32_t lo, uint32_t hi, uint32_t d, Also also = [](uint32_t) { return true; }) {
  uint32_t out[kMaxDrawPairSeeds];
  for (uint32_t v = lo; v <= hi; ++v) {
    const int n = SeedsFromDraws(v, 0xFFFF, d, 0xFFFF, 1, ScanOrder::First, out);
    for (int i = 0; i < n; ++i)
      if (also(Retreat(out[i], k))) return Retreat(out[i], k);
  }
  ADD_FAILURE() << "no seed draws " << d << " after a draw in [" << lo << ", " << hi << "]";
  return 0;
}

// The k-th draw of a seed.
inline uint32_t DrawAt(uint32_t seed, int k) { return DrawOf(Advance(seed, k)); }
