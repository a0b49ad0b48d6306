// The egg and ID lists and searches: positions walked once each, rows handed
// over in batches.
#include <algorithm>
#include <bit>
#include <limits>
#include <string>

#include "core/prng.h"
#include "core/species.h"
#include "core/values.h"
#include "gbaegg/gbaegg.h"
#include "platform/convert.h"
#include "platform/fieldread.h"
#include "platform/rowbatch.h"

namespace {

// Turns a request into rows in stages: check it, collect the pick-up positions whose IVs pass,
// collect the held positions whose PID passes as far as it is known, then join the two lists. The
// pick-up side goes first because its size bounds how many Emerald held hits are worth finding. A
// Walk counts positions and carries the stop request through each stage, and a batch passes rows
// to the sink and ends the run at the row limit. The ID runs need no join and walk seeds and
// advances directly.
constexpr uint64_t kCheckEvery = 4096;
// Positions one side of a run may hold (a seed's advances, times the
// Emerald redraws or the timings): a search of more is refused before it starts.
constexpr uint64_t kMaxEggPositions = 5000000;
constexpr int64_t kMaxIdAdvances = 100000000;
constexpr uint32_t kAllNatures = (1u << 25) - 1;

using EggBatch = RowBatch<GbaEggRow, GbaEggOutcome, 256>;
using IdBatch = RowBatch<GbaIdRow, GbaIdOutcome, 256>;

// What the step made, before the pick-up.
struct HeldHit {
  uint32_t seed = 0;
  int64_t advance = 0;
  // For R/S and FR/LG the upper 16 bits stay 0 until a pick-up hit supplies them, so the value
  // doubles as an index into the table of JoinHalves.
  uint32_t pid = 0;  // Emerald: the whole PID; R/S and FR/LG: the low half
  uint16_t frameSeed = 0;
  uint16_t passes = 0;
  uint8_t redraws = 0;
};

struct PickupHit {
  uint32_t seed = 0;
  int64_t advance = 0;
  EggPickup egg;
  uint8_t timing = 0;
};

void CheckSetup(const EggSetup& s) {
  if (s.compat != 20 && s.compat != 50 && s.compat != 70)
    throw ConvertError("'" + std::to_string(s.compat) + "' : 相性は 20, 50, 70 のどれかです");
  // Facts indexes its table by dex without a check of its own, so a number out of range has to be
  // refused here.
  if (s.dex < 1 || s.dex > 386) throw ConvertError("タマゴのポケモンを選んでください");
  CheckRange(s.everstoneNature, -1, 24, "かわらずのいしの性格");
  if (s.everstoneNature >= 0 && s.family != GbaFamily::Emerald)
    throw ConvertError("かわらずのいしで性格が遺伝するのはエメラルドだけです");
  // PickUpEgg packs these values into five bits each, which is why 31 is a hard limit.
  for (const auto& p : s.parents)
    for (uint8_t v : p) CheckRange(v, 0, 31, "親の個体値");
  CheckRange(s.tid, 0, 65535, "ID");
  CheckRange(s.sid, 0, 65535, "裏ID");
}

void CheckFrames(const EmeraldFrames& f) {
  CheckRange(f.calibration, -65535, 65535, "補正値");
  CheckRange(f.redraws, 0, 255, "再描画回数");
  CheckRange(f.matchCallDraws, 0, 65535, "マッチコールの消費");
  CheckRange(f.loopVBlankEvery, 0, kEverstonePasses, "ループ中のVBlank");
}

void CheckPositions(uint64_t n, const char* what) {
  if (n > kMaxEggPositions)
    throw ConvertError(std::string(what) + "のシード数 × 範囲が多すぎます (" + std::to_string(kMaxEggPositions) +
                       " まで)");
}

const SpeciesFacts& Facts(uint16_t dex) { return kSpeciesFacts[dex]; }

int GenderOfEgg(uint16_t dex, uint32_t pid) {
  // The species is settled first, because PID bit 15 can turn the egg into the male form, whose
  // gender ratio is the one to use.
  return static_cast<int>(GenderOf(Facts(GbaEggSpecies(dex, pid)).genderRatio, pid));
}

// The tests that the PID's low half alone settles (gender, ability).
bool LowPasses(const EggSetup& s, const EggFilter& f, uint32_t pid) {
  // Held hits of R/S and FR/LG come here with only the low half. A test that reads the upper bits
  // would wrongly drop eggs, and belongs in PidPasses.
  if (f.ability >= 0 && static_cast<int>(pid & 1) != f.ability) return false;
  if (f.gender >= 0 && GenderOfEgg(s.dex, pid) != f.gender) return false;
  return true;
}

bool PidPasses(const EggSetup& s, const EggFilter& f, uint32_t pid) {
  // Needs the whole PID: the upper half changes the remainder by 25 as well as the shiny value.
  if (!(f.natures >> (pid % 25) & 1)) return false;
  if (f.shinyOnly && ShinyKind(pid, s.tid, s.sid) == 0) return false;
  return LowPasses(s, f, pid);
}

bool IvsPass(const EggFilter& f, uint32_t ivs) {
  uint32_t iv[6];
  for (int i = 0; i < 6; ++i) {
    // Unpacks the storage order of PickUpEgg, five bits per stat from the lowest up, matching the
    // order of ivMin and ivMax.
    iv[i] = (ivs >> (5 * i)) & 31;
    if (static_cast<int>(iv[i]) < f.ivMin[static_cast<size_t>(i)] ||
        static_cast<int>(iv[i]) > f.ivMax[static_cast<size_t>(i)])
      return false;
  }
  if (f.hpType >= 0 && HiddenPowerTypeOf(iv) != f.hpType) return false;
  return HiddenPowerPowerOf(iv) >= f.hpMinPower;
}

void CheckFilter(const EggFilter& f) {
  for (size_t i = 0; i < 6; ++i) {
    CheckRange(f.ivMin[i], 0, 31, "個体値");
    // The minimum serves as the lower bound of the maximum, so a reversed range such as 20 to 10
    // is an error instead of a search that finds nothing.
    CheckRange(f.ivMax[i], f.ivMin[i], 31, "個体値");
  }
  CheckRange(f.hpType, -1, 15, "めざパのタイプ");
  CheckRange(f.hpMinPower, 0, 70, "めざパの威力");
}

GbaEggRow RowOf(const EggSetup& s, const HeldHit& h, const PickupHit& p) {
  GbaEggRow r;
  r.family = static_cast<uint8_t>(s.family);
  r.heldSeed = h.seed;
  r.heldAdvance = h.advance;
  r.frameSeed = h.frameSeed;
  r.redraws = h.redraws;
  r.passes = h.passes;
  r.pickupSeed = p.seed;
  r.pickupAdvance = p.advance;
  r.timing = p.timing;
  // The two sides meet here: Emerald's PID was whole at the step, the others take the high half
  // from the pick-up. Species, gender and shininess below are derived from this joined value, so
  // it must be set first.
  r.pid = s.family == GbaFamily::Emerald ? h.pid : (uint32_t{p.egg.high} << 16) | h.pid;
  r.ivs = p.egg.ivs;
  r.from = p.egg.from;
  r.dex = GbaEggSpecies(s.dex, r.pid);
  r.gender = static_cast<int8_t>(GenderOf(Facts(r.dex).genderRatio, r.pid));
  r.shiny = static_cast<uint8_t>(ShinyKind(r.pid, s.tid, s.sid));
  return r;
}

// One run's counting: positions done, the stop request, the sink.
struct Walk {
  RunProgress* progress;
  uint64_t done = 0;
  uint64_t shownMost = std::numeric_limits<uint64_t>::max();  // the count the bar is given at most
  bool stopped = false;
  // Counts one position; false once the run is to stop.
  bool Step() {
    // Progress is reported and the stop request polled once every 4096 positions. Once stopped is
    // set it stays set, so each later Step also returns false and nested loops unwind.
    if (++done % kCheckEvery == 0 && ReachedCheckpoint(progress, std::min(done, shownMost))) stopped = true;
    return !stopped;
  }
};

// The held positions of the seeds: every step that makes an egg whose PID
// (as far as the step fixes it) the filter lets through.
std::vector<HeldHit> HeldHits(const EggSetup& s, const EggFilter& f, const std::vector<uint32_t>& seeds, int64_t first,
                              int64_t last, const EmeraldFrames& frames, int redrawsMax, size_t most, Walk& walk) {
  std::vector<HeldHit> hits;
  const bool emerald = s.family == GbaFamily::Emerald;
  for (uint32_t seed : seeds) {
    // Places the generator before the compatibility draw of the first advance. The loop then moves
    // it one draw per advance, however many draws the egg itself uses, since the rule functions
    // work on copies.
    Gen3Rng rng{JumpAhead(seed, static_cast<uint32_t>(first))};
    for (int64_t adv = first; adv <= last; ++adv, rng.Next()) {
      if (!emerald) {
        if (!walk.Step()) return hits;
        const std::optional<uint16_t> low = HeldLowHalf(rng, s.compat);
        if (low && LowPasses(s, f, *low)) hits.push_back({seed, adv, *low, 0, 0, 0});
        continue;
      }
      // This draw comes from the main generator alone, so when it fails no redraw count can give
      // an egg. The skipped counts are still stepped, to keep the walk in line with the total
      // computed in RunEggs.
      if (!CompatibilityPasses(Gen3Rng{rng}.Next(), s.compat)) {
        for (int d = frames.redraws; d <= redrawsMax; ++d)
          if (!walk.Step()) return hits;
        continue;
      }
      EmeraldFrames at = frames;
      // Each redraw lowers the frame seed by 3: at advance 100 with calibration 18 and no Match
      // Call draws, 0 redraws give seed 83 and 1 gives 80. The main generator's position stays the
      // same.
      for (at.redraws = frames.redraws; at.redraws <= redrawsMax; ++at.redraws) {
        if (!walk.Step()) return hits;
        const uint16_t frameSeed = FrameSeedOf(adv, at);
        const std::optional<EmeraldHeld> e =
            EmeraldHeldEgg(rng, frameSeed, s.compat, s.everstoneNature, frames.loopVBlankEvery);
        if (e && PidPasses(s, f, e->pid)) {
          hits.push_back({seed, adv, e->pid, frameSeed, e->passes, static_cast<uint8_t>(at.redraws)});
          // Enough held hits to pass the row limit have been found; walking on would only produce
          // rows that are cut off.
          if (hits.size() >= most) return hits;
        }
      }
    }
  }
  return hits;
}

std::vector<PickupHit> PickupHits(const EggSetup& s, const EggFilter& f, const std::vector<uint32_t>& seeds,
                                  int64_t first, int64_t last, const std::array<bool, kEggTimingCount>& timings,
                                  Walk& walk) {
  std::vector<PickupHit> hits;
  for (uint32_t seed : seeds) {
    Gen3Rng rng{JumpAhead(seed, static_cast<uint32_t>(first))};
    for (int64_t adv = first; adv <= last; ++adv, rng.Next())
      for (int t = 0; t < kEggTimingCount; ++t) {
        // Timings are tried within each advance, so hits come by seed, then advance, then timing.
        // A timing left out costs no step, as RunEggs counts only the chosen ones.
        if (!timings[static_cast<size_t>(t)]) continue;
        if (!walk.Step()) return hits;
        const EggPickup p = PickUpEgg(s.family, rng, GapsOf(s.family, static_cast<EggTiming>(t)), s.parents);
        if (IvsPass(f, p.ivs)) hits.push_back({seed, adv, p, static_cast<uint8_t>(t)});
      }
  }
  return hits;
}

// Every held hit with every pick-up hit, by held position. Emerald's PID is
// whole at the step; R/S and FR/LG's is tested with each high half.
void JoinByHeld(const EggSetup& s, const EggFilter& f, const std::vector<HeldHit>& held,
                const std::vector<PickupHit>& pickup, EggBatch& batch, Walk& walk) {
  const bool emerald = s.family == GbaFamily::Emerald;
  for (const HeldHit& h : held)
    for (const PickupHit& p : pickup) {
      if (!walk.Step()) return;
      // Low-half tests were already passed at the step; what this adds is the nature and
      // shininess, known only for the pair.
      if (!emerald && !PidPasses(s, f, (uint32_t{p.egg.high} << 16) | h.pid)) continue;
      if (!batch.Add(RowOf(s, h, p))) return;
    }
}

// R/S and FR/LG: the nature and the shininess need both halves. The held
// hits are indexed by their low half, so a wanted nature or shininess asks
// only the low halves that can give it.
void JoinHalves(const EggSetup& s, const EggFilter& f, const std::vector<HeldHit>& held,
                const std::vector<PickupHit>& pickup, EggBatch& batch, Walk& walk) {
  std::vector<uint32_t> start(65537, 0);
  // A counting sort by low half. Counts go one place up so that, after the running sum, start[low]
  // to start[low + 1] bounds the hits with that half. Held halves 5, 3, 5 give start[3] = 0,
  // start[4] = start[5] = 1, start[6] = 3 and byLow = 1, 0, 2.
  for (const HeldHit& h : held) ++start[h.pid + 1];
  for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  std::vector<uint32_t> byLow(held.size());
  {
    // The filling moves these positions forward, so it works on a copy; tryLow still needs start
    // as it was.
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (uint32_t i = 0; i < held.size(); ++i) byLow[next[held[i].pid]++] = i;
  }
  const int natureCount = std::popcount(f.natures);
  // One nature matches about 65536 / 25 = 2621 low halves. Looking them up pays only when they are
  // fewer than the held hits: for one nature from 2622 hits on, for five from 13106. Otherwise the
  // plain scan is shorter.
  const bool byNature = !f.shinyOnly && natureCount < 25 && natureCount * 2621 < static_cast<int>(held.size());
  const auto tryLow = [&](const PickupHit& p, uint32_t low) {
    // Several held positions can share a low half, so the whole bucket is tried. False means the
    // batch wants no more rows, and ends the join.
    for (uint32_t k = start[low]; k < start[low + 1]; ++k) {
      const HeldHit& h = held[byLow[k]];
      if (PidPasses(s, f, (uint32_t{p.egg.high} << 16) | h.pid) && !batch.Add(RowOf(s, h, p))) return false;
    }
    return true;
  };
  for (const PickupHit& p : pickup) {
    if (!walk.Step()) return;
    if (f.shinyOnly) {
      // Shiny needs tid ^ sid ^ high ^ low below 8, so the low half's upper 13 bits are fixed and
      // its last three are free. If the first three combine to 0x1234, the candidates are 0x1230
      // to 0x1237.
      const uint32_t base = (s.tid ^ s.sid ^ p.egg.high) & 0xFFF8u;
      for (uint32_t low = base; low < base + 8; ++low)
        if (!tryLow(p, low)) return;
    } else if (byNature) {
      for (uint32_t n = 0; n < 25; ++n) {
        if (!(f.natures >> n & 1)) continue;
        // (high * 65536 + low) % 25 == n
        const uint32_t first = (n + 25 - (uint32_t{p.egg.high} * 65536u) % 25) % 25;
        // Stepping by 25 keeps the remainder. For high = 1, 65536 % 25 is 11, so nature 3 starts
        // at (3 + 25 - 11) % 25 = 17, and 65553 % 25 is indeed 3. The added 25 keeps the unsigned
        // subtraction from going below zero.
        for (uint32_t low = first; low < 65536; low += 25)
          if (!tryLow(p, low)) return;
      }
    } else {
      for (const HeldHit& h : held)
        if (PidPasses(s, f, (uint32_t{p.egg.high} << 16) | h.pid) && !batch.Add(RowOf(s, h, p))) return;
    }
  }
}

GbaEggOutcome Finish(GbaEggOutcome out, EggBatch& batch, const Walk& walk) {
  batch.Flush();
  out.stopped = walk.stopped;
  // A run may end before its last position, at the row limit or without a pick-up hit, so the bar
  // is filled here. A stopped run keeps the count it reached.
  if (walk.progress && !walk.stopped) walk.progress->done.store(out.total, std::memory_order_relaxed);
  return out;
}

GbaEggOutcome RunEggs(const EggSetup& s, const EggFilter& f, const std::vector<uint32_t>& heldSeeds, int64_t heldMin,
                      int64_t heldMax, const EmeraldFrames& frames, int redrawsMax,
                      const std::vector<uint32_t>& pickupSeeds, int64_t pickupMin, int64_t pickupMax,
                      const std::array<bool, kEggTimingCount>& timings, size_t maxRows, bool byHeld,
                      RunProgress* progress, const GbaEggSink& onRows) {
  CheckSetup(s);
  CheckFilter(f);
  CheckFrames(frames);
  const bool emerald = s.family == GbaFamily::Emerald;
  // The upper limit of 255 lets the redraw count fit the one-byte field of the hits and rows.
  CheckRange(redrawsMax, frames.redraws, 255, "再描画回数");
  if (heldMin < 0 || heldMax < heldMin || heldMax - heldMin >= kMaxEggAdvances)
    throw ConvertError("預け後の消費の範囲が正しくありません (" + std::to_string(kMaxEggAdvances) + " まで)");
  if (pickupMin < 0 || pickupMax < pickupMin || pickupMax - pickupMin >= kMaxEggAdvances)
    throw ConvertError("受け取りの消費の範囲が正しくありません (" + std::to_string(kMaxEggAdvances) + " まで)");
  // JumpAhead is handed the advance as 32 bits; a larger one would wrap to a different position.
  if (heldMax > 0xFFFFFFFFll || pickupMax > 0xFFFFFFFFll) throw ConvertError("消費は 4294967295 までです");
  if (heldSeeds.empty() || pickupSeeds.empty()) throw ConvertError("初期シードを一つ以上入力してください");
  int timingCount = 0;
  for (int t = 0; t < kEggTimingCount; ++t)
    if (timings[static_cast<size_t>(t)]) {
      if (!TimingOffered(s.family, static_cast<EggTiming>(t)))
        throw ConvertError(std::string(kEggTimingNames[static_cast<size_t>(t)]) + " はエメラルドにはありません");
      ++timingCount;
    }
  if (timingCount == 0) throw ConvertError("受け取りのタイミングを一つ以上選んでください");
  // Both ends of the window count: advances 0 to 1000 with redraws 0 to 2 and one seed make 1001 *
  // 3 = 3003 positions.
  const uint64_t heldPositions = heldSeeds.size() * static_cast<uint64_t>(heldMax - heldMin + 1) *
                                 static_cast<uint64_t>(emerald ? redrawsMax - frames.redraws + 1 : 1);
  const uint64_t pickupPositions =
      pickupSeeds.size() * static_cast<uint64_t>(pickupMax - pickupMin + 1) * static_cast<uint64_t>(timingCount);
  CheckPositions(heldPositions, "預け後");
  CheckPositions(pickupPositions, "受け取り");

  GbaEggOutcome out;
  out.total = heldPositions + pickupPositions;
  if (progress) progress->total.store(out.total, std::memory_order_relaxed);
  EggBatch batch(onRows, maxRows, out);
  Walk walk{progress};
  const std::vector<PickupHit> pickup = PickupHits(s, f, pickupSeeds, pickupMin, pickupMax, timings, walk);
  // Without a pick-up hit no row can exist, so the held walk is skipped. The division by
  // pickup.size() below also relies on this return.
  if (walk.stopped || pickup.empty()) return Finish(out, batch, walk);
  // Emerald's rows are every held hit with every pick-up hit, by held
  // position: past the row limit no further held hit is wanted.
  const size_t most = emerald ? maxRows / pickup.size() + 1 : std::numeric_limits<size_t>::max();
  // With a limit of 1000 rows and 300 pick-up hits, the walk ends after 1000 / 300 + 1 = 4 held
  // hits. Their 1200 pairs exceed the limit, so the cut-off still shows.
  const std::vector<HeldHit> held = HeldHits(s, f, heldSeeds, heldMin, heldMax, frames, redrawsMax, most, walk);
  if (walk.stopped) return Finish(out, batch, walk);
  // The joining walks count on past the positions, without a share of the bar.
  Walk join{progress, walk.done, out.total};
  // Emerald's held hits have passed every PID test, so an index by low half would gain nothing. A
  // list for the other families also comes this way, to get its rows in held order.
  if (emerald || byHeld)
    JoinByHeld(s, f, held, pickup, batch, join);
  else
    JoinHalves(s, f, held, pickup, batch, join);
  return Finish(out, batch, join);
}

}  // namespace

