// The runs of the GBA engine: frame lists and IV searches of wild and fixed
// encounters.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "core/divisors.h"
#include "core/seeddistance.h"
#include "core/species.h"
#include "core/values.h"
#include "gba/gba_internal.h"
#include "gba/search_path.h"
#include "platform/fieldread.h"
#include "platform/rowbatch.h"

void CheckGbaFilter(const GbaFilter& f) {
  CheckRange(f.dex, 0, kDexCount - 1, "ポケモン");
  CheckRange(f.nature, -1, 24, "性格");
  CheckRange(f.ability, -1, 1, "特性");
  CheckRange(f.gender, -1, 2, "性別");
  for (size_t k = 0; k < 6; ++k) {
    CheckRange(f.ivMin[k], 0, 31, "個体値");
    CheckRange(f.ivMax[k], f.ivMin[k], 31, "個体値");
  }
  CheckRange(f.hpType, -1, 15, "めざパのタイプ");
  CheckRange(f.hpMinPower, 0, 70, "めざパの威力");
  CheckRange(f.tid, 0, 65535, "ID");
  CheckRange(f.sid, 0, 65535, "裏ID");
}

void CheckInitialSeeds(const std::vector<uint32_t>& seeds, int64_t maxFrame) {
  if (seeds.empty()) throw ConvertError("初期シードを一つ以上指定してください");
  CheckRange(maxFrame, 0, 0xFFFFFFFFll, "最大フレーム");
}

bool HiddenPowerPasses(const GbaFilter& f, uint32_t ivs) {
  const cIVs v(ivs);
  return (f.hpType < 0 || v.HiddenPowerType() == f.hpType) && v.HiddenPowerPower() >= f.hpMinPower;
}

bool PidPasses(const GbaFilter& f, uint32_t pid) {
  if (f.nature >= 0 && pid % 25 != static_cast<uint32_t>(f.nature)) return false;
  if (f.ability >= 0 && (pid & 1) != static_cast<uint32_t>(f.ability)) return false;
  return !f.shinyOnly || IsShinyPID(pid, f.tid, f.sid);
}

bool PassesGbaFilter(const GbaFilter& f, const GbaRow& r, uint32_t ivs) {
  if (!r.encounter) return false;
  if (r.slot < 12 && !f.slotOn[r.slot]) return false;
  if (f.dex != 0 && r.dex != f.dex) return false;
  if (f.gender >= 0 && r.gender != f.gender) return false;
  if (!PidPasses(f, r.pid)) return false;
  for (int k = 0; k < 6; ++k) {
    const int v = static_cast<int>((ivs >> (5 * k)) & 31);
    if (v < f.ivMin[static_cast<size_t>(k)] || v > f.ivMax[static_cast<size_t>(k)]) return false;
    if (!(f.ivSets[static_cast<size_t>(k)] >> v & 1)) return false;
  }
  return HiddenPowerPasses(f, ivs);
}

bool FrameFromInitial(const std::vector<uint32_t>& initials, int64_t maxFrame, uint32_t seed, GbaRow& r) {
  uint32_t best = 0xFFFFFFFFu;
  int32_t within = 0;
  for (uint32_t init : initials) {
    const uint32_t n = SeedDistance(init, seed);
    within += n <= maxFrame ? 1 : 0;
    if (n < best || (n == best && init == initials.front())) {
      best = n;
      r.initialSeed = init;
    }
  }
  r.frame = best;
  r.otherInitials = std::max(within - 1, 0);
  return best <= maxFrame;
}

std::vector<GbaInitialHit> InitialSeedsBehind(uint32_t seed, const std::vector<uint32_t>& initials, int64_t maxFrame) {
  std::vector<GbaInitialHit> hits;
  for (uint32_t init : initials) {
    const uint32_t n = SeedDistance(init, seed);
    if (n <= maxFrame) hits.push_back({init, n});
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const GbaInitialHit& a, const GbaInitialHit& b) { return a.frame < b.frame; });
  return hits;
}

