#include "core/identify_ranges.h"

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

SetValues ValuesOf(const uint32_t sets[6]) {
  SetValues v{};
  for (int s = 0; s < 6; ++s) {
    for (int iv = 0; iv < 32; ++iv)
      if (sets[s] >> iv & 1) v.value[s][v.count[s]++] = static_cast<uint8_t>(iv);
  }
  return v;
}

// Steps the odometer pos (Sp. Defense fastest); false after the last one.
bool NextCombination(const SetValues& v, int pos[6]) {
  for (int s = 5; s >= 0; --s) {
    if (++pos[s] < v.count[s]) return true;
    pos[s] = 0;
  }
  return false;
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
    if (out.rows.size() >= rq.limit) {
      out.limitReached = true;
      return false;
    }
    for (int s = 0; s < 6; ++s) row.ivs[s] = static_cast<uint8_t>(iv[s]);
    out.rows.push_back(row);
  }
  return true;
}

}  // namespace

IdentifyRangesResult IdentifyFromRanges(const IdentifyRangesRequest& rq) {
  IdentifyRangesResult out;
  const SetValues v = ValuesOf(rq.ivs.sets);
  for (int s = 0; s < 6; ++s)
    if (v.count[s] == 0) return out;
  if (rq.progress) {
    uint64_t total = rq.patterns.size();
    for (int s = 0; s < 6; ++s) total *= static_cast<uint64_t>(v.count[s]);
    rq.progress->total.store(total, std::memory_order_relaxed);
  }
  uint64_t done = 0;
  for (ListPattern pattern : rq.patterns) {
    int pos[6] = {0, 0, 0, 0, 0, 0};
    do {
      uint32_t iv[6];
      for (int s = 0; s < 6; ++s) iv[s] = v.value[s][pos[s]];
      if (!FitsHiddenPower(rq.ivs, iv)) continue;
      if ((++done & 63) == 0 && ReachedCheckpoint(rq.progress, done)) {
        out.halted = true;
        return out;
      }
      if (pattern == rq.patterns.front()) ++out.combinations;
      if (!AddSeedsOf(iv, pattern, rq, out)) return out;
    } while (NextCombination(v, pos));
  }
  return out;
}
