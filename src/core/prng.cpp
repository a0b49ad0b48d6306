#include "core/prng.h"

#include <algorithm>
#include <array>
#include <cstdio>

uint32_t LandSlotOf(uint32_t draw) {
  const uint32_t p = draw / 656;
  if (p < 20) return 0;
  if (p < 40) return 1;
  if (p < 50) return 2;
  if (p < 60) return 3;
  if (p < 70) return 4;
  if (p < 80) return 5;
  if (p < 85) return 6;
  if (p < 90) return 7;
  if (p < 94) return 8;
  if (p < 98) return 9;
  if (p < 99) return 10;
  return 11;
}

uint32_t WaterSlotOf(uint32_t draw) {
  const uint32_t p = draw / 656;
  if (p < 60) return 0;
  if (p < 90) return 1;
  if (p < 95) return 2;
  if (p < 99) return 3;
  return 4;
}

uint32_t cPRNG::DrawNature(uint16_t natureCode) {
  if (natureCode == 254) return 254;
  if (natureCode == 255) return Draw() / 0x0A3E;
  if (Draw() < 0x8000) return natureCode;
  return Draw() / 0x0A3E;
}

uint32_t JumpAhead(uint32_t seed, uint32_t n) {
  uint32_t mul = kMul, add = kAdd;
  while (n != 0) {
    if (n & 1) seed = seed * mul + add;
    add = add * mul + add;
    mul = mul * mul;
    n >>= 1;
  }
  return seed;
}

uint32_t cPRNG::DrawPID(uint16_t nature, int32_t skip) {
  if (nature == 254) {
    // The discarded draws are jumped over: a count of billions costs no more
    // than a small one.
    if (skip > 0) {
      seed = JumpAhead(seed, static_cast<uint32_t>(skip));
      drawCount = static_cast<int32_t>(static_cast<uint32_t>(drawCount) + static_cast<uint32_t>(skip));
    }
    uint32_t low = Draw();
    uint32_t high = Draw();
    return (high << 16) | low;
  }
  for (;;) {
    uint32_t low = Draw();
    uint32_t high = Draw();
    uint32_t pid = (high << 16) | low;
    if (pid % 25 == nature) return pid;
  }
}

uint32_t cPRNG::DrawLandSlot() { return LandSlotOf(Draw()); }
uint32_t cPRNG::DrawWaterSlot() { return WaterSlotOf(Draw()); }

int SeedsFromIVsLiteral(uint32_t ivComposite, uint32_t* out) {
  const uint32_t L = ivComposite & 0x7FFF;
  const uint32_t H = (ivComposite >> 15) & 0x7FFF;
  int n = 0;
  for (uint32_t j = 0; j <= 0xFFFF; ++j) {
    for (uint32_t k = 0; k < 2; ++k) {
      const uint32_t t = (k << 31) | (H << 16) | j;
      const uint32_t s = PrevSeed(t);
      for (uint32_t l = 0; l < 2; ++l) {
        if ((s & 0xFFFF0000u) == ((l << 31) | (L << 16))) out[n++] = PrevSeed(s);
      }
    }
  }
  return n;
}

int SeedsFromIVs(uint32_t ivComposite, uint32_t* out) {
  uint32_t seeds[kMaxDrawPairSeeds];
  // The seed of the first IV draw, then the one before it.
  const int n = SeedsFromDraws(ivComposite & 0x7FFF, 0x7FFF, (ivComposite >> 15) & 0x7FFF, 0x7FFF, 1,
                               ScanOrder::Second, seeds);
  for (int i = 0; i < n; ++i) out[i] = PrevSeed(seeds[i]);
  return n;
}

std::string FindTimeSeedBefore(uint32_t seed, uint32_t lowMin, uint32_t lowMax, int32_t limit, bool evenOnly) {
  for (int32_t i = 0; i < limit; ++i) {
    const bool pass = (!evenOnly || i % 2 == 0) && ((seed >> 16) & 0xFF) <= 23 && (seed & 0xFFFF) >= lowMin &&
                      (seed & 0xFFFF) <= lowMax;
    if (pass) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "% 7d回前の0x%08X ", i, seed);
      return buf;
    }
    seed = PrevSeed(seed);
  }
  return "  見つかりませんでした  ";
}