namespace {

// Room for the seeds of either recovery.
constexpr int kSeedBuffer = kMaxDrawPairSeeds > 100 ? kMaxDrawPairSeeds : 100;

// The last rows leave when the run's batcher goes out of scope.
struct Batcher : RowBatch<GbaRow, GbaOutcome, 2048> {
  using RowBatch::RowBatch;
  ~Batcher() { Flush(); }
};

// The IV combinations of the filter's ranges and sets in order, HP outermost,
// best first (each IV from its highest down).
class IvWalk {
 public:
  explicit IvWalk(const GbaFilter& f) {
    for (size_t k = 0; k < 6; ++k) {
      count_[k] = 0;
      for (int v = f.ivMax[k]; v >= f.ivMin[k]; --v)
        if (f.ivSets[k] >> v & 1) values_[k][count_[k]++] = v;
      total_ *= count_[k];
    }
    left_ = total_ > 0;
    Outer();
  }
  uint64_t Total() const { return total_; }
  // Up to `max` next combinations into out; returns how many (0 after the
  // last). The innermost IV's run goes in one loop.
  size_t Fill(uint32_t* out, size_t max) {
    size_t n = 0;
    while (n < max && left_) {
      const size_t run = std::min(count_[5] - at_[5], max - n);
      for (size_t r = 0; r < run; ++r) out[n++] = outer_ | static_cast<uint32_t>(values_[5][at_[5] + r]) << 25;
      at_[5] += run;
      if (at_[5] < count_[5]) break;
      at_[5] = 0;
      int k = 4;
      for (; k >= 0 && at_[k] + 1 == count_[k]; --k) at_[k] = 0;
      if (k < 0)
        left_ = false;
      else
        ++at_[k];
      Outer();
    }
    return n;
  }

 private:
  // The composite of the five outer IVs.
  void Outer() {
    outer_ = 0;
    for (size_t k = 0; k < 5; ++k) outer_ |= static_cast<uint32_t>(values_[k][at_[k]]) << (5 * k);
  }
  int32_t values_[6][32] = {};
  size_t count_[6] = {};
  size_t at_[6] = {};
  uint32_t outer_ = 0;
  uint64_t total_ = 1;
  bool left_ = false;
};

// IV combinations solved at once.
constexpr size_t kIvBatch = 512;

// What of the filter a PID alone decides, read once for many seeds: the
// nature (by key, 25 - nature), the ability and shininess, of the PID built
// low half first (high half first for Unown).
struct PidGate {
  PidGate(const GbaFilter& f, bool unown)
      : anyNature(f.nature < 0),
        anyAbility(f.ability < 0),
        shiny(f.shinyOnly),
        unown(unown),
        natureKey(25 - static_cast<uint32_t>(std::max(f.nature, 0))),
        ability(static_cast<uint32_t>(std::max(f.ability, 0))),
        tsv(static_cast<uint32_t>(f.tid ^ f.sid)) {}
  bool On() const { return !anyNature || !anyAbility || shiny; }
  bool anyNature, anyAbility, shiny, unown;
  uint32_t natureKey, ability, tsv;
};

// Whether the PID whose second draw leaves pidEnd passes the gate (bit 0),
// and the PID of pidEnd's twin, bit 31 flipped (bit 1): the twin's draws
// both have bit 15 flipped, which leaves the ability and shininess alone.
[[gnu::always_inline]] inline uint32_t GateBoth(uint32_t pidEnd, const PidGate& g) {
  const uint32_t first = DrawOf(PrevSeed(pidEnd)), second = DrawOf(pidEnd);
  const uint32_t pid = g.unown ? (first << 16) | second : (second << 16) | first;
  const uint32_t common = (g.anyAbility | ((pid & 1) == g.ability)) & (!g.shiny | ((first ^ second ^ g.tsv) < 8));
  const uint32_t own = g.anyNature | HasNatureOfKey(pid, g.natureKey);
  const uint32_t twin = g.anyNature | HasNatureOfKey(pid ^ 0x80008000u, g.natureKey);
  return common * (own | twin << 1);
}

// For seeds solved by line as the seeds before the IV1 draw: which of each
// set's seeds give a PID the gate lets through, the PID ending at the seed
// (H1: Methods 1 and 4) or one step before it (H2: Method 2); bit 2k for line
// k's seed and 2k + 1 for its twin.
template <bool H1, bool H2, bool Unown>
[[gnu::always_inline]] inline void GateLines(const uint32_t* __restrict lines, const uint8_t* __restrict valid,
                                             size_t count, PidGate g, uint8_t* __restrict pass) {
  g.unown = Unown;
  uint32_t bits[kIvBatch];
  for (size_t i = 0; i < count; ++i) bits[i] = 0;
  for (size_t k = 0; k < kIvSeedLines; ++k) {
    for (size_t i = 0; i < count; ++i) {
      const uint32_t x = lines[count * k + i];
      const uint32_t on = (static_cast<uint32_t>(valid[i]) >> k) & 1;
      const uint32_t both = (H1 ? GateBoth(x, g) : 0u) | (H2 ? GateBoth(PrevSeed(x), g) : 0u);
      bits[i] |= (both * on) << (2 * k);
    }
  }
  for (size_t i = 0; i < count; ++i) pass[i] = static_cast<uint8_t>(bits[i]);
}

using GateLinesFn = void (*)(const uint32_t*, const uint8_t*, size_t, PidGate, uint8_t*);
// A copy of the gate for each choice of PID ends and PID order, for any
// processor and for one with AVX2.
template <bool H1, bool H2, bool Unown>
void GateLinesPlain(const uint32_t* lines, const uint8_t* valid, size_t count, PidGate g, uint8_t* pass) {
  GateLines<H1, H2, Unown>(lines, valid, count, g, pass);
}
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
template <bool H1, bool H2, bool Unown>
[[gnu::target("avx2")]] void GateLinesAvx2(const uint32_t* lines, const uint8_t* valid, size_t count, PidGate g,
                                           uint8_t* pass) {
  GateLines<H1, H2, Unown>(lines, valid, count, g, pass);
}
#endif

template <bool H1, bool H2, bool Unown>
GateLinesFn GateFor() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (__builtin_cpu_supports("avx2")) return GateLinesAvx2<H1, H2, Unown>;
#endif
  return GateLinesPlain<H1, H2, Unown>;
}