GbaEggOutcome ListGbaEggs(const GbaEggListRequest& r, const GbaEggSink& onRows) {
  if (r.heldCount < 1 || r.pickupCount < 1) throw ConvertError("消費の数は 1 以上にしてください");
  const bool emerald = r.setup.family == GbaFamily::Emerald;
  std::array<bool, kEggTimingCount> timings{};
  timings[static_cast<size_t>(r.timing)] = true;
  // Emerald's seeds are replaced by 0, whatever the request holds. The window's end is inclusive,
  // so first 0 and count 20 end at 19, and passing the same redraw count twice tries just that
  // one.
  return RunEggs(r.setup, r.filter, {emerald ? 0u : r.heldSeed}, r.heldFirst, r.heldFirst + r.heldCount - 1, r.frames,
                 r.frames.redraws, {emerald ? 0u : r.pickupSeed}, r.pickupFirst, r.pickupFirst + r.pickupCount - 1,
                 timings, kMaxGbaEggRows, true, r.progress, onRows);
}

GbaEggOutcome SearchGbaEggs(const GbaEggSearchRequest& r, const GbaEggSink& onRows) {
  // Redraws mean nothing outside Emerald, so the maximum is set to the minimum there and a
  // leftover redrawsMax cannot fail the range check.
  return RunEggs(r.setup, r.filter, r.heldSeeds, r.heldMin, r.heldMax, r.frames,
                 r.setup.family == GbaFamily::Emerald ? r.redrawsMax : r.frames.redraws, r.pickupSeeds, r.pickupMin,
                 r.pickupMax, r.timings, r.maxRows, false, r.progress, onRows);
}

