#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "core/divisors.h"
#include "core/drawring.h"
#include "core/prng.h"
#include "core/values.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/linewriter.h"
#include "platform/outfile.h"
#include "sweetscent/sweetscent.h"

namespace {

constexpr int32_t kMaxFrames = 200000000;
constexpr int32_t kMaxHiddenPower = 70;
constexpr int32_t kTimeSeedWalkLimit = 999999;
// Lines go to the sink in blocks this small, so that a failed write ends a
// run after a few lines.
constexpr size_t kHandOverBytes = 1024;

constexpr const char* kListHeader =
    "   回数   ,  シード  ,  性格値  , H, A, B, C, D, S,タイプ  ,威力,   性格   , 特性 ,性別値,   エンカウント   ,"
    "その他\n";
constexpr const char* kSearchHeader =
    "候補     ,  シード  ,      初期シード候補    ,   性格値 , H, A, B, C, D, S, タイプ ,威力,   性格   ,特性  ,"
    "性別,    エンカウント  ,先頭特性 \n";

// Combo item n of a list headed by "指定無し": 255 for the heading (and for no
// selection), n - 1 otherwise.
uint16_t AnyOrIndex(int item) { return item <= 0 ? 255 : static_cast<uint16_t>(item - 1); }

std::string Enc(const std::string& utf8) { return cp932::FromUtf8(utf8); }

// The fixed pieces of the output lines, encoded in cp932 once.
struct FixedTexts {
  FixedTexts() {
    for (int n = 0; n < 25; ++n) nature10[n] = PieceRight(kNatureNames[n], 10);
    for (int t = 0; t < 16; ++t) type8[t] = PieceRight(kHiddenPowerTypeNames[t], 8);
    for (int v = 0; v <= kMaxHiddenPower; ++v) power4[v] = PieceDec(static_cast<uint64_t>(v), 4, ' ');
    for (int g = 0; g < 256; ++g) {
      gender6[g] = PieceDec(static_cast<uint64_t>(g), 6, ' ');
      gender4[g] = PieceDec(static_cast<uint64_t>(g), 4, ' ');
    }
    for (int a = 0; a < 2; ++a) ability4[a] = PieceLeft(AbilityText(static_cast<uint32_t>(a)), 4);
    for (int n = 0; n < 25; ++n) syncLabel[n] = PieceOf(Enc(std::string("シンクロ（") + kNatureNames[n] + "）"));
  }
  Piece nature10[25];
  Piece type8[16];
  Piece power4[kMaxHiddenPower + 1];
  Piece gender6[256];
  Piece gender4[256];
  Piece ability4[2];
  Piece syncLabel[25];
  const Piece frameMark = PieceOf(Enc("回目"));
  const Piece candidate = PieceOf(Enc("候補"));
  const Piece shinyMark = PieceOf(Enc(",★"));
  const Piece noLead = PieceOf(Enc("特になし"));
  const Piece extraDrawLead = PieceOf(Enc("プレッシャー等"));
  const std::string listHeader = Enc(kListHeader);
  const std::string searchHeader = Enc(kSearchHeader);
};

const FixedTexts& Fixed() {
  static const FixedTexts texts;
  return texts;
}

// The fixed pieces and the slot column of one run's encounter row.
struct LineTexts {
  explicit LineTexts(const EncounterRow& row) : fixed(Fixed()) {
    for (int k = 0; k < row.slotCount; ++k) {
      std::string text = "(00)";
      text[1] = static_cast<char>('0' + k / 10);
      text[2] = static_cast<char>('0' + k % 10);
      slot[k] = PieceOf(text + Enc(cp932::PadRight(row.names[k], 14)));
    }
  }
  const FixedTexts& fixed;
  Piece slot[kLandSlots];
};

// The IV and PID columns both files share: PID, IVs, type, power, nature,
// ability.
[[gnu::always_inline]] inline void PutCreature(LineWriter::Line& w, const FixedTexts& t, uint32_t pid,
                                               const cIVs& ivs) {
  w.Hex8Prefixed(pid);
  w.Put(',');
  // Display order: HP, Attack, Defense, Sp. Attack, Sp. Defense, Speed.
  for (int d = 0; d < 6; ++d) w.Two(ivs.iv[kDisplayToStorage[d]], ',');
  w.Put(t.type8[ivs.HiddenPowerType()]);
  w.Put(',');
  w.Put(t.power4[ivs.HiddenPowerPower()]);
  w.Put(',');
  w.Put(t.nature10[pid % 25]);
  w.Put(',');
  w.Put(t.ability4[pid & 1]);
  w.Put(',');
}

}  // namespace

