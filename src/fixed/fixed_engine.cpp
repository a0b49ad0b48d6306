#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "core/chatot.h"
#include "core/datewalk.h"
#include "core/prng.h"
#include "core/species.h"
#include "core/values.h"
#include "fixed/fixed.h"
#include "fixed/search_path.h"
#include "platform/fieldread.h"
#include "platform/rowbatch.h"

namespace {

// d/n of the games: d / (0xFFFF / n + 1).
constexpr uint32_t kDiv2 = 0x8000;
constexpr uint32_t kDiv3 = 0x5556;
constexpr uint32_t kDiv25 = 0x0A3E;

bool IsCuteCharm(StaticLead lead) { return lead == StaticLead::CuteCharmMale || lead == StaticLead::CuteCharmFemale; }

uint8_t RatioOf(const StaticTemplate& t) { return kSpeciesFacts[t.dex].genderRatio; }

// Whether the lead's Cute Charm takes a draw: only on a species of random gender.
bool CharmDraws(const StaticTemplate& t, StaticLead lead) { return IsCuteCharm(lead) && HasRandomGender(RatioOf(t)); }

// The PID Cute Charm makes: the opposite gender of the lead.
uint32_t CharmedPid(const StaticTemplate& t, StaticLead lead, uint32_t nature) {
  return nature + (lead == StaticLead::CuteCharmFemale ? 25u * (RatioOf(t) / 25u + 1u) : 0u);
}

uint8_t BandAt(uint32_t seed) { return static_cast<uint8_t>(ChatotBand(ChatotPitch(DrawOf(NextSeed(seed))))); }

// Fills what follows from the PID and the IV draws.
void Finish(const StaticTemplate& t, uint32_t pid, uint32_t ivSeed, StaticRow& row) {
  row.pid = pid;
  row.ivSeed = ivSeed;
  const uint32_t a = DrawOf(NextSeed(ivSeed));
  const uint32_t b = DrawOf(Advance(ivSeed, 2));
  row.ivs = IVCompositeFromDraws(a, b);
  row.gender = row.hasPid ? static_cast<int8_t>(GenderOf(RatioOf(t), pid)) : int8_t{2};
}

void MakeAt(const StaticTemplate& t, int tpl, StaticLead lead, int syncNature, uint32_t seed, StaticRow& row) {
  row.seed = seed;
  row.tpl = static_cast<int16_t>(tpl);
  row.lead = static_cast<uint8_t>(lead);
  row.syncNature = lead == StaticLead::Synchronize ? static_cast<uint8_t>(syncNature) : 0;
  row.band = BandAt(seed);
  row.before = 0;
  row.charmed = false;
  row.hasPid = t.method != StaticMethod::MysteryEgg;
  uint32_t s = seed;
  auto draw = [&s]() {
    s = NextSeed(s);
    return DrawOf(s);
  };
  if (t.method == StaticMethod::MysteryEgg) return Finish(t, 0, s, row);
  if (t.method == StaticMethod::Method1) {
    const uint32_t low = draw();
    const uint32_t pid = (draw() << 16) | low;
    return Finish(t, pid, s, row);
  }
  row.charmed = CharmDraws(t, lead) && draw() / kDiv3 != 0;
  uint32_t nature;
  if (lead == StaticLead::Synchronize && draw() / kDiv2 == 0)
    nature = static_cast<uint32_t>(syncNature);
  else
    nature = draw() / kDiv25;
  if (row.charmed) return Finish(t, CharmedPid(t, lead, nature), s, row);
  uint32_t pid;
  do {
    const uint32_t low = draw();
    pid = (draw() << 16) | low;
  } while (pid % 25 != nature);
  Finish(t, pid, s, row);
}

bool HiddenPowerPasses(const StaticFilter& f, const cIVs& ivs) {
  return (f.hpType < 0 || ivs.HiddenPowerType() == f.hpType) && ivs.HiddenPowerPower() >= f.hpMinPower;
}

// The cheapest and most selective tests first.
inline bool PidPasses(const StaticFilter& f, const StaticTemplate& t, uint32_t pid) {
  if (f.shinyOnly && !IsShinyPID(pid, f.tid, f.sid)) return false;
  if (f.ability >= 0 && (pid & 1) != static_cast<uint32_t>(f.ability)) return false;
  if (f.natures != (1u << 25) - 1 && !(f.natures >> (pid % 25) & 1)) return false;
  return f.gender < 0 || static_cast<int>(GenderOf(RatioOf(t), pid)) == f.gender;
}

bool IvsPass(const StaticFilter& f, uint32_t composite) {
  uint32_t iv[6];
  for (int k = 0; k < 6; ++k) {
    iv[k] = (composite >> (5 * k)) & 31;
    if (!(f.ivAllowed[static_cast<size_t>(k)] >> iv[k] & 1)) return false;
  }
  if (f.hpType >= 0 && HiddenPowerTypeOf(iv) != f.hpType) return false;
  return HiddenPowerPowerOf(iv) >= f.hpMinPower;
}

bool Passes(const StaticFilter& f, const StaticTemplate& t, const StaticRow& r) {
  if (r.hasPid ? !PidPasses(f, t, r.pid) : f.shinyOnly) return false;
  return IvsPass(f, r.ivs);
}

void CheckFilter(const StaticFilter& f, const StaticTemplate& t) {
  CheckRange(f.ability, -1, 1, "特性");
  CheckRange(f.gender, -1, 2, "性別");
  CheckRange(f.hpType, -1, 15, "めざパのタイプ");
  CheckRange(f.hpMinPower, 0, 70, "めざパの威力");
  CheckRange(f.tid, 0, 65535, "ID");
  CheckRange(f.sid, 0, 65535, "裏ID");
  const bool pidFilter = f.natures != (1u << 25) - 1 || f.ability >= 0 || f.gender >= 0 || f.shinyOnly;
  if (t.method == StaticMethod::MysteryEgg && pidFilter)
    throw ConvertError("マナフィのタマゴの性格値は時計で決まるため、性格・特性・性別・色違いでは絞り込めません");
}

const StaticTemplate& CheckTemplate(int tpl) {
  CheckRange(tpl, 0, kStaticTemplateCount - 1, "固定シンボルの番号");
  return kStaticTemplates[tpl];
}

void CheckLead(const StaticTemplate& t, int tpl, StaticLead lead) {
  CheckRange(static_cast<int>(lead), 0, kStaticLeadCount - 1, "先頭");
  if (!LeadOffered(t, lead))
    throw ConvertError(std::string("'") + kStaticLeadNames[static_cast<size_t>(lead)] + "' は" +
                       StaticTemplateName(tpl) + "には働きません");
}

using Batcher = RowBatch<StaticRow, StaticOutcome, 1024>;

int PickRows(const StaticTemplate& t, int extra) { return t.bird > 0 ? extra + 1 : 1; }

}  // namespace