std::optional<GbaEggRow> GbaEggAt(const EggSetup& s, uint32_t heldSeed, int64_t heldAdvance,
                                  const EmeraldFrames& frames, uint32_t pickupSeed, int64_t pickupAdvance,
                                  EggTiming timing) {
  // No request checks or filter apply here: the caller must bring a valid setup and advances that
  // fit 32 bits. The same rule functions and RowOf as in the runs give the row, so both agree for
  // equal input.
  const Gen3Rng held{JumpAhead(heldSeed, static_cast<uint32_t>(heldAdvance))};
  HeldHit h{heldSeed, heldAdvance, 0, 0, 0, 0};
  if (s.family == GbaFamily::Emerald) {
    h.redraws = static_cast<uint8_t>(frames.redraws);
    h.frameSeed = FrameSeedOf(heldAdvance, frames);
    const std::optional<EmeraldHeld> e =
        EmeraldHeldEgg(held, h.frameSeed, s.compat, s.everstoneNature, frames.loopVBlankEvery);
    if (!e) return std::nullopt;
    h.pid = e->pid;
    h.passes = e->passes;
  } else {
    const std::optional<uint16_t> low = HeldLowHalf(held, s.compat);
    if (!low) return std::nullopt;
    h.pid = *low;
  }
  const Gen3Rng pick{JumpAhead(pickupSeed, static_cast<uint32_t>(pickupAdvance))};
  const PickupHit p{pickupSeed, pickupAdvance, PickUpEgg(s.family, pick, GapsOf(s.family, timing), s.parents),
                    static_cast<uint8_t>(timing)};
  return RowOf(s, h, p);
}