// The gate for PIDs ending at the seed (h1) and/or one step before (h2).
GateLinesFn PickGate(bool h1, bool h2, bool unown) {
  if (unown)
    return h1 ? (h2 ? GateFor<true, true, true>() : GateFor<true, false, true>()) : GateFor<false, true, true>();
  return h1 ? (h2 ? GateFor<true, true, false>() : GateFor<true, false, false>()) : GateFor<false, true, false>();
}

// The seeds right before the IV1 draw of the IV combinations of a batch,
// under one shape of the IV draws: solved together by line, with the seeds
// whose PID the gate turns away left out, or one at a time (the plain path).
struct BatchSeeds {
  // Batched: the lines and, per set, the seeds kept (bits as GateLines).
  uint32_t lines[kIvBatch * kIvSeedLines];
  uint8_t valid[kIvBatch];
  uint8_t kept[kIvBatch];
  // Plain: each set's seeds in order.
  uint32_t seeds[kIvBatch * kMaxIVSeeds];
  uint8_t counts[kIvBatch];

  // The seeds of the n sets: with the IV draws side by side (split false)
  // or one draw apart (Method 4).
  void Solve(const uint32_t* sets, size_t n, bool split, bool batched, const PidGate& gate, GateLinesFn gateLines) {
    if (batched) {
      (split ? SeedLinesFromSplitIVs : SeedLinesFromIVs)(sets, n, lines, valid, Lanes::Best);
      if (gate.On()) {
        gateLines(lines, valid, n, gate, kept);
        return;
      }
      for (size_t j = 0; j < n; ++j) {
        const uint32_t v = valid[j];
        kept[j] = static_cast<uint8_t>((v & 1) * 3u | (v >> 1 & 1) * 12u | (v >> 2 & 1) * 48u);
      }
      return;
    }
    for (size_t j = 0; j < n; ++j) {
      uint32_t one[kSeedBuffer];
      const int count = split
                            ? SeedsFromDraws(sets[j] & 0x7FFF, 0x7FFF, sets[j] >> 15, 0x7FFF, 2, ScanOrder::Second, one)
                            : SeedsFromIVs(sets[j], one);
      counts[j] = static_cast<uint8_t>(count);
      for (int i = 0; i < count; ++i)
        seeds[kMaxIVSeeds * j + static_cast<size_t>(i)] = split ? PrevSeed(one[i]) : one[i];
    }
  }