namespace {

constexpr int kMaxGap = 32;
constexpr int64_t kSpan = 0x10000;  // values of an unknown low half

// The pairs (y, z) with z = mul*y (mod 2^bits) form a lattice of determinant
// 2^bits. The y in [0, 2^16) with (mul*y - w) mod 2^bits < 2^16 are its points
// in the square [0, 2^16) x [w, w + 2^16). In a short basis (d, e) the lattice
// is the lines k*e + a*d; one to three of them cross the square, each in a
// run of consecutive a whose first is a ceiling of two quotients.
struct Lattice {
  int64_t dy = 0, dz = 0;  // along a line: dy > 0, |dy| + |dz| the least of the short vectors
  int64_t ey = 0, ez = 0;  // line to line: dy*ez - dz*ey = 2^bits
  double invDy = 0, invDz = 0;
  int bits = 0;
  int maxPoints = 0;  // the most points one square can hold
};

constexpr int64_t Abs(int64_t v) { return v < 0 ? -v : v; }
constexpr int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

constexpr Lattice MakeLattice(uint32_t mul, int bits) {
  const int64_t n = int64_t{1} << bits;
  // Euclid on (n, mul): each remainder r is t*mul mod n, so (t, r) lies on the
  // lattice, and two neighbours form a basis; stop near the square root.
  int64_t r0 = n, t0 = 0, r1 = mul & (n - 1), t1 = 1;
  while (r1 > n / r1) {
    const int64_t q = r0 / r1;
    const int64_t r2 = r0 - q * r1, t2 = t0 - q * t1;
    r0 = r1, t0 = t1, r1 = r2, t1 = t2;
  }
  // Lagrange reduction: b the shortest vector, a the shortest independent one.
  int64_t ay = t0, az = r0, by = t1, bz = r1;
  auto norm = [](int64_t y, int64_t z) { return y * y + z * z; };
  if (norm(ay, az) < norm(by, bz)) std::swap(ay, by), std::swap(az, bz);
  for (;;) {
    const int64_t nb = norm(by, bz);
    const int64_t q = FloorDiv(2 * (ay * by + az * bz) + nb, 2 * nb);
    ay -= q * by, az -= q * bz;
    if (norm(ay, az) >= nb) break;
    std::swap(ay, by), std::swap(az, bz);
  }
  // Lines along the short vector of least |y| + |z|, so that fewest cross the square.
  const int64_t cand[4][2] = {{by, bz}, {ay, az}, {ay + by, az + bz}, {ay - by, az - bz}};
  int best = 0;
  for (int i = 1; i < 4; ++i) {
    if (Abs(cand[i][0]) + Abs(cand[i][1]) < Abs(cand[best][0]) + Abs(cand[best][1])) best = i;
  }
  Lattice l;
  l.dy = cand[best][0], l.dz = cand[best][1];
  if (best == 1) {
    l.ey = by, l.ez = bz;
  } else {
    l.ey = ay, l.ez = az;
  }
  if (l.dy < 0) l.dy = -l.dy, l.dz = -l.dz;
  if (l.dy * l.ez - l.dz * l.ey < 0) l.ey = -l.ey, l.ez = -l.ez;
  l.invDy = 1.0 / static_cast<double>(l.dy);
  l.invDz = 1.0 / static_cast<double>(l.dz);
  l.bits = bits;
  const int64_t lines = (l.dy + Abs(l.dz)) * (kSpan - 1) / n + 1;
  const int64_t perLine = (kSpan - 1) / std::max(l.dy, Abs(l.dz)) + 1;
  l.maxPoints = static_cast<int>(lines * perLine);
  return l;
}

// The step over `gap` draws forward (or back): seed -> mul*seed + add, with
// its lattices modulo 2^31 (a masked draw on either side) and 2^32.
struct GapStep {
  uint32_t mul = 1, add = 0;
  Lattice mod31, mod32;
};

constexpr std::array<GapStep, kMaxGap + 1> MakeSteps(uint32_t mul1, uint32_t add1) {
  std::array<GapStep, kMaxGap + 1> steps{};
  for (int gap = 1; gap <= kMaxGap; ++gap) {
    GapStep& s = steps[gap];
    s.mul = steps[gap - 1].mul * mul1;
    s.add = steps[gap - 1].add * mul1 + add1;
    s.mod31 = MakeLattice(s.mul, 31);
    s.mod32 = MakeLattice(s.mul, 32);
  }
  return steps;
}

constexpr std::array<GapStep, kMaxGap + 1> kForwardSteps = MakeSteps(kMul, kAdd);
constexpr std::array<GapStep, kMaxGap + 1> kBackwardSteps = MakeSteps(kBackMul, kBackAdd);

constexpr bool SoundLattice(const Lattice& l) {
  const int64_t n = int64_t{1} << l.bits;
  return l.dy > 0 && l.dz != 0 && l.dy * l.ez - l.dz * l.ey == n && l.dy < (1 << 18) && Abs(l.dz) < (1 << 18) &&
         Abs(l.ey) < (1 << 20) && Abs(l.ez) < (1 << 20);
}
constexpr int kMaxWindowPoints = 17;
constexpr bool SoundSteps(const std::array<GapStep, kMaxGap + 1>& steps) {
  for (int gap = 1; gap <= kMaxGap; ++gap) {
    for (const Lattice* l : {&steps[gap].mod31, &steps[gap].mod32}) {
      if (!SoundLattice(*l) || l->maxPoints > kMaxWindowPoints) return false;
    }
  }
  return true;
}
static_assert(SoundSteps(kForwardSteps) && SoundSteps(kBackwardSteps));
static_assert(2 * kMaxWindowPoints <= kMaxDrawPairSeeds);

// ceil(x) for |x| < 2^52, read 1e-6 low: the quotients below are exact
// fractions with denominators under 2^18, so a value within 1e-6 above an
// integer is that integer plus rounding.
inline int64_t CeilOf(double x) {
  x -= 1e-6;
  const int64_t t = static_cast<int64_t>(x);
  return t + (static_cast<double>(t) < x);
}

// Writes to ys, ascending, every y in [0, 2^16) with (mul*y - w) mod 2^bits <
// 2^16, mul being the lattice's multiplier; returns their count.
inline int SolveWindow(const Lattice& l, uint32_t w, uint32_t* ys) {
  const int64_t W = w;
  // The line of a point p is (dy*p.z - dz*p.y) / 2^bits; over the square it
  // runs between these bounds.
  const int64_t lo = l.dy * W - (l.dz > 0 ? l.dz * (kSpan - 1) : 0);
  const int64_t hi = l.dy * (W + kSpan - 1) - (l.dz < 0 ? l.dz * (kSpan - 1) : 0);
  const int64_t kLo = -((-lo) >> l.bits);
  const int64_t kHi = hi >> l.bits;
  // The lower edge the line's z enters by.
  const int64_t zEntry = l.dz > 0 ? 0 : kSpan - 1;
  int n = 0;
  for (int64_t k = kLo; k <= kHi; ++k) {
    const int64_t y0 = k * l.ey;
    const int64_t z0 = k * l.ez - W;
    const int64_t a = CeilOf(std::max(static_cast<double>(-y0) * l.invDy, static_cast<double>(zEntry - z0) * l.invDz));
    int64_t y = y0 + a * l.dy;
    int64_t z = z0 + a * l.dz;
    for (; static_cast<uint64_t>(y) < static_cast<uint64_t>(kSpan) && static_cast<uint64_t>(z) < static_cast<uint64_t>(kSpan);
         y += l.dy, z += l.dz) {
      // Lines interleave: keep ys sorted as it fills.
      int i = n++;
      for (; i > 0 && ys[i - 1] > static_cast<uint32_t>(y); --i) ys[i] = ys[i - 1];
      ys[i] = static_cast<uint32_t>(y);
    }
  }
  return n;
}

}  // namespace