SweetScentSettings ReadSweetScentSettings(const SweetScentForm& f) {
  SweetScentSettings s;
  s.frameCount = static_cast<int32_t>(StrToInt64(f.counter));
  if (s.frameCount > kMaxFrames) s.frameCount = kMaxFrames;
  s.slotEnabled = f.slotBoxes;
  for (int k = 0; k < 6; ++k) s.ivMin[k] = static_cast<uint16_t>(StrToInt(f.ivMin[k]));
  for (int k = 0; k < 6; ++k) s.ivMax[k] = static_cast<uint16_t>(StrToInt(f.ivMax[k]));
  s.hpType = AnyOrIndex(f.hpType);
  s.hpMinPower = std::min(StrToInt(f.hpPower), kMaxHiddenPower);
  s.ivFilter.Set(s.ivMin, s.ivMax, s.hpType, s.hpMinPower);
  s.nature = AnyOrIndex(f.nature);
  s.genderMax = static_cast<uint16_t>(StrToInt(f.genderMax));
  s.ability = AnyOrIndex(f.ability);
  s.shinyOnly = f.shiny;
  s.tid = StrToInt(f.tid);
  s.sid = StrToInt(f.sid);
  s.pidFilter.Set(s.nature, s.genderMax, s.ability, s.shinyOnly, static_cast<uint32_t>(s.tid),
                  static_cast<uint32_t>(s.sid));
  // A synchronize lead needs its nature; without one the lead reads as none.
  const LeadAbility lead = LeadAbilityOfItem(f.lead);
  const bool synchronize = lead == LeadAbility::Synchronize && f.syncNature >= 0 && f.syncNature < 25;
  s.leadNatureCode = synchronize ? static_cast<uint16_t>(f.syncNature) : 255;
  s.natureCode = StartPointOf(f.startPoint) == StartPoint::PID ? 254 : s.leadNatureCode;
  s.leadExtraDraw = lead == LeadAbility::ExtraDraw;
  s.row = SelectedEncounterRow(EncounterAreaOfItem(f.encountType), f.landMap, f.waterMap);
  s.surfing = s.row.surfing;
  const uint32_t seed = StrToU32(f.seed);
  s.baseSeed = PrevSeed(seed);
  if (!f.currentSeed) s.baseSeed = PrevSeed(s.baseSeed);
  s.offset = static_cast<int32_t>(StrToInt64(f.offset));
  return s;
}

TimeSeedSettings ReadTimeSeedSettings(const TimeSeedForm& f) {
  TimeSeedSettings t;
  t.dateMin = StrToU32(f.lowMin);
  t.dateMax = StrToU32(f.lowMax);
  t.countLimit = StrToInt(f.countLimit);
  t.descending = f.descending;
  return t;
}

OutputEstimate EstimateSweetScentOutput(const SweetScentSettings& settings) {
  const LineTexts t(settings.row);
  const uint64_t frames = settings.frameCount > 0 ? static_cast<uint64_t>(settings.frameCount) : 0;
  uint64_t digits = 0;
  for (uint64_t last = frames > 0 ? frames - 1 : 0; last > 0 || digits < 6; last /= 10) ++digits;
  StringSink creature;  // the creature's columns and a line end
  {
    LineWriter w(creature);
    LineWriter::Line l = w.Begin();
    PutCreature(l, t.fixed, 0, cIVs(0u));
    w.End(l);
  }
  size_t slot = 0;
  for (const Piece& s : t.slot) slot = std::max<size_t>(slot, s.size);
  // frame "回目," seed "," creature gender "," slot CR LF (the rare shiny
  // mark left out)
  const uint64_t line =
      digits + t.fixed.frameMark.size + 1 + 10 + 1 + creature.text.size() - 1 + t.fixed.gender6[0].size + 1 + slot + 2;
  const uint64_t header = t.fixed.listHeader.size() + 1;
  return {header + frames * line, {OutputPath(kSweetScentFile)}};
}