  // The seeds of set j of n to out, in the order of the one-at-a-time
  // recovery; returns their count.
  int SeedsOf(size_t j, size_t n, bool batched, uint32_t* out) const {
    if (!batched) {
      std::copy(seeds + kMaxIVSeeds * j, seeds + kMaxIVSeeds * j + counts[j], out);
      return counts[j];
    }
    int count = 0;
    for (uint32_t m = kept[j]; m != 0; m &= m - 1) {
      const uint32_t bit = static_cast<uint32_t>(std::countr_zero(m));
      out[count++] = lines[n * (bit / 2) + j] ^ ((bit & 1) << 31);
    }
    return count;
  }
};

// The seeds right before the IV1 draw of one IV combination's encounters.
struct SeedSpan {
  const uint32_t* at;
  int count;
};

// A batch of IV combinations, those whose Hidden Power passes (the solved
// sets) with their seeds under Methods 1 and 2 (IV2 right after IV1) and
// under Method 4 (one draw between).
struct IvBatch {
  static constexpr size_t kSize = kIvBatch;
  uint32_t composites[kSize];
  uint32_t solved[kSize];
  uint16_t combo[kSize];        // each solved set's place in the batch
  const uint32_t* at = solved;  // the solved sets: composites when all are
  size_t solvedCount = 0;
  BatchSeeds side, split;
  uint8_t any[kSize];  // batched: whether a set has a seed kept

  // Takes the walk's next combinations; returns how many.
  size_t Fill(IvWalk& walk, const GbaFilter& f, const PidGate& gate, const std::array<GateLinesFn, 2>& gates,
              bool batched) {
    const size_t take = walk.Fill(composites, kSize);
    // Every Hidden Power is at least 30: a filter that asks no more lets all through.
    size_t n = 0;
    if (f.hpType < 0 && f.hpMinPower <= 30) {
      for (; n < take; ++n) combo[n] = static_cast<uint16_t>(n);
      at = composites;
    } else {
      for (size_t i = 0; i < take; ++i) {
        combo[n] = static_cast<uint16_t>(i);
        solved[n] = composites[i];
        n += HiddenPowerPasses(f, composites[i]) ? 1 : 0;
      }
      at = solved;
    }
    solvedCount = n;
    if (gates[0]) side.Solve(at, n, false, batched, gate, gates[0]);
    if (gates[1]) split.Solve(at, n, true, batched, gate, gates[1]);
    if (batched)
      for (size_t j = 0; j < n; ++j)
        any[j] = static_cast<uint8_t>((gates[0] ? side.kept[j] : 0) | (gates[1] ? split.kept[j] : 0));
    return take;
  }

  // The first solved set from j on with a seed kept (solvedCount if none).
  size_t NextKept(size_t j) const {
    for (uint64_t word; j + 8 <= solvedCount; j += 8) {
      std::memcpy(&word, any + j, 8);
      if (word != 0) break;
    }
    while (j < solvedCount && any[j] == 0) ++j;
    return j;
  }
};