int DrawsBeforeBird(const StaticTemplate& t, int extraPicks) { return t.bird > 0 ? 5 * t.bird + extraPicks : 0; }

StaticRow StaticAt(int tpl, StaticLead lead, int syncNature, uint32_t seed) {
  StaticRow row;
  MakeAt(CheckTemplate(tpl), tpl, lead, syncNature, seed, row);
  return row;
}

ManaphyHatch HatchManaphy(uint32_t eggPid, uint32_t tid, uint32_t sid) {
  ManaphyHatch h{eggPid, 0};
  while (IsShinyPID(h.pid, tid, sid)) {
    h.pid = h.pid * 0x6C078965u + 1u;
    ++h.rerolls;
  }
  return h;
}

void CheckStaticList(const StaticListRequest& r) {
  const StaticTemplate& t = CheckTemplate(r.tpl);
  CheckLead(t, r.tpl, r.lead);
  CheckRange(r.syncNature, 0, 24, "シンクロの性格");
  CheckRange(r.frameCount, 0, kMaxStaticFrames, "フレーム数");
  CheckRange(r.firstFrame, 0, 0xFFFFFFFFll, "開始フレーム");
  CheckRange(r.extraRoutePicks, 0, kMaxExtraRoutePicks, "追加のルート抽選");
  CheckFilter(r.filter, t);
}