// ---- Trainer IDs ----

namespace {

GbaIdOutcome WalkIds(GbaFamily f, const std::vector<uint32_t>& seeds, int64_t first, int64_t last,
                     const GbaIdWant& want, size_t maxRows, RunProgress* progress, const GbaIdSink& onRows) {
  if (first < 0 || last < first || last - first >= kMaxIdAdvances || last > 0xFFFFFFFFll)
    throw ConvertError("消費の範囲が正しくありません (" + std::to_string(kMaxIdAdvances) + " まで)");
  // Outside R/S the seed is itself the 16-bit ID, and the cast below would silently cut a larger
  // one.
  for (uint32_t s : seeds) CheckRange(s, 0, 0xFFFF, "シード");
  GbaIdOutcome out;
  out.total = seeds.size() * static_cast<uint64_t>(last - first + 1);
  if (progress) progress->total.store(out.total, std::memory_order_relaxed);
  IdBatch batch(onRows, maxRows, out);
  Walk walk{progress};
  const bool rs = f == GbaFamily::RubySapphire;
  for (uint32_t seed : seeds) {
    // Two draws ahead: the secret ID's and (R/S) the ID's.
    uint32_t s = JumpAhead(seed, static_cast<uint32_t>(first));
    // Keeping two draws in hand lets each advance cost one generator step, whereas calling GbaIdAt
    // would start again from the seed each time.
    uint32_t a = NextSeed(s), b = NextSeed(a);
    for (int64_t adv = first; adv <= last; ++adv) {
      // Leaves only the advance loop; the test after it leaves the seed loop, and the rows found
      // so far are still flushed.
      if (!walk.Step()) break;
      const uint16_t sid = static_cast<uint16_t>(a >> 16);
      const uint16_t tid = rs ? static_cast<uint16_t>(b >> 16) : static_cast<uint16_t>(seed);
      if (want.Accepts(tid, sid) && !batch.Add({seed, adv, tid, sid, static_cast<uint8_t>(f)})) {
        batch.Flush();
        return out;
      }
      // This advance's second draw is the next one's first, so in R/S the ID at one advance equals
      // the secret ID at the next.
      a = b;
      b = NextSeed(b);
    }
    if (walk.stopped) break;
  }
  batch.Flush();
  out.stopped = walk.stopped;
  return out;
}

}  // namespace

GbaIdOutcome ListGbaIds(const GbaIdListRequest& r, const GbaIdSink& onRows) {
  if (r.count < 1) throw ConvertError("消費の数は 1 以上にしてください");
  return WalkIds(r.family, {r.seed}, r.first, r.first + r.count - 1, r.want, kMaxGbaEggRows, r.progress, onRows);
}

GbaIdOutcome SearchGbaIds(const GbaIdSearchRequest& r, const GbaIdSink& onRows) {
  std::vector<uint32_t> seeds = r.seeds;
  if (seeds.empty()) {
    // Outside R/S the ID is the seed, so a wanted ID leaves one seed to walk. In R/S the ID is
    // drawn, and every boot seed has to be tried.
    if (r.family != GbaFamily::RubySapphire && r.want.tid) {
      seeds.push_back(*r.want.tid);
    } else {
      seeds.resize(65536);
      for (uint32_t s = 0; s < 65536; ++s) seeds[s] = s;
    }
  }
  // With all 65536 seeds the default window of 1001 advances makes 65601536 positions; the limit
  // on advances applies per seed, not to this product.
  return WalkIds(r.family, seeds, r.advanceMin, r.advanceMax, r.want, r.maxRows, r.progress, onRows);
}