namespace {

// The frame's draws and what the encounter routine made of them.
struct FrameDraws {
  bool shown = true;  // false: the slot's box is off, or the PID fails the filter
  uint32_t slot = 0;
  uint32_t pid = 0;
  bool shiny = false;
  uint32_t ivComposite = 0;
};

// The constant part of a list run: the settings turned into what each frame
// needs.
struct ListRun {
  explicit ListRun(const SweetScentSettings& s)
      : settings(s),
        pidFilter(s.pidFilter),
        tid(static_cast<uint32_t>(s.tid)),
        sid(static_cast<uint32_t>(s.sid)),
        slotCount(static_cast<uint32_t>(s.row.slotCount)),
        afterSlot(1u + s.surfing + s.leadExtraDraw),
        skip(s.offset > 0 ? static_cast<uint32_t>(s.offset) : 0u) {
    // The slot depends on the draw only through d/100.
    for (uint32_t p = 0; p < 100; ++p) {
      slotOf[p] = static_cast<uint8_t>(s.surfing ? WaterSlotOf(p * kDiv100) : LandSlotOf(p * kDiv100));
      shown[p] = slotOf[p] < slotCount && s.slotEnabled[slotOf[p]];
    }
  }
  const SweetScentSettings& settings;
  cPIDFilter pidFilter;
  uint32_t tid, sid;
  uint32_t slotCount;
  uint32_t afterSlot;   // the slot draw, and the surfing and lead draws after it
  uint32_t skip;        // draws discarded before the PID of start point 3
  uint8_t slotOf[100];  // by d/100
  bool shown[100];      // the slot's box is on
};

// Skips this far ahead are stepped to directly rather than through the ring.
constexpr uint32_t kFarSkip = 4096;

// The routine for frame draw index p (the ring's index of the frame's first
// draw) under start point `start`: 1 draws the slot first, 2 starts at the
// nature, 3 draws only the PID (after `skip` discarded draws), 4 only the IVs.
// The PID loop redraws pairs until the nature matches; the ring knows each
// pair's nature, so the loop is a search for the first matching pair.
inline FrameDraws Encounter(ListRun& run, DrawRing& ring, uint64_t p, uint32_t frameSeed, StartPoint start) {
  FrameDraws f;
  uint64_t iv = p;  // the first IV draw
  if (start != StartPoint::IVs) {
    uint64_t q = p;
    if (start != StartPoint::Nature && start != StartPoint::PID) {
      const uint32_t percent = ring.At(q) / kDiv100;
      f.slot = run.slotOf[percent];
      f.shown = run.shown[percent];
      q += run.afterSlot;
    }
    if (f.shown) {
      uint64_t pair;
      if (start == StartPoint::PID) {
        if (run.skip >= kFarSkip) {
          cPRNG g(JumpAhead(frameSeed, run.skip));
          const uint32_t low = g.Draw();
          f.pid = (g.Draw() << 16) | low;
          f.shiny = IsShinyPID(f.pid, run.tid, run.sid);
          f.shown = run.pidFilter.Test(f.pid);
          f.ivComposite = g.DrawIVs();
          return f;
        }
        pair = q + run.skip;
      } else {
        const uint16_t code = run.settings.leadNatureCode;
        const uint32_t d = ring.At(q);
        uint32_t nature;
        if (code == 255) {
          nature = d / kDiv25;
          q += 1;
        } else if (d / kDiv2 == 0) {
          nature = code;
          q += 1;
        } else {
          nature = ring.At(q + 1) / kDiv25;
          q += 2;
        }
        pair = ring.FindPair(q, nature);
      }
      f.pid = (ring.At(pair + 1) << 16) | ring.At(pair);
      iv = pair + 2;
      f.shown = run.pidFilter.Test(f.pid);
      f.shiny = IsShinyPID(f.pid, run.tid, run.sid);
    }
  }
  if (f.shown) f.ivComposite = IVCompositeFromDraws(ring.At(iv), ring.At(iv + 1));
  return f;
}

}  // namespace

