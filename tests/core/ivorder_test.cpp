// The searchers' IV order, best first, and the note of a search its row limit
// cut short: the count of the combinations left is held against a brute-force
// walk over the same sets, and the filter the note names is the one that
// leaves them out.
#include <gtest/gtest.h>

#include <vector>

#include "core/ivorder.h"

namespace {

// Every combination of the sets in the searchers' order: storage order, HP
// outermost, each IV from its highest down.
std::vector<uint32_t> VisitOrder(const std::array<uint32_t, 6>& allowed) {
  std::vector<uint32_t> out{0};
  for (int k = 0; k < 6; ++k) {
    std::vector<uint32_t> next;
    for (uint32_t c : out)
      for (int v = 31; v >= 0; --v)
        if (allowed[static_cast<size_t>(k)] >> v & 1) next.push_back(c | static_cast<uint32_t>(v) << (5 * k));
    out = std::move(next);
  }
  return out;
}

TEST(IvOrder, CombinationsAfterCountsWhatTheWalkVisitsLater) {
  const std::vector<std::array<uint32_t, 6>> sets = {
      {IvSpanMask(30, 31), IvSpanMask(30, 31), IvSpanMask(20, 31), IvSpanMask(20, 31), IvSpanMask(0, 3),
       IvSpanMask(20, 22)},
      {1u << 31, 0x5u, IvSpanMask(0, 2), 1u << 7 | 1u << 3, IvSpanMask(29, 31), 1u},  // gaps and single values
  };
  for (const auto& allowed : sets) {
    const std::vector<uint32_t> order = VisitOrder(allowed);
    ASSERT_GT(order.size(), 10u);
    for (size_t i = 0; i < order.size(); i += 7)
      EXPECT_EQ(CombinationsAfter(order[i], allowed), static_cast<int64_t>(order.size() - 1 - i)) << i;
    EXPECT_EQ(CombinationsAfter(order.back(), allowed), 0);
  }
  const std::array<uint32_t, 6> every = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  EXPECT_EQ(CombinationsAfter(0x3FFFFFFFu, every), (int64_t{1} << 30) - 1);
}

// The note names where the search stopped (display order H A B C D S), what
// is left and the outermost stat still allowed below that point.
TEST(IvOrder, RowLimitNoteNamesWhatIsLeftAndTheFilterToTighten) {
  const std::array<uint32_t, 6> allowed = {IvSpanMask(30, 31), IvSpanMask(30, 31), IvSpanMask(20, 31),
                                           IvSpanMask(20, 31), IvSpanMask(0, 31),  IvSpanMask(20, 31)};
  // Storage order H A B S C D: HP 31, Attack 31, Defense 31, Speed 30, Sp. Atk 17, Sp. Def 26.
  const auto pack = [](std::array<uint32_t, 6> v) {
    uint32_t c = 0;
    for (size_t k = 0; k < 6; ++k) c |= v[k] << (5 * k);
    return c;
  };
  const uint32_t at = pack({31, 31, 31, 30, 17, 26});
  EXPECT_EQ(RowLimitNote(at, allowed),
            "最大件数に達しました: 個体値 H31 A31 B31 C17 D26 S30 の途中までを調べ、残りの " + std::string("220,626") +
                " 通りの組み合わせは調べていません (Hの下限を31に上げるなど個体値の範囲を"
                "狭めるか、最大件数を増やしてください)");
  EXPECT_EQ(CombinationsAfter(at, allowed), 220626);
  // HP already at its lowest: the next stat out is named.
  EXPECT_NE(RowLimitNote(pack({30, 31, 25, 20, 0, 20}), allowed).find("(Aの下限を31に上げる"), std::string::npos);
  // Every stat at its lowest: only the other filters are left to tighten.
  EXPECT_NE(RowLimitNote(pack({30, 30, 20, 20, 0, 20}), allowed)
                .find("残りの 0 通りの組み合わせは調べていません (性格・特性・めざパなどで絞り込むか"),
            std::string::npos);
}

}  // namespace