// Calls visit(side, split) for every IV combination of the filter in order
// whose Hidden Power passes, with its seeds before the IV1 draw where Method
// 1 or 2 is asked (side) and where Method 4 is (split; none where not asked);
// false when stopped. Batched, only the seeds whose PID the filter may let
// through are given, and a combination without any is not visited.
template <class Visit>
bool ForEachIVs(const GbaFilter& f, RunProgress* progress, GbaOutcome& out,
                const std::array<bool, kGbaMethodCount>& methods, bool unown, bool batched, Visit visit) {
  IvWalk walk(f);
  out.total = walk.Total();
  if (progress) progress->total = out.total;
  auto batch = std::make_unique<IvBatch>();
  const PidGate gate(f, unown);
  const bool h1 = methods[static_cast<size_t>(GbaMethod::H1)], h2 = methods[static_cast<size_t>(GbaMethod::H2)];
  // The gate of each recovery asked for (null where not asked); Method 4's
  // PID ends right before the IV1 draw, as Method 1's does.
  const std::array<GateLinesFn, 2> gates = {
      h1 || h2 ? PickGate(h1, h2, unown) : nullptr,
      methods[static_cast<size_t>(GbaMethod::H4)] ? PickGate(true, false, unown) : nullptr};
  uint64_t done = 0;
  for (size_t take; (take = batch->Fill(walk, f, gate, gates, batched)) > 0;) {
    const size_t n = batch->solvedCount;
    for (size_t j = batched ? batch->NextKept(0) : 0; j < n; j = batched ? batch->NextKept(j + 1) : j + 1) {
      uint32_t side[kMaxIVSeeds], split[kMaxIVSeeds];
      const int sideCount = gates[0] ? batch->side.SeedsOf(j, n, batched, side) : 0;
      const int splitCount = gates[1] ? batch->split.SeedsOf(j, n, batched, split) : 0;
      if (sideCount + splitCount == 0) continue;
      if (!visit(SeedSpan{side, sideCount}, SeedSpan{split, splitCount})) {
        out.capIvs = batch->at[j];
        return true;
      }
      if (ReachedCheckpoint(progress, done + batch->combo[j] + 1)) {
        out.stopped = true;
        return false;
      }
    }
    done += take;
    if (ReachedCheckpoint(progress, done)) {
      out.stopped = true;
      return false;
    }
  }
  return true;
}

// The seeds of a method: Method 4's have the draw between the IV draws.
const SeedSpan& SeedsFor(GbaMethod m, const SeedSpan& side, const SeedSpan& split) {
  return m == GbaMethod::H4 ? split : side;
}

// The seed after the last PID draw, from the seed before the IV1 draw.
uint32_t PidEndOf(uint32_t ivSeed, GbaMethod m) { return m == GbaMethod::H2 ? PrevSeed(ivSeed) : ivSeed; }

void CheckFrames(int64_t first, int64_t count) {
  CheckRange(count, 0, kMaxGbaFrames, "フレーム数");
  CheckRange(first, 0, 0xFFFFFFFFll, "開始フレーム");
}

// Frame by frame from the initial seed; make(seed, row) fills a row and says
// whether the filter keeps it.
template <class Make>
GbaOutcome ListFrames(uint32_t initial, int64_t first, int64_t count, RunProgress* progress, const GbaRowsSink& sink,
                      Make make) {
  GbaOutcome out;
  out.total = static_cast<uint64_t>(count);
  if (progress) progress->total = out.total;
  Batcher batch(sink, kMaxGbaRows, out, progress);
  uint32_t s = JumpAhead(initial, static_cast<uint32_t>(first));
  GbaRow row;
  for (int64_t i = 0; i < count; ++i, s = NextSeed(s)) {
    row.frame = first + i;
    row.initialSeed = initial;
    if (make(s, row)) batch.Add(row);
    if ((i + 1) % 4096 == 0 && ReachedCheckpoint(progress, static_cast<uint64_t>(i + 1))) {
      out.stopped = true;
      return out;
    }
  }
  if (progress) progress->done = out.total;
  return out;
}

// One wild search: the chosen leads made ready and the walk back from a PID.
class WildSearch {
 public:
  WildSearch(const GbaSearchRequest& r, Batcher& batch) : r_(r), batch_(batch) {
    for (int m = 0; m < kGbaMethodCount; ++m) {
      if (!r.methods[static_cast<size_t>(m)]) continue;
      for (int l = 0; l < kGbaLeadCount; ++l) {
        if (!r.leads[static_cast<size_t>(l)]) continue;
        const GbaMethod method = static_cast<GbaMethod>(m);
        const GbaLead lead = static_cast<GbaLead>(l);
        const WildMaker maker(r.encounter, method, lead, 0);
        makers_[m].push_back({lead, method, maker, maker.FewestDrawsToPid(), maker.MostDrawsToPid()});
      }
    }
    unown_ = makers_[static_cast<int>(FirstMethod())].front().maker.UnownOnly();
  }

