#include <bit>

#include "core/species.h"
#include "core/values.h"
#include "ivcalc/ivcalc.h"

namespace {

constexpr int kShedinja = 292;

// Bits 0..v.
constexpr uint32_t UpTo(int v) { return v >= 31 ? kAllIVs : (2u << v) - 1; }

// IVs whose two lowest bits are c.
constexpr uint32_t kLowBitsClass[4] = {0x11111111u, 0x22222222u, 0x44444444u, 0x88888888u};

// The IVs of one stat that give value at one line.
uint32_t FitsOf(const IvCalcRequest& rq, const uint8_t base[6], int stat, const StatLine& line) {
  uint32_t mask = 0;
  for (int iv = 0; iv < 32; ++iv) {
    if (StatValue(rq.dex, base, stat, iv, line.evs[stat], line.level, rq.nature) == line.stats[stat]) mask |= 1u << iv;
  }
  return mask;
}

IvCalcError ErrorAt(const IvCalcRequest& rq, const uint8_t base[6], int stat, int lineIndex) {
  const StatLine& line = rq.lines[lineIndex];
  IvCalcError e;
  e.stat = stat;
  e.line = lineIndex;
  e.level = line.level;
  e.given = line.stats[stat];
  e.lowest = StatValue(rq.dex, base, stat, 0, line.evs[stat], line.level, rq.nature);
  e.highest = StatValue(rq.dex, base, stat, 31, line.evs[stat], line.level, rq.nature);
  return e;
}

// The combinations of sets (with IV v of stat `fixedStat` alone) that fit the
// Hidden Power, counted by the two lowest bits of each IV, which decide the
// Hidden Power; the IVs taking part in one are added to narrowed.
uint64_t CountByLowBits(const uint32_t sets[6], const IvNarrowing& want, uint32_t narrowed[6]) {
  int count[6][4];
  for (int s = 0; s < 6; ++s)
    for (int c = 0; c < 4; ++c) count[s][c] = std::popcount(sets[s] & kLowBitsClass[c]);
  uint64_t total = 0;
  uint32_t used[6] = {0, 0, 0, 0, 0, 0};
  for (uint32_t pattern = 0; pattern < 4096; ++pattern) {
    uint32_t iv[6];
    uint64_t n = 1;
    for (int s = 0; s < 6; ++s) {
      iv[s] = pattern >> (2 * s) & 3;
      n *= static_cast<uint64_t>(count[s][iv[s]]);
    }
    if (n == 0 || !FitsHiddenPower(want, iv)) continue;
    total += n;
    for (int s = 0; s < 6; ++s) used[s] |= kLowBitsClass[iv[s]];
  }
  for (int s = 0; s < 6; ++s) narrowed[s] |= sets[s] & used[s];
  return total;
}

// Narrows the fitting IVs by the characteristic (its stat holds the highest
// IV, equal ones allowed since the PID is not known, with the IV mod 5 it
// names) and the Hidden Power.
void Narrow(const IvCalcRequest& rq, IvCalcResult& r) {
  IvNarrowing& n = r.narrowed;
  n.characteristic = rq.characteristic;
  n.hiddenPowerType = rq.hiddenPowerType;
  n.hiddenPowerPower = rq.hiddenPowerPower;
  uint32_t out[6] = {0, 0, 0, 0, 0, 0};
  if (!rq.characteristic) {
    r.combinations = CountByLowBits(r.fits, n, out);
  } else {
    const int top = *rq.characteristic / 5;
    for (int v = *rq.characteristic % 5; v < 32; v += 5) {
      if (!(r.fits[top] >> v & 1)) continue;
      uint32_t sets[6];
      for (int s = 0; s < 6; ++s) sets[s] = s == top ? 1u << v : r.fits[s] & UpTo(v);
      r.combinations += CountByLowBits(sets, n, out);
    }
  }
  for (int s = 0; s < 6; ++s) n.sets[s] = out[s];
}

}  // namespace

int StatValue(int dex, const uint8_t base[6], int stat, int iv, int ev, int level, int nature) {
  const int core = (2 * base[stat] + iv + ev / 4) * level / 100;
  if (stat == 0) return dex == kShedinja ? 1 : core + level + 10;
  const NatureFacts& f = kNatureFacts[nature];
  const int percent = f.plus == f.minus ? 100 : stat == f.plus ? 110 : stat == f.minus ? 90 : 100;
  return (core + 5) * percent / 100;
}

IvCalcResult CalculateIVs(const IvCalcRequest& rq) {
  IvCalcResult r;
  const uint8_t* base = BaseStatsOf(rq.dex, rq.form);
  for (int s = 0; s < 6; ++s) {
    uint32_t all = kAllIVs;
    for (size_t i = 0; i < rq.lines.size(); ++i) {
      const uint32_t line = FitsOf(rq, base, s, rq.lines[i]);
      if (line == 0) {
        r.error = ErrorAt(rq, base, s, static_cast<int>(i));
        return r;
      }
      all &= line;
    }
    if (all == 0) {
      r.error = ErrorAt(rq, base, s, 0);
      r.error->line = -1;
      return r;
    }
    r.fits[s] = all;
  }
  Narrow(rq, r);
  return r;
}