RunResult WriteSweetScentList(const SweetScentSettings& settings, const LiveChoices& live, RunProgress& progress,
                              TextSink& out) {
  const LineTexts t(settings.row);
  const FixedTexts& ft = t.fixed;
  ListRun run(settings);
  cIVsFilter ivFilter = settings.ivFilter;
  LineWriter w(out, kHandOverBytes);
  DecimalCounter frameNumber(6);
  RunResult r;
  progress.total = static_cast<uint64_t>(std::max(settings.frameCount, 0));
  w.Put(ft.listHeader);
  // Frame i's routine starts from seed Advance(baseSeed, i + 1), so its first
  // draw is the ring's draw i + 1.
  const auto ring = std::make_unique<DrawRing>(settings.baseSeed);
  uint32_t base = settings.baseSeed;
  for (int32_t i = 0; i < settings.frameCount; ++i) {
    base = NextSeed(base);
    const uint64_t p = static_cast<uint64_t>(i) + 1;
    ring->Release(p);
    const FrameDraws f = Encounter(run, *ring, p, base, live.startPoint.load(std::memory_order_relaxed));
    if (f.shown) {
      const cIVs ivs(f.ivComposite);
      if (ivFilter.Test(ivs)) {
        LineWriter::Line l = w.Begin();
        frameNumber.Put(l, static_cast<uint64_t>(i));
        l.Put(ft.frameMark);
        l.Put(',');
        l.Hex8Prefixed(base);
        l.Put(',');
        PutCreature(l, ft, f.pid, ivs);
        l.Put(ft.gender6[f.pid & 0xFF]);
        l.Put(',');
        l.Put(t.slot[f.slot]);
        if (f.shiny) l.Put(ft.shinyMark);
        w.End(l);
        ++r.lines;
      }
    }
    r.frames = static_cast<int64_t>(i) + 1;
    if ((r.frames & 0x3FF) == 0) progress.done.store(static_cast<uint64_t>(r.frames), std::memory_order_relaxed);
    if (HaltHere(&progress) || !w.Ok()) {
      r.stopped = true;
      break;
    }
  }
  if (!w.Flush()) r.stopped = true;
  progress.done = static_cast<uint64_t>(r.frames);
  return r;
}

namespace {

constexpr int kWord1TableMinCombinations = 2048;

// Every seed whose next two draws carry a given pair of IV words, for many
// second words under one first word: the 2 × 65,536 seeds of the first IV draw
// bucketed by the IV word of the draw after. Gives the seeds in the order of
// SeedsFromIVs.
class Word1Table {
 public:
  int Seeds(uint32_t composite, uint32_t* out) {
    const uint32_t word1 = composite & 0x7FFF;
    if (word1 != word1_) Build(word1);
    const uint32_t word2 = (composite >> 15) & 0x7FFF;
    int n = 0;
    uint32_t keys[100];
    for (uint32_t i = start_[word2]; i < start_[word2 + 1] && n < 100; ++i) {
      const uint32_t first = firsts_[i];
      const uint32_t second = NextSeed(first);
      // Scan order: low 16 bits of the second draw's seed, its top bit clear first.
      const uint32_t key = ((second & 0xFFFF) << 1) | (second >> 31);
      int j = n++;
      for (; j > 0 && keys[j - 1] > key; --j) {
        keys[j] = keys[j - 1];
        out[j] = out[j - 1];
      }
      keys[j] = key;
      out[j] = PrevSeed(first);
    }
    return n;
  }

 private:
  void Build(uint32_t word1) {
    word1_ = word1;
    std::fill(std::begin(start_), std::end(start_), 0u);
    for (uint32_t i = 0; i < kSeeds; ++i) {
      const uint32_t first = ((i >> 16) << 31) | (word1 << 16) | (i & 0xFFFF);
      word2_[i] = static_cast<uint16_t>((NextSeed(first) >> 16) & 0x7FFF);
      ++start_[word2_[i] + 1];
    }
    for (uint32_t w = 0; w < 0x8000; ++w) start_[w + 1] += start_[w];
    uint32_t fill[0x8000];
    std::copy(start_, start_ + 0x8000, fill);
    for (uint32_t i = 0; i < kSeeds; ++i) firsts_[fill[word2_[i]]++] = ((i >> 16) << 31) | (word1 << 16) | (i & 0xFFFF);
  }