  // Every encounter whose IV draws follow the seeds; false once the row
  // limit is reached.
  bool Visit(const SeedSpan& side, const SeedSpan& split) {
    for (int m = 0; m < kGbaMethodCount; ++m) {
      if (makers_[m].empty()) continue;
      const SeedSpan& found = SeedsFor(static_cast<GbaMethod>(m), side, split);
      for (int i = 0; i < found.count; ++i)
        if (!FromPid(m, PidEndOf(found.at[i], static_cast<GbaMethod>(m)))) return false;
    }
    return true;
  }

  // Whether the table's PIDs are Unown's, built high half first.
  bool Unown() const { return unown_; }

 private:
  struct Lead {
    GbaLead lead;
    GbaMethod method;
    WildMaker maker;
    int fewest = 1, most = 1;  // draws from the start to the PID's first draw
  };

  GbaMethod FirstMethod() const {
    for (int m = 0; m < kGbaMethodCount; ++m)
      if (!makers_[m].empty()) return static_cast<GbaMethod>(m);
    return GbaMethod::H1;
  }

  // Walks back from the PID pair that ends at pidEnd over the pairs before
  // it, trying each as the place right after the nature draw.
  bool FromPid(int m, uint32_t pidEnd) {
    const uint32_t before = PrevSeed(pidEnd);
    const uint32_t pid = unown_ ? (DrawOf(before) << 16) | DrawOf(pidEnd) : PIDFromSeeds(before, pidEnd);
    if (!PidPasses(r_.filter, pid)) return true;
    const uint32_t nature = pid % 25, letter = UnownLetterOf(pid);
    bool plainAlive = true, charmAlive = true;
    uint32_t t = PrevSeed(before);
    for (int pairs = 0; pairs < kMaxPairs && (plainAlive || charmAlive); ++pairs) {
      const uint32_t d = DrawOf(t);
      for (const Lead& l : makers_[m]) {
        if (!(plainAlive || (l.maker.CuteCharm() && charmAlive))) continue;
        if (!TryStarts(l, {t, pidEnd, pid, plainAlive}, StartsHere(l, d, nature))) return false;
      }
      const uint32_t earlier = PrevSeed(t);
      const uint32_t pairPid = unown_ ? (DrawOf(earlier) << 16) | DrawOf(t) : PIDFromSeeds(earlier, t);
      if (unown_ ? UnownLetterOf(pairPid) == letter : pairPid % 25 == nature) {
        plainAlive = false;
        if (unown_ || CharmEnds(m, pairPid)) charmAlive = false;
      }
      t = PrevSeed(earlier);
    }
    return true;
  }

  // Whether a pair of the nature ends the re-rolls of every Cute Charm lead
  // (true when none is chosen).
  bool CharmEnds(int m, uint32_t pairPid) const {
    return std::all_of(makers_[m].begin(), makers_[m].end(),
                       [pairPid](const Lead& l) { return !l.maker.CuteCharm() || l.maker.CharmGenderForAll(pairPid); });
  }

  // The draw counts n (bit n) from a start to pidStart that the draw d just
  // before pidStart allows: the nature draw, or Synchronize's when it gives
  // the lead's nature (one draw fewer than when it fails).
  uint32_t StartsHere(const Lead& l, uint32_t d, uint32_t nature) const {
    auto span = [](int lo, int hi) { return lo > hi ? 0u : ((2u << hi) - 1) & ~((1u << lo) - 1); };
    uint32_t bits = 0;
    if (unown_ || d % 25 == nature) bits |= span(l.fewest + (l.maker.Synchronize() ? 1 : 0), l.most);
    if (l.maker.Synchronize() && d % 2 == 0 && (r_.syncNature < 0 || static_cast<uint32_t>(r_.syncNature) == nature))
      bits |= span(l.fewest, l.most - 1);
    return bits;
  }

