#include "core/seeddistance.h"

#include <array>
#include <memory>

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

// The low 16 bits of the seed run through a generator of their own with
// period 2^16: where each value stands in it (counted from 0), and the jump
// of each count below 2^16.
struct LowCycle {
  std::array<uint16_t, 65536> place;
  std::array<Jump, 65536> jump;
  LowCycle() {
    uint32_t s = 0;
    Jump j{1, 0};
    for (uint32_t n = 0; n < 65536; ++n) {
      place[s & 0xFFFF] = static_cast<uint16_t>(n);
      jump[n] = j;
      s = NextSeed(s);
      j = {j.mul * kMul, j.add * kMul + kAdd};
    }
  }
};

const LowCycle& Cycle() {
  static const std::unique_ptr<const LowCycle> c = std::make_unique<const LowCycle>();
  return *c;
}

// The inverse of an odd number modulo 2^16 (Newton's steps double the bits).
uint32_t InverseOdd(uint32_t k) {
  uint32_t x = k;  // right to 3 bits
  for (int i = 0; i < 3; ++i) x *= 2 - k * x;
  return x & 0xFFFF;
}

}  // namespace

// First the count modulo 2^16, from where the two low halves stand in their
// own cycle. Then jumps of 2^16 steps keep the low half and add the same odd
// amount to the high half each time, so the rest is one division modulo 2^16.
uint32_t SeedDistance(uint32_t from, uint32_t to) {
  const LowCycle& c = Cycle();
  const uint32_t low = static_cast<uint16_t>(c.place[to & 0xFFFF] - c.place[from & 0xFFFF]);
  const Jump& j = c.jump[low];
  const uint32_t at = from * j.mul + j.add;  // agrees with `to` on the low half
  const Jump& big = kJumps[16];
  const uint32_t step = ((to & 0xFFFF) * (big.mul - 1) + big.add) >> 16;
  const uint32_t high = ((to >> 16) - (at >> 16)) * InverseOdd(step) & 0xFFFF;
  return (high << 16) | low;
}

uint32_t SeedDistanceByBits(uint32_t from, uint32_t to) {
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