int SeedsFromDraws(uint32_t value1, uint32_t mask1, uint32_t value2, uint32_t mask2, int gap, ScanOrder order,
                   uint32_t* out) {
  if (gap < 1 || gap > kMaxGap) return 0;
  // The scan runs over the low half y of the seed T on its own side; the seed O
  // on the other side is mul*T + add.
  const bool first = order == ScanOrder::First;
  const GapStep& step = first ? kForwardSteps[gap] : kBackwardSteps[gap];
  const uint32_t valueT = first ? value1 : value2, maskT = first ? mask1 : mask2;
  const uint32_t valueO = first ? value2 : value1, maskO = first ? mask2 : mask1;
  const bool wholeT = maskT == 0xFFFF, wholeO = maskO == 0xFFFF;
  // With a masked draw on either side, the top bits drop out of the equation.
  const bool mod32 = wholeT && wholeO;
  const uint32_t mod = mod32 ? 0xFFFFFFFFu : 0x7FFFFFFFu;
  const uint32_t baseT = (valueT & maskT) << 16;  // top bit clear if free: the first twin
  const uint32_t highO = (valueO & maskO) << 16;
  const uint32_t atZero = step.mul * baseT + step.add;  // O for y = 0
  uint32_t ys[kMaxWindowPoints];
  const int m = SolveWindow(mod32 ? step.mod32 : step.mod31, (highO - atZero) & mod, ys);

  int n = 0;
  for (int i = 0; i < m; ++i) {
    const uint32_t t = baseT | ys[i];
    const uint32_t o = step.mul * t + step.add;
    uint32_t seed = first ? t : o;
    if (wholeT) {
      out[n++] = seed;
    } else if (wholeO) {
      // One twin carries O's top bit.
      out[n++] = seed ^ ((o ^ highO) & 0x80000000u);
    } else {
      // Both twins, the one with T's top bit clear first.
      out[n++] = seed;
      out[n++] = seed ^ 0x80000000u;
    }
  }
  return n;
}