  // Every start `bits` allows that the lead's draws lead to this PID.
  bool TryStarts(const Lead& l, const Known& known, uint32_t bits) {
    if (bits == 0) return true;
    const uint32_t syncNature = r_.syncNature < 0 ? known.pid % 25 : static_cast<uint32_t>(r_.syncNature);
    uint32_t e = known.pidStart;
    for (int n = 1; n <= l.most; ++n) {
      e = PrevSeed(e);
      if (!(bits >> n & 1) || !l.maker.Make(e, row_, &known, syncNature)) continue;
      row_.shiny = IsShinyPID(row_.pid, r_.filter.tid, r_.filter.sid);
      if (!PassesGbaFilter(r_.filter, row_, row_.ivs)) continue;
      if (!FrameFromInitial(r_.initialSeeds, r_.maxFrame, e, row_)) continue;
      if (!batch_.Add(row_)) return false;
    }
    return true;
  }

  static constexpr int kMaxPairs = 4096;
  const GbaSearchRequest& r_;
  Batcher& batch_;
  std::array<std::vector<Lead>, kGbaMethodCount> makers_;
  bool unown_ = false;
  GbaRow row_;
};

}  // namespace

GbaOutcome ListGbaWild(const GbaListRequest& r, const GbaRowsSink& onRows) {
  CheckFrames(r.firstFrame, r.frameCount);
  CheckRange(static_cast<int>(r.method), 0, kGbaMethodCount - 1, "方法");
  CheckRange(r.syncNature, 0, 24, "シンクロの性格");
  CheckGbaFilter(r.filter);
  CheckGbaEncounter(r.encounter, r.lead);
  const WildMaker maker(r.encounter, r.method, r.lead, r.syncNature);
  const GbaFilter& f = r.filter;
  return ListFrames(r.initialSeed, r.firstFrame, r.frameCount, r.progress, onRows,
                    [&maker, &f](uint32_t s, GbaRow& row) {
                      maker.Make(s, row, nullptr);
                      row.shiny = row.encounter && IsShinyPID(row.pid, f.tid, f.sid);
                      return PassesGbaFilter(f, row, row.ivs);
                    });
}

GbaOutcome SearchGbaWild(const GbaSearchRequest& r, const GbaRowsSink& onRows) {
  return SearchGbaWildBy(r, onRows, true);
}

GbaOutcome SearchGbaWildBy(const GbaSearchRequest& r, const GbaRowsSink& onRows, bool batchedRecovery) {
  CheckRange(r.syncNature, -1, 24, "シンクロの性格");
  CheckGbaFilter(r.filter);
  CheckInitialSeeds(r.initialSeeds, r.maxFrame);
  CheckRange(static_cast<int64_t>(r.maxRows), 1, static_cast<int64_t>(kMaxGbaRows), "見つける数");
  if (std::none_of(r.methods.begin(), r.methods.end(), [](bool b) { return b; }))
    throw ConvertError("方法を一つ以上選んでください");
  if (std::none_of(r.leads.begin(), r.leads.end(), [](bool b) { return b; }))
    throw ConvertError("先頭のポケモンを一つ以上選んでください");
  for (int l = 0; l < kGbaLeadCount; ++l)
    if (r.leads[static_cast<size_t>(l)]) CheckGbaEncounter(r.encounter, static_cast<GbaLead>(l));
  GbaOutcome out;
  Batcher batch(onRows, r.maxRows, out, r.progress);
  WildSearch search(r, batch);
  ForEachIVs(r.filter, r.progress, out, r.methods, search.Unown(), batchedRecovery,
             [&search](const SeedSpan& side, const SeedSpan& split) { return search.Visit(side, split); });
  return out;
}

// ---- Fixed encounters ------------------------------------------------------------

