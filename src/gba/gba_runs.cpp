// The runs of the GBA engine: frame lists and IV searches of wild and fixed
// encounters.
#include <algorithm>
#include <memory>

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
  for (uint32_t init : initials) {
    const uint32_t n = SeedDistance(init, seed);
    if (n < best || (n == best && init == initials.front())) {
      best = n;
      r.initialSeed = init;
    }
  }
  r.frame = best;
  return best <= maxFrame;
}

namespace {

// Room for the seeds of either recovery.
constexpr int kSeedBuffer = kMaxDrawPairSeeds > 100 ? kMaxDrawPairSeeds : 100;

// The last rows leave when the run's batcher goes out of scope.
struct Batcher : RowBatch<GbaRow, GbaOutcome, 2048> {
  using RowBatch::RowBatch;
  ~Batcher() { Flush(); }
};

// Whether a search asks for a method without the gap between the IV draws.
bool NeedsPlainIvSeeds(const std::array<bool, kGbaMethodCount>& methods) {
  return methods[static_cast<size_t>(GbaMethod::H1)] || methods[static_cast<size_t>(GbaMethod::H2)];
}

// The IV combinations of the filter's ranges and sets in order, HP outermost.
class IvWalk {
 public:
  explicit IvWalk(const GbaFilter& f) {
    for (size_t k = 0; k < 6; ++k) {
      count_[k] = 0;
      for (int v = f.ivMin[k]; v <= f.ivMax[k]; ++v)
        if (f.ivSets[k] >> v & 1) values_[k][count_[k]++] = v;
      total_ *= count_[k];
    }
    for (size_t k = 0; k < 6; ++k) v_[k] = values_[k][0];
    left_ = total_ > 0;
  }
  uint64_t Total() const { return total_; }
  // The next combination; false after the last.
  bool Next(uint32_t& composite) {
    if (!left_) return false;
    composite = cIVs::Pack(v_);
    int k = 5;
    for (; k >= 0 && at_[k] + 1 == count_[k]; --k) {
      at_[k] = 0;
      v_[k] = values_[k][0];
    }
    if (k < 0)
      left_ = false;
    else
      v_[k] = values_[k][++at_[k]];
    return true;
  }

 private:
  int32_t values_[6][32] = {};
  size_t count_[6] = {};
  size_t at_[6] = {};
  int32_t v_[6] = {};
  uint64_t total_ = 1;
  bool left_ = false;
};

// A batch of IV combinations with the seeds right before the IV1 draw of
// each one whose Hidden Power passes (IV2 right after IV1), solved together
// or one at a time.
struct IvBatch {
  static constexpr size_t kSize = 256;
  uint32_t composites[kSize];
  int slot[kSize];  // place among the solved ones, -1 when Hidden Power fails
  uint32_t solved[kSize];
  uint32_t seeds[kSize * kMaxIVSeeds];
  uint8_t counts[kSize];
  size_t solvedCount = 0;
  size_t Solved() const { return solvedCount; }