StaticOutcome ListStatic(const StaticListRequest& r, const StaticRowsSink& onRows) {
  CheckStaticList(r);
  const StaticTemplate& t = kStaticTemplates[r.tpl];
  StaticOutcome out;
  out.total = r.frameCount;
  if (r.progress) r.progress->total = static_cast<uint64_t>(r.frameCount);
  Batcher batch(onRows, kMaxStaticRows, out, r.progress);
  uint32_t s = JumpAhead(r.currentSeed ? r.seed : PrevSeed(r.seed), static_cast<uint32_t>(r.firstFrame));
  StaticRow row;
  for (int64_t i = 0; i < r.frameCount; ++i, s = NextSeed(s)) {
    for (int e = 0; e < PickRows(t, r.extraRoutePicks); ++e) {
      const int before = DrawsBeforeBird(t, e);
      MakeAt(t, r.tpl, r.lead, r.syncNature, Advance(s, before), row);
      row.seed = s;
      row.band = BandAt(s);
      row.before = static_cast<uint8_t>(before);
      row.frame = static_cast<int64_t>(r.firstFrame) + i;
      row.shiny = row.hasPid && IsShinyPID(row.pid, r.filter.tid, r.filter.sid);
      if (Passes(r.filter, t, row) && !batch.Add(row)) break;
    }
    if (out.truncated) break;
    if ((i + 1) % 4096 == 0 && ReachedCheckpoint(r.progress, static_cast<uint64_t>(i + 1))) {
      out.stopped = true;
      break;
    }
  }
  if (!out.stopped && r.progress) r.progress->done = static_cast<uint64_t>(r.frameCount);
  batch.Flush();
  return out;
}

namespace {

// One search: the IV seeds of each combination walked back to every origin
// the template's rules allow, each origin to the date-shaped seeds before it.
class Searcher {
 public:
  Searcher(const StaticSearchRequest& r, const StaticTemplate& t, Batcher& batch)
      : r_(r), t_(t), batch_(batch), walk_(r.dates) {
    hits_.resize(static_cast<size_t>(r.dateSeeds));
    charms_ = (Chosen(StaticLead::CuteCharmMale) || Chosen(StaticLead::CuteCharmFemale)) && HasRandomGender(RatioOf(t));
  }

  // Every origin of the creature whose IV draws follow x; false once no more
  // rows may be given.
  bool FromIvSeed(uint32_t x) {
    x_ = x;
    walked_ = false;
    if (t_.method == StaticMethod::MysteryEgg) return Emit(x, 0, StaticLead::None, 0, 0, false);
    const uint32_t pid = PIDFromSeeds(PrevSeed(x), x);
    if (t_.method == StaticMethod::Method1)
      return !StaticPidPasses(pid) || Emit(Retreat(x, 2), 2, StaticLead::None, 0, pid, false);
    return Charmed(x) && (!StaticPidPasses(pid) || NatureOrigins(x, pid));
  }

 private:
  bool StaticPidPasses(uint32_t pid) const { return PidPasses(r_.filter, t_, pid); }
  bool Chosen(StaticLead l) const { return r_.leads[static_cast<size_t>(l)]; }

  // Cute Charm worked: its check and the nature draw just before the IVs.
  bool Charmed(uint32_t x) {
    if (!charms_ || DrawOf(PrevSeed(x)) / kDiv3 == 0) return true;
    const uint32_t nature = DrawOf(x) / kDiv25;
    for (StaticLead l : {StaticLead::CuteCharmMale, StaticLead::CuteCharmFemale}) {
      const uint32_t pid = CharmedPid(t_, l, nature);
      if (Chosen(l) && StaticPidPasses(pid) && !Emit(Retreat(x, 2), 2, l, 0, pid, true)) return false;
    }
    return true;
  }

  // The nature draw (or a successful Synchronize check) at every even
  // distance before the PID, back to where an earlier pair would itself have
  // ended the re-rolls.
  bool NatureOrigins(uint32_t x, uint32_t pid) {
    const uint32_t nature = pid % 25;
    const bool anySync = r_.syncNature < 0;
    const uint32_t missNature = anySync ? nature : static_cast<uint32_t>(r_.syncNature);
    uint32_t t = Retreat(x, 2);
    for (int back = 2; back < 200000; back += 2) {
      const uint32_t d = DrawOf(t);
      const uint32_t before = DrawOf(PrevSeed(t));
      const bool natureHere = d / kDiv25 == nature;
      // A lead whose Cute Charm takes no draw on this species acts as none.
      for (int l = 0; l < kStaticLeadCount; ++l) {
        const StaticLead lead = static_cast<StaticLead>(l);
        if (!Chosen(lead)) continue;
        bool ok = true;
        if (lead == StaticLead::Synchronize) {
          if (d / kDiv2 == 0 && (anySync || missNature == nature))
            ok = Emit(PrevSeed(t), back + 1, lead, nature, pid, false);
          if (ok && natureHere && before / kDiv2 != 0) ok = Emit(Retreat(t, 2), back + 2, lead, missNature, pid, false);
        } else if (CharmDraws(t_, lead)) {
          if (natureHere && before / kDiv3 == 0) ok = Emit(Retreat(t, 2), back + 2, lead, 0, pid, false);
        } else if (natureHere) {
          ok = Emit(PrevSeed(t), back + 1, lead, 0, pid, false);
        }
        if (!ok) return false;
      }
      if (PIDFromSeeds(PrevSeed(t), t) % 25 == nature) break;
      t = Retreat(t, 2);
    }
    return true;
  }

