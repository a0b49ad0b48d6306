#pragma once
// The order the IV searchers visit IV combinations in: best first (31 down to
// 0 in each stat, HP outermost, the stats in storage order), so that a search
// its row limit cuts short keeps the best spreads; and what such a cut left
// out, said to the player with the filter to tighten.
#include <array>
#include <cstdint>
#include <string>

// IVs lo..hi of one stat as a set (bit v: IV v).
inline constexpr uint32_t IvSpanMask(int lo, int hi) {
  return lo > hi ? 0u : static_cast<uint32_t>(((uint64_t{1} << (hi + 1)) - 1) & ~((uint64_t{1} << lo) - 1));
}

// The sets of IV ranges lo[k]..hi[k] (storage order).
inline std::array<uint32_t, 6> IvRangeMasks(const std::array<int, 6>& lo, const std::array<int, 6>& hi) {
  std::array<uint32_t, 6> m{};
  for (size_t k = 0; k < 6; ++k) m[k] = IvSpanMask(lo[k], hi[k]);
  return m;
}

// Of the combinations the sets allow (bit v of allowed[k]: IV v of storage
// stat k), how many the search visits after `composite`.
int64_t CombinationsAfter(uint32_t composite, const std::array<uint32_t, 6>& allowed);

// The note for a search whose row limit was reached while it searched the
// combination `composite`: how many combinations it did not search, and the
// IV filter that would leave them out (the outermost stat allowed lower than
// where the search stopped), or the other filters when none is.
std::string RowLimitNote(uint32_t composite, const std::array<uint32_t, 6>& allowed);
