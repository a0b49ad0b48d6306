#include "core/identify_ranges.h"

#include <algorithm>
#include <bit>

#include "core/prng.h"
#include "core/values.h"

bool FitsHiddenPower(const IvNarrowing& n, const uint32_t iv[6]) {
  if (n.hiddenPowerType && HiddenPowerTypeOf(iv) != *n.hiddenPowerType) return false;
  if (n.hiddenPowerPower && HiddenPowerPowerOf(iv) != *n.hiddenPowerPower) return false;
  return true;
}

namespace {

// The values of each stat's set, ascending.
struct SetValues {
  uint8_t value[6][32];
  int count[6];
};

// The sets' values, with what the characteristic rules out before the PID is
// known taken away: its stat keeps the IVs with the IV mod 5 it names, and no
// other IV may lie above that stat's highest.
SetValues ValuesOf(const IvNarrowing& n) {
  uint32_t sets[6];
  std::copy(n.sets, n.sets + 6, sets);
  if (n.characteristic) {
    const int top = *n.characteristic / 5;
    uint32_t mod = 0;
    for (int v = *n.characteristic % 5; v < 32; v += 5) mod |= 1u << v;
    sets[top] &= mod;
    const int highest = sets[top] ? 31 - std::countl_zero(sets[top]) : -1;
    const uint32_t upTo = highest < 0 ? 0 : highest == 31 ? kAllIVs : (2u << highest) - 1;
    for (int s = 0; s < 6; ++s)
      if (s != top) sets[s] &= upTo;
  }
  SetValues v{};
  for (int s = 0; s < 6; ++s) {
    for (int iv = 0; iv < 32; ++iv)
      if (sets[s] >> iv & 1) v.value[s][v.count[s]++] = static_cast<uint8_t>(iv);
  }
  return v;
}

// Which IVs' two lowest bits (two per stat, HP lowest) the Hidden Power
// allows; they are all it reads. open[k][p]: the bits p of the first k stats
// lead to some allowed whole.
struct LowBitTable {
  std::vector<uint8_t> open[7];
};

LowBitTable LowBitsFor(const IvNarrowing& n) {
  LowBitTable t;
  t.open[6].resize(4096);
  for (uint32_t p = 0; p < 4096; ++p) {
    uint32_t iv[6];
    for (int s = 0; s < 6; ++s) iv[s] = p >> (2 * s) & 3;
    t.open[6][p] = FitsHiddenPower(n, iv);
  }
  for (int k = 5; k >= 0; --k) {
    t.open[k].assign(size_t{1} << (2 * k), 0);
    for (uint32_t p = 0; p < t.open[k].size(); ++p)
      for (uint32_t c = 0; c < 4; ++c) t.open[k][p] |= t.open[k + 1][p | c << (2 * k)];
  }
  return t;
}

// The creature made from the seed whose draw is the first IV word: the PID's
// halves are the two draws before it, with one draw between them and the IVs
// in the non-event pattern.
IdentifyRangesRow RowFor(uint32_t ivSeed, ListPattern pattern, const IdentifyRangesRequest& rq) {
  uint32_t highSeed = PrevSeed(ivSeed);
  if (pattern == ListPattern::NonEventDPorGBA) highSeed = PrevSeed(highSeed);
  const uint32_t lowSeed = PrevSeed(highSeed);
  IdentifyRangesRow row{};
  row.seed = Advance(ivSeed, 3);
  row.startSeed = PrevSeed(lowSeed);
  row.pattern = pattern;
  row.pid = (highSeed & 0xFFFF0000u) | (lowSeed >> 16);
  row.nature = static_cast<uint8_t>(row.pid % 25);
  row.ability = static_cast<uint8_t>(row.pid & 1);
  if (rq.genderRatio) row.gender = GenderOf(*rq.genderRatio, row.pid);
  row.shiny = IsShinyPID(row.pid, rq.tid, rq.sid);
  return row;
}

// The characteristic shown: its stat * 5 + that IV mod 5.
int CharacteristicIndexOf(const uint32_t iv[6], uint32_t pid) {
  const int stat = CharacteristicStat(iv, pid);
  return stat * 5 + static_cast<int>(iv[stat] % 5);
}

constexpr size_t kBatchRows = 256;

void HandOver(const IdentifyRangesRequest& rq, IdentifyRangesResult& out) {
  rq.sink(std::move(out.rows));
  out.rows.clear();  // a moved-from vector is valid but unspecified
  out.rows.reserve(kBatchRows);
}

// Looks up one IV combination under one pattern; false once the limit is met.
bool AddSeedsOf(const uint32_t iv[6], ListPattern pattern, const IdentifyRangesRequest& rq, IdentifyRangesResult& out) {
  const uint32_t first = iv[0] | iv[1] << 5 | iv[2] << 10;
  const uint32_t second = iv[3] | iv[4] << 5 | iv[5] << 10;
  const int gap = pattern == ListPattern::NormalGBA ? 2 : 1;
  uint32_t seeds[kMaxDrawPairSeeds];
  const int n = SeedsFromDraws(first, 0x7FFF, second, 0x7FFF, gap, ScanOrder::Second, seeds);
  for (int i = 0; i < n; ++i) {
    IdentifyRangesRow row = RowFor(seeds[i], pattern, rq);
    if (rq.nature && row.nature != *rq.nature) continue;
    if (rq.ivs.characteristic && CharacteristicIndexOf(iv, row.pid) != *rq.ivs.characteristic) continue;
    if (out.found >= rq.limit) {
      out.limitReached = true;
      return false;
    }
    for (int s = 0; s < 6; ++s) row.ivs[s] = static_cast<uint8_t>(iv[s]);
    out.rows.push_back(row);
    ++out.found;
    if (rq.sink && out.rows.size() == kBatchRows) HandOver(rq, out);
  }
  return true;
}

// The walk over the combinations of one pattern, stat by stat, skipping
// every branch the Hidden Power rules out.
struct Walk {
  const IdentifyRangesRequest& rq;
  const SetValues& values;
  const LowBitTable& low;
  ListPattern pattern;
  bool counting;  // the first pattern counts the combinations
  IdentifyRangesResult& out;
  uint64_t& done;  // combinations gone through, looked up or ruled out
  uint64_t& steps;
  uint32_t iv[6] = {0, 0, 0, 0, 0, 0};