  // The rows of one origin n steps before the IV seed: one per route pick
  // count for Zapdos and Articuno, each with its nearest date-shaped seed.
  bool Emit(uint32_t origin, int64_t n, StaticLead lead, uint32_t syncNature, uint32_t pid, bool charmed) {
    StaticRow row;
    row.tpl = static_cast<int16_t>(r_.tpl);
    row.lead = static_cast<uint8_t>(lead);
    row.syncNature = static_cast<uint8_t>(syncNature);
    row.hasPid = t_.method != StaticMethod::MysteryEgg;
    row.charmed = charmed;
    Finish(t_, pid, x_, row);
    row.shiny = row.hasPid && IsShinyPID(pid, r_.filter.tid, r_.filter.sid);
    for (int e = 0; e < PickRows(t_, r_.extraRoutePicks); ++e) {
      const int before = DrawsBeforeBird(t_, e);
      row.seed = Retreat(origin, before);
      row.before = static_cast<uint8_t>(before);
      row.band = BandAt(row.seed);
      if (!walked_) walk_.Reset(x_);
      walked_ = true;
      const int found = walk_.Find(n + before, r_.dateSeeds, hits_.data());
      row.frame = found ? hits_[0].frames : -1;
      row.dateSeed = found ? hits_[0].seed : 0;
      row.otherDates = std::max(found - 1, 0);
      if (!batch_.Add(row)) return false;
    }
    return true;
  }

  const StaticSearchRequest& r_;
  const StaticTemplate& t_;
  Batcher& batch_;
  DateSeedWalk walk_;
  std::vector<DateSeedHit> hits_;
  uint32_t x_ = 0;
  bool walked_ = false;  // the walk back from x_ has begun
  bool charms_ = false;  // a chosen Cute Charm can work on the species
};

}  // namespace

void CheckStaticSearch(const StaticSearchRequest& r) {
  const StaticTemplate& t = CheckTemplate(r.tpl);
  CheckRange(r.syncNature, -1, 24, "シンクロの性格");
  CheckRange(r.dates.limit, 0, 100000000, "さかのぼるフレーム数");
  CheckRange(r.dateSeeds, 1, 100, "初期シードの数");
  CheckRange(r.extraRoutePicks, 0, kMaxExtraRoutePicks, "追加のルート抽選");
  CheckRange(static_cast<int64_t>(r.maxRows), 1, static_cast<int64_t>(kMaxStaticRows), "見つける数");
  CheckRange(r.dates.lowMin, 0, 0xFFFF, "初期シードの下位");
  CheckRange(r.dates.lowMax, 0, 0xFFFF, "初期シードの下位");
  CheckFilter(r.filter, t);
  if (std::none_of(r.leads.begin(), r.leads.end(), [](bool b) { return b; }))
    throw ConvertError("先頭のポケモンを一つ以上選んでください");
  for (int l = 0; l < kStaticLeadCount; ++l)
    if (r.leads[static_cast<size_t>(l)]) CheckLead(t, r.tpl, static_cast<StaticLead>(l));
}

namespace {

// The IVs each stat may take, best first.
struct AllowedIvs {
  explicit AllowedIvs(const StaticFilter& f) {
    for (size_t k = 0; k < 6; ++k)
      for (int iv = 31; iv >= 0; --iv)
        if (f.ivAllowed[k] >> iv & 1) values[k][count[k]++] = iv;
  }
  int64_t Combinations() const {
    int64_t n = 1;
    for (int c : count) n *= c;
    return n;
  }
  std::array<std::array<int32_t, 32>, 6> values{};
  std::array<int, 6> count{};
};

}  // namespace

namespace {

// The IV combinations in order (HP outermost, best first), a batch at a time, with the
// seeds of each one whose Hidden Power fits: solved together (the batched
// recovery) or one by one (the plain path).
class CombinationBatches {
 public:
  static constexpr size_t kSize = 256;