  static constexpr uint32_t kSeeds = 2 * 65536;
  uint32_t word1_ = 0xFFFFFFFF;
  uint32_t start_[0x8001];
  uint16_t word2_[kSeeds];
  uint32_t firsts_[kSeeds];
};

// One run of the time-adjustment search: writes the lines of a candidate seed.
class TimeSeedSearch {
 public:
  TimeSeedSearch(const SweetScentSettings& s, const TimeSeedSettings& t, const LiveChoices& live, RunProgress& p,
                 TextSink& out)
      : s_(s), ts_(t), live_(live), progress_(p), texts_(s.row), w_(out, kHandOverBytes) {}

  RunResult Run() {
    w_.Put(texts_.fixed.searchHeader);
    Search();
    if (!w_.Flush()) result_.stopped = true;
    return result_;
  }

 private:
  void Search() {
    // Each IV runs over the values 0-31 its filter accepts, upwards or (when
    // its box is checked) downwards; HP outermost, Sp. Defense innermost.
    int first[6], last[6], step[6], v[6];
    for (int k = 0; k < 6; ++k) {
      const int lo = s_.ivMin[k];
      const int hi = std::min<int>(s_.ivMax[k], 31);
      if (lo > hi) return;
      first[k] = ts_.descending[k] ? hi : lo;
      last[k] = ts_.descending[k] ? lo : hi;
      step[k] = ts_.descending[k] ? -1 : 1;
      v[k] = first[k];
    }
    uint64_t combinations = 1;
    for (int k = 0; k < 6; ++k) combinations *= static_cast<uint64_t>(std::abs(last[k] - first[k]) + 1);
    progress_.total = combinations;
    // Wide Speed/Sp. Attack/Sp. Defense ranges share one first IV word over
    // many combinations: one pass over its 131,072 seeds then answers each.
    int inner = 1;
    for (int k = 3; k < 6; ++k) inner *= std::abs(last[k] - first[k]) + 1;
    if (inner >= kWord1TableMinCombinations) table_ = std::make_unique<Word1Table>();
    uint32_t seeds[100];
    for (;;) {
      uint32_t composite = 0;
      for (int k = 0; k < 6; ++k) composite |= static_cast<uint32_t>(v[k]) << (5 * k);
      const cIVs ivs(composite);
      const int n = table_ ? table_->Seeds(composite, seeds) : SeedsFromIVs(composite, seeds);
      ++result_.frames;
      progress_.done.store(static_cast<uint64_t>(result_.frames), std::memory_order_relaxed);
      if (HaltHere(&progress_) || !w_.Ok()) {
        result_.stopped = true;
        return;
      }
      if ((s_.hpType == 255 || ivs.HiddenPowerType() == s_.hpType) && ivs.HiddenPowerPower() >= s_.hpMinPower) {
        for (int i = 0; i < n; ++i) {
          if (Candidate(seeds[i], ivs) && result_.lines >= ts_.countLimit) return;
        }
      }
      int k = 5;
      while (k >= 0 && v[k] == last[k]) {
        v[k] = first[k];
        --k;
      }
      if (k < 0) return;
      v[k] += step[k];
    }
  }