namespace {

void CheckTemplate(int templ) { CheckRange(templ, 0, kGbaStaticCount - 1, "固定シンボル"); }

// The template's encounter from `seed`; ivs gets the IVs as generated.
void MakeStatic(int templ, GbaMethod m, uint32_t seed, GbaRow& r, uint32_t& ivs) {
  const GbaStatic& t = kGbaStatics[templ];
  Draws d{seed};
  const uint32_t low = d();
  r.pid = (d() << 16) | low;
  if (m == GbaMethod::H2) d();
  const uint32_t iv1 = d();
  if (m == GbaMethod::H4) d();
  ivs = IVCompositeFromDraws(iv1, d());
  r.seed = seed;
  r.ivs = t.roamerBug ? RoamerBugIVs(ivs) : ivs;
  r.dex = t.dex;
  r.templ = static_cast<uint16_t>(templ);
  r.level = t.level;
  r.method = static_cast<uint8_t>(m);
  r.gender = static_cast<int8_t>(GenderOf(kSpeciesFacts[t.dex].genderRatio, r.pid));
  r.encounter = true;
  r.letter = 255;
}

}  // namespace

GbaRow GbaStaticAt(int templ, GbaMethod method, uint32_t seed) {
  CheckTemplate(templ);
  GbaRow r;
  uint32_t ivs = 0;
  MakeStatic(templ, method, seed, r, ivs);
  return r;
}

GbaOutcome ListGbaStatic(const GbaStaticListRequest& r, const GbaRowsSink& onRows) {
  CheckTemplate(r.templ);
  CheckFrames(r.firstFrame, r.frameCount);
  CheckRange(static_cast<int>(r.method), 0, kGbaMethodCount - 1, "方法");
  CheckGbaFilter(r.filter);
  const GbaFilter& f = r.filter;
  return ListFrames(r.initialSeed, r.firstFrame, r.frameCount, r.progress, onRows, [&r, &f](uint32_t s, GbaRow& row) {
    uint32_t ivs = 0;
    MakeStatic(r.templ, r.method, s, row, ivs);
    row.shiny = IsShinyPID(row.pid, f.tid, f.sid);
    return PassesGbaFilter(f, row, row.ivs);
  });
}

GbaOutcome SearchGbaStatic(const GbaStaticSearchRequest& r, const GbaRowsSink& onRows) {
  return SearchGbaStaticBy(r, onRows, true);
}

GbaOutcome SearchGbaStaticBy(const GbaStaticSearchRequest& r, const GbaRowsSink& onRows, bool batchedRecovery) {
  CheckTemplate(r.templ);
  CheckGbaFilter(r.filter);
  CheckInitialSeeds(r.initialSeeds, r.maxFrame);
  CheckRange(static_cast<int64_t>(r.maxRows), 1, static_cast<int64_t>(kMaxGbaRows), "見つける数");
  if (std::none_of(r.methods.begin(), r.methods.end(), [](bool b) { return b; }))
    throw ConvertError("方法を一つ以上選んでください");
  GbaOutcome out;
  Batcher batch(onRows, r.maxRows, out, r.progress);
  GbaRow row;
  ForEachIVs(r.filter, r.progress, out, r.methods, false, batchedRecovery,
             [&](const SeedSpan& side, const SeedSpan& split) {
               for (int m = 0; m < kGbaMethodCount; ++m) {
                 if (!r.methods[static_cast<size_t>(m)]) continue;
                 const SeedSpan& found = SeedsFor(static_cast<GbaMethod>(m), side, split);
                 for (int i = 0; i < found.count; ++i) {
                   const uint32_t pidEnd = PidEndOf(found.at[i], static_cast<GbaMethod>(m));
                   if (!PidPasses(r.filter, PIDFromSeeds(PrevSeed(pidEnd), pidEnd))) continue;
                   const uint32_t start = Retreat(pidEnd, 2);
                   uint32_t ivs = 0;
                   MakeStatic(r.templ, static_cast<GbaMethod>(m), start, row, ivs);
                   row.shiny = IsShinyPID(row.pid, r.filter.tid, r.filter.sid);
                   if (!PassesGbaFilter(r.filter, row, ivs)) continue;
                   if (!FrameFromInitial(r.initialSeeds, r.maxFrame, start, row)) continue;
                   if (!batch.Add(row)) return false;
                 }
               }
               return true;
             });
  return out;
}