  CombinationBatches(const StaticFilter& f, bool batched)
      : f_(f), allowed_(f), batched_(batched), hiddenPower_(f.hpType >= 0 || f.hpMinPower > 30) {
    outer_ = PackOuter();
  }
  int64_t Total() const { return allowed_.Combinations(); }

  // The next combinations (at most kSize, up to `left`); returns how many.
  size_t Next(int64_t left) {
    const size_t take = static_cast<size_t>(std::min<int64_t>(left, kSize));
    size_t& solved = solved_;
    solved = 0;
    if (!hiddenPower_) {
      // Every combination is solved: the innermost IV's run in one loop.
      for (size_t i = 0; i < take;) {
        const size_t run = std::min(take - i, static_cast<size_t>(allowed_.count[5] - at_[5]));
        const int32_t* v = &allowed_.values[5][static_cast<size_t>(at_[5])];
        for (size_t k = 0; k < run; ++k, ++i) {
          composites_[i] = outer_ | static_cast<uint32_t>(v[k]) << 25;
          slot_[i] = static_cast<int>(i);
        }
        at_[5] += static_cast<int>(run);
        if (at_[5] == allowed_.count[5]) Carry();
      }
      solved = take;
    }
    for (size_t i = 0; i < take && hiddenPower_; ++i) {
      const uint32_t c = outer_ | static_cast<uint32_t>(allowed_.values[5][static_cast<size_t>(at_[5])]) << 25;
      // Hidden Power is decided by the IVs alone: no seeds for a combination without it.
      const bool keep = HiddenPowerPasses(f_, cIVs(c));
      slot_[i] = keep ? static_cast<int>(solved) : -1;
      if (keep) composites_[solved++] = c;
      if (++at_[5] == allowed_.count[5]) Carry();
    }
    if (batched_) {
      SeedsFromIVsBatch(composites_, solved, seeds_, counts_);
    } else {
      for (size_t j = 0; j < solved; ++j) {
        uint32_t one[100];
        counts_[j] = static_cast<uint8_t>(SeedsFromIVs(composites_[j], one));
        std::copy(one, one + counts_[j], seeds_ + kMaxIVSeeds * j);
      }
    }
    return take;
  }
  // The innermost IV went round: the next outer combination.
  void Carry() {
    at_[5] = 0;
    for (size_t k = 5; k-- > 0 && ++at_[k] == allowed_.count[k];) at_[k] = 0;
    outer_ = PackOuter();
  }
  uint32_t PackOuter() const {
    uint32_t c = 0;
    for (size_t k = 0; k < 5; ++k)
      c |= static_cast<uint32_t>(allowed_.values[k][static_cast<size_t>(at_[k])]) << (5 * k);
    return c;
  }
  // Combinations of the batch whose seeds were solved.
  size_t Solved() const { return solved_; }
  // The batch's seeds, kMaxIVSeeds places per solved combination.
  const uint32_t* AllSeeds() const { return seeds_; }
  // The seeds of the batch's i-th combination.
  const uint32_t* Seeds(size_t i) const { return slot_[i] < 0 ? seeds_ : seeds_ + kMaxIVSeeds * slot_[i]; }
  int Count(size_t i) const { return slot_[i] < 0 ? 0 : counts_[slot_[i]]; }

 private:
  const StaticFilter& f_;
  const AllowedIvs allowed_;
  const bool batched_;
  const bool hiddenPower_;
  std::array<int, 6> at_{};
  uint32_t outer_ = 0;  // the composite of the five outer IVs
  size_t solved_ = 0;
  int slot_[kSize] = {};
  uint32_t composites_[kSize] = {};
  uint32_t seeds_[kMaxIVSeeds * kSize] = {};
  uint8_t counts_[kSize] = {};
};

// The PID tests of a filter without branches, for many seeds in a row: a
// seed whose PID fails them gives no row when no Cute Charm can work (the
// PID is then the one the seed's two draws before the IVs make).
struct PidMarks {
  bool shinyOnly, anyAbility, anyGender, anyNature;
  uint32_t ability, nature, tsv;  // tsv: trainer ID ^ secret ID
};

[[gnu::always_inline]] inline void MarkPids(const uint32_t* __restrict seeds, uint8_t* __restrict pass, size_t n,
                                            const PidMarks& t) {
  for (size_t i = 0; i < n; ++i) {
    const uint32_t x = seeds[i];
    const uint32_t pid = (x & 0xFFFF0000u) | (PrevSeed(x) >> 16);
    const bool byPid = (!t.shinyOnly | (((pid >> 16) ^ (pid & 0xFFFF) ^ t.tsv) < 8)) &
                       (t.anyAbility | ((pid & 1) == t.ability)) & (t.anyNature | (pid % 25 == t.nature));
    // The gender test stays with the full test of the seeds let through.
    pass[i] = byPid | !t.anyGender;
  }
}
using MarkPidsFn = void (*)(const uint32_t*, uint8_t*, size_t, const PidMarks&);
void MarkPidsPlain(const uint32_t* seeds, uint8_t* pass, size_t n, const PidMarks& t) { MarkPids(seeds, pass, n, t); }
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx2")]] void MarkPidsAvx2(const uint32_t* seeds, uint8_t* pass, size_t n, const PidMarks& t) {
  MarkPids(seeds, pass, n, t);
}
MarkPidsFn BestMarkPids() { return __builtin_cpu_supports("avx2") ? MarkPidsAvx2 : MarkPidsPlain; }
#else
MarkPidsFn BestMarkPids() { return MarkPidsPlain; }
#endif

