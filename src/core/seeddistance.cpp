#include "core/seeddistance.h"

#include <array>

#include "core/prng.h"

namespace {

struct Jump {
  uint32_t mul, add;
};

// The jump of 2^k steps for each k.
constexpr std::array<Jump, 32> kJumps = [] {
  std::array<Jump, 32> j{};
  uint32_t mul = kMul, add = kAdd;
  for (Jump& x : j) {
    x = {mul, add};
    add *= mul + 1;
    mul *= mul;
  }
  return j;
}();

}  // namespace

// The low k bits of the seed repeat every 2^k steps, so a jump of 2^k steps
// leaves them alone and flips bit k. Going up from bit 0, a jump of 2^k is
// taken exactly when bit k still differs from the target's.
uint32_t SeedDistance(uint32_t from, uint32_t to) {
  uint32_t n = 0;
  for (int k = 0; k < 32; ++k) {
    const uint32_t bit = 1u << k;
    if ((from ^ to) & bit) {
      from = from * kJumps[static_cast<size_t>(k)].mul + kJumps[static_cast<size_t>(k)].add;
      n |= bit;
    }
  }
  return n;
}

uint32_t SeedDistanceByStepping(uint32_t from, uint32_t to) {
  uint32_t n = 0;
  for (; from != to; ++n) from = NextSeed(from);
  return n;
}
