#include "core/ivorder.h"

#include <bit>

namespace {

// Storage order: HP, Attack, Defense, Speed, Sp. Attack, Sp. Defense.
constexpr const char* kStorageLetters[6] = {"H", "A", "B", "S", "C", "D"};
constexpr int kDisplayOrder[6] = {0, 1, 2, 4, 5, 3};  // storage index of each display position

int IvOf(uint32_t composite, int k) { return static_cast<int>((composite >> (5 * k)) & 31); }

std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

int64_t CombinationsAfter(uint32_t composite, const std::array<uint32_t, 6>& allowed) {
  int64_t after = 0;
  for (size_t k = 0; k < 6; ++k) {
    const int v = IvOf(composite, static_cast<int>(k));
    const uint32_t below = allowed[k] & ((1u << v) - 1);
    after = after * std::popcount(allowed[k]) + std::popcount(below);
  }
  return after;
}

std::string RowLimitNote(uint32_t composite, const std::array<uint32_t, 6>& allowed) {
  std::string at;
  for (int d = 0; d < 6; ++d)
    at += std::string(d ? " " : "") + kStorageLetters[kDisplayOrder[d]] +
          std::to_string(IvOf(composite, kDisplayOrder[d]));
  const int64_t left = CombinationsAfter(composite, allowed);
  std::string text = "最大件数に達しました: 個体値 " + at + " の途中までを調べ、残りの " + Grouped(left) +
                     " 通りの組み合わせは調べていません";
  for (int k = 0; k < 6; ++k) {
    const int v = IvOf(composite, k);
    if ((allowed[static_cast<size_t>(k)] & ((1u << v) - 1)) == 0) continue;
    return text + " (" + kStorageLetters[k] + "の下限を" + std::to_string(v) + "に上げるなど個体値の範囲を狭めるか、" +
           "最大件数を増やしてください)";
  }
  return text + " (性格・特性・めざパなどで絞り込むか、最大件数を増やしてください)";
}