// The first n bytes of a word, n = 0..6.
constexpr uint64_t kFirstBytes[kMaxIVSeeds + 1] = {0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF};

// Whether the PID alone can turn a seed away: a creature with a PID that no
// Cute Charm can replace.
bool PidDecides(const StaticSearchRequest& r, const StaticTemplate& t) {
  const bool charm = (r.leads[2] || r.leads[3]) && HasRandomGender(RatioOf(t));
  return t.method != StaticMethod::MysteryEgg && !charm;
}

// The marks of a filter: a set of several natures is left to the full test
// (one nature compares in the vector lanes, a set does not).
PidMarks MarksOf(const StaticFilter& f) {
  const bool oneNature = std::has_single_bit(f.natures);
  return {f.shinyOnly,
          f.ability < 0,
          f.gender < 0,
          !oneNature,
          static_cast<uint32_t>(std::max(0, f.ability)),
          oneNature ? static_cast<uint32_t>(std::countr_zero(f.natures)) : 0u,
          f.tid ^ f.sid};
}

}  // namespace

StaticOutcome SearchStaticBy(const StaticSearchRequest& r, const StaticRowsSink& onRows, bool batchedRecovery) {
  CheckStaticSearch(r);
  const StaticTemplate& t = kStaticTemplates[r.tpl];
  auto combos = std::make_unique<CombinationBatches>(r.filter, batchedRecovery);
  StaticOutcome out;
  out.total = combos->Total();
  if (r.progress) r.progress->total = static_cast<uint64_t>(out.total);
  Batcher batch(onRows, r.maxRows, out, r.progress);
  Searcher searcher(r, t, batch);
  const bool marking = batchedRecovery && PidDecides(r, t);
  const PidMarks marks = MarksOf(r.filter);
  const MarkPidsFn mark = BestMarkPids();
  // One byte a seed, read eight at a time.
  std::vector<uint8_t> pass(kMaxIVSeeds * CombinationBatches::kSize + 8, 1);
  for (int64_t done = 0; done < out.total;) {
    const size_t n = combos->Next(out.total - done);
    if (marking) mark(combos->AllSeeds(), pass.data(), combos->Solved() * kMaxIVSeeds, marks);
    for (size_t i = 0; i < n; ++i) {
      const size_t first = static_cast<size_t>(combos->Seeds(i) - combos->AllSeeds());
      uint64_t bytes;
      std::memcpy(&bytes, pass.data() + first, sizeof bytes);
      for (bytes &= kFirstBytes[combos->Count(i)]; bytes != 0 && !out.truncated; bytes &= bytes - 1) {
        const uint32_t x = combos->Seeds(i)[std::countr_zero(bytes) / 8];
        searcher.FromIvSeed(x);
        if (out.truncated) out.capIvs = IVCompositeFromDraws(DrawOf(NextSeed(x)), DrawOf(Advance(x, 2)));
      }
    }
    // Progress and the stop request once a batch.
    done += static_cast<int64_t>(n);
    if (out.truncated) break;
    if (ReachedCheckpoint(r.progress, static_cast<uint64_t>(done))) {
      out.stopped = true;
      break;
    }
    if (done % 4096 < static_cast<int64_t>(n)) batch.Flush();
  }
  batch.Flush();
  return out;
}

StaticOutcome SearchStatic(const StaticSearchRequest& r, const StaticRowsSink& onRows) {
  return SearchStaticBy(r, onRows, true);
}