  // Whether an IV lies above the characteristic's stat, which must hold the
  // highest.
  bool AboveTheCharacteristic() const {
    if (!rq.ivs.characteristic) return false;
    const uint32_t top = iv[*rq.ivs.characteristic / 5];
    return std::any_of(iv, iv + 6, [top](uint32_t x) { return x > top; });
  }

  // The combinations of the stats from `stat` on, for the progress.
  uint64_t CombinationsFrom(int stat) const {
    uint64_t n = 1;
    for (int s = stat; s < 6; ++s) n *= static_cast<uint64_t>(values.count[s]);
    return n;
  }

  // Counts n combinations gone through; false when the run is to stop.
  bool Pass(uint64_t n) {
    done += n;
    if ((++steps & 63) == 0 && ReachedCheckpoint(rq.progress, done)) {
      out.halted = true;
      return false;
    }
    return true;
  }

  // False when the run ends (limit or stop).
  bool From(int stat, uint32_t bits) {
    if (stat == 6) {
      if (!Pass(1)) return false;
      if (AboveTheCharacteristic()) return true;
      if (counting) ++out.combinations;
      return AddSeedsOf(iv, pattern, rq, out);
    }
    for (int i = 0; i < values.count[stat]; ++i) {
      iv[stat] = values.value[stat][i];
      const uint32_t next = bits | (iv[stat] & 3) << (2 * stat);
      if (low.open[stat + 1][next] ? !From(stat + 1, next) : !Pass(CombinationsFrom(stat + 1))) return false;
    }
    return true;
  }
};

}  // namespace

IdentifyRangesResult IdentifyFromRanges(const IdentifyRangesRequest& rq) {
  IdentifyRangesResult out;
  const SetValues v = ValuesOf(rq.ivs);
  if (rq.progress) {
    uint64_t total = rq.patterns.size();
    for (int s = 0; s < 6; ++s) total *= static_cast<uint64_t>(v.count[s]);
    rq.progress->total.store(total, std::memory_order_relaxed);
  }
  const LowBitTable low = LowBitsFor(rq.ivs);
  uint64_t done = 0, steps = 0;
  for (size_t i = 0; i < rq.patterns.size(); ++i) {
    Walk walk{rq, v, low, rq.patterns[i], i == 0, out, done, steps};
    if (!walk.From(0, 0)) break;
  }
  if (rq.progress && !out.halted) rq.progress->done.store(done, std::memory_order_relaxed);
  if (rq.sink && !out.rows.empty()) HandOver(rq, out);
  return out;
}

std::string IvSetText(uint32_t mask) {
  std::string out;
  for (int v = 0; v < 32; ++v) {
    if (!(mask >> v & 1)) continue;
    int end = v;
    while (end < 31 && (mask >> (end + 1) & 1)) ++end;
    if (!out.empty()) out += '/';
    out += std::to_string(v);
    if (end > v) out += '-' + std::to_string(end);
    v = end;
  }
  return out;
}