  // Takes the walk's next combinations; returns how many.
  size_t Fill(IvWalk& walk, const GbaFilter& f, bool solve, bool batched) {
    size_t take = 0, n = 0;
    // Every Hidden Power is at least 30: a filter that asks no more lets all through.
    const bool anyHiddenPower = f.hpType < 0 && f.hpMinPower <= 30;
    for (; take < kSize && walk.Next(composites[take]); ++take) {
      const bool keep = anyHiddenPower || HiddenPowerPasses(f, composites[take]);
      slot[take] = keep ? static_cast<int>(n) : -1;
      if (keep) solved[n++] = composites[take];
    }
    solvedCount = n;
    if (!solve) return take;
    if (batched) {
      SeedsFromIVsBatch(solved, n, seeds, counts);
      return take;
    }
    for (size_t j = 0; j < n; ++j) {
      uint32_t one[100];
      counts[j] = static_cast<uint8_t>(SeedsFromIVs(solved[j], one));
      std::copy(one, one + counts[j], seeds + kMaxIVSeeds * j);
    }
    return take;
  }
};

// What of the filter a PID alone decides, read once for many PIDs.
struct PidGate {
  explicit PidGate(const GbaFilter& f)
      : shiny(f.shinyOnly), shinyValue(f.tid ^ f.sid), nature(f.nature), ability(f.ability) {}
  bool On() const { return shiny || nature >= 0 || ability >= 0; }
  // Whether the PID drawn right before pidEnd, in either order of its halves
  // (the PID's or an Unown's), can pass.
  bool MayPass(uint32_t pidEnd) const {
    const uint32_t first = DrawOf(PrevSeed(pidEnd)), second = DrawOf(pidEnd);
    if (shiny && (first ^ second ^ shinyValue) >= 8) return false;
    const uint32_t a = static_cast<uint32_t>(ability);
    if (ability >= 0 && (first & 1) != a && (second & 1) != a) return false;
    const uint32_t n = static_cast<uint32_t>(nature);
    return nature < 0 || ((second << 16) | first) % 25 == n || ((first << 16) | second) % 25 == n;
  }
  bool shiny;
  uint32_t shinyValue;
  int nature, ability;
};

// Drops, of the batch's solved seeds, every one whose PID under Method 1 or
// 2 (where asked) the filter turns away.
void DropPidless(IvBatch& b, size_t solved, const PidGate& gate, const std::array<bool, kGbaMethodCount>& methods) {
  const bool h1 = methods[static_cast<size_t>(GbaMethod::H1)], h2 = methods[static_cast<size_t>(GbaMethod::H2)];
  for (size_t j = 0; j < solved; ++j) {
    const uint32_t* seeds = b.seeds + kMaxIVSeeds * j;
    bool any = false;
    for (int k = 0; k < b.counts[j] && !any; ++k)
      any = (h1 && gate.MayPass(seeds[k])) || (h2 && gate.MayPass(PrevSeed(seeds[k])));
    if (!any) b.counts[j] = 0;
  }
}

// Calls visit(composite, seeds, n) for every IV combination of the filter in
// order whose Hidden Power passes, with its seeds before the IV1 draw where
// Method 1 or 2 is asked (n of them; none otherwise); false when stopped.
// Batched, a combination none of whose seeds gives a PID the filter lets
// through is visited only where Method 4 is asked.
template <class Visit>
bool ForEachIVs(const GbaFilter& f, RunProgress* progress, GbaOutcome& out,
                const std::array<bool, kGbaMethodCount>& methods, bool batched, Visit visit) {
  IvWalk walk(f);
  out.total = walk.Total();
  if (progress) progress->total = out.total;
  auto batch = std::make_unique<IvBatch>();
  const bool solve = NeedsPlainIvSeeds(methods);
  const bool gap = methods[static_cast<size_t>(GbaMethod::H4)];
  const PidGate gate(f);
  const bool dropping = batched && solve && gate.On();
  uint64_t done = 0;
  for (size_t take; (take = batch->Fill(walk, f, solve, batched)) > 0;) {
    if (dropping) DropPidless(*batch, batch->Solved(), gate, methods);
    for (size_t i = 0; i < take; ++i) {
      const int at = batch->slot[i];
      if (at >= 0 && (gap || !dropping || batch->counts[at] > 0)) {
        const uint32_t* seeds = batch->seeds + kMaxIVSeeds * static_cast<size_t>(at);
        if (!visit(batch->composites[i], seeds, solve ? batch->counts[at] : 0)) return true;
      }
      if (ReachedCheckpoint(progress, ++done)) {
        out.stopped = true;
        return false;
      }
    }
  }
  return true;
}

// The seeds right before the IV1 draw of every encounter with these IVs under
// the method (IV2 right after IV1, or one draw later for the gap between them).
// `given` holds the seeds without the gap; those of the gap go to `buffer`.
struct SeedSpan {
  const uint32_t* at;
  int count;
};
SeedSpan IvSeeds(uint32_t composite, GbaMethod m, SeedSpan given, uint32_t* buffer) {
  if (m != GbaMethod::H4) return given;
  const int n = SeedsFromDraws(composite & 0x7FFF, 0x7FFF, composite >> 15, 0x7FFF, 2, ScanOrder::First, buffer);
  for (int i = 0; i < n; ++i) buffer[i] = PrevSeed(buffer[i]);
  return {buffer, n};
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
  Batcher batch(sink, kMaxGbaRows, out);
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

  // Every encounter whose IV draws give `composite`; false once the row
  // limit is reached.
  bool Visit(uint32_t composite, const uint32_t* given, int count) {
    uint32_t seeds[kSeedBuffer];
    for (int m = 0; m < kGbaMethodCount; ++m) {
      if (makers_[m].empty()) continue;
      const SeedSpan found = IvSeeds(composite, static_cast<GbaMethod>(m), {given, count}, seeds);
      for (int i = 0; i < found.count; ++i)
        if (!FromPid(m, PidEndOf(found.at[i], static_cast<GbaMethod>(m)))) return false;
    }
    return true;
  }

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
  Batcher batch(onRows, r.maxRows, out);
  WildSearch search(r, batch);
  ForEachIVs(r.filter, r.progress, out, r.methods, batchedRecovery,
             [&search](uint32_t c, const uint32_t* seeds, int n) { return search.Visit(c, seeds, n); });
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
  Batcher batch(onRows, r.maxRows, out);
  GbaRow row;
  ForEachIVs(r.filter, r.progress, out, r.methods, batchedRecovery,
             [&](uint32_t composite, const uint32_t* given, int count) {
               uint32_t seeds[kSeedBuffer];
               for (int m = 0; m < kGbaMethodCount; ++m) {
                 if (!r.methods[static_cast<size_t>(m)]) continue;
                 const SeedSpan found = IvSeeds(composite, static_cast<GbaMethod>(m), {given, count}, seeds);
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