  // The lines of candidate x (the seed before the two IV draws); true when
  // every variant it was tried for got its line.
  bool Candidate(uint32_t x, const cIVs& ivs) {
    const StartPoint start = live_.startPoint.load(std::memory_order_relaxed);
    if (start == StartPoint::IVs) {
      Write(x, 0, ivs, 0, texts_.fixed.noLead, false);
      return true;
    }
    // The PID drawn low half first into PrevSeed(x), high half into x.
    const uint32_t pid = PIDFromSeeds(PrevSeed(x), x);
    const bool shiny = IsShinyPID(pid, static_cast<uint32_t>(s_.tid), static_cast<uint32_t>(s_.sid));
    if (s_.shinyOnly && !shiny) return false;
    const uint32_t nature = pid % 25;
    if (s_.nature != 255 && nature != s_.nature) return false;
    if (s_.ability != 255 && (pid & 1) != s_.ability) return false;
    uint32_t t = PrevSeed(PrevSeed(x));  // the seed before the PID draws
    if (start == StartPoint::PID) {
      if (s_.offset > 0) t = JumpAhead(t, 0u - static_cast<uint32_t>(s_.offset));  // offset steps back
      Write(t, pid, ivs, 0, texts_.fixed.noLead, shiny);
      return true;
    }
    // The nature draw: the nearest earlier draw, an even number of draws
    // before the PID, whose nature is the PID's and after which no earlier
    // PID pair already had that nature.
    const uint32_t syncBase = t;
    for (;;) {
      if ((t >> 16) / kDiv25 == nature) {
        cPRNG g(t);
        if (g.DrawPID(static_cast<uint16_t>(nature), 0) != pid) return false;
        break;
      }
      t = PrevSeed(PrevSeed(t));
    }
    const uint32_t natureSeed = t;
    const int variants = start == StartPoint::Nature ? 2 : 3;
    for (int variant = 0; variant < variants; ++variant) {
      uint32_t e;
      if (variant == 1) {
        e = syncBase;
        if (e & 0x80000000u) return false;  // the synchronize check would have failed
      } else {
        e = natureSeed;
      }
      e = PrevSeed(e);
      if (variant == 2) e = PrevSeed(e);
      uint32_t slot = 0;
      if (start == StartPoint::Slot) {
        if (s_.surfing) e = PrevSeed(e);
        e = PrevSeed(e);
        slot = s_.surfing ? WaterSlotOf(DrawOf(NextSeed(e))) : LandSlotOf(DrawOf(NextSeed(e)));
        if (!s_.slotEnabled[slot]) return false;
      }
      const Piece& label = variant == 0   ? texts_.fixed.noLead
                           : variant == 1 ? texts_.fixed.syncLabel[nature]
                                          : texts_.fixed.extraDrawLead;
      Write(e, pid, ivs, slot, label, shiny);
    }
    return true;
  }

  void Write(uint32_t e, uint32_t pid, const cIVs& ivs, uint32_t slot, const Piece& label, bool shiny) {
    ++result_.lines;
    progress_.lines.store(static_cast<uint64_t>(result_.lines) + 1, std::memory_order_relaxed);
    const std::string before =
        FindTimeSeedBefore(e, ts_.dateMin, ts_.dateMax, kTimeSeedWalkLimit, live_.evenOnly.load());
    LineWriter::Line l = w_.Begin();
    l.Put(texts_.fixed.candidate);
    l.Dec(static_cast<uint32_t>(result_.lines), 4, '0');
    l.Put(" ,");
    l.Hex8Prefixed(e);
    l.Put(',');
    l.Put(Enc(cp932::PadRight(before, 10)));
    l.Put(',');
    PutCreature(l, texts_.fixed, pid, ivs);
    l.Put(texts_.fixed.gender4[pid & 0xFF]);
    l.Put(',');
    l.Put(texts_.slot[slot]);
    l.Put(',');
    l.Put(label);
    if (shiny) l.Put(texts_.fixed.shinyMark);
    w_.End(l);
  }

  const SweetScentSettings& s_;
  const TimeSeedSettings& ts_;
  const LiveChoices& live_;
  RunProgress& progress_;
  const LineTexts texts_;
  LineWriter w_;
  RunResult result_;
  std::unique_ptr<Word1Table> table_;
};

}  // namespace

void WriteTimeSeedHeader(TextSink& out) { out.Write(Fixed().searchHeader); }

RunResult FindTimeAdjustSeeds(const SweetScentSettings& s, const TimeSeedSettings& t, const LiveChoices& live,
                              RunProgress& progress, TextSink& out) {
  TimeSeedSearch search(s, t, live, progress, out);
  return search.Run();
}
