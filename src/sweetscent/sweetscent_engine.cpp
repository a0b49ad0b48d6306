#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <cstdio>
#include <cstring>

#include "core/prng.h"
#include "core/values.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/outfile.h"
#include "sweetscent/sweetscent.h"

namespace {

constexpr int32_t kMaxFrames = 200000000;
constexpr int32_t kMaxHiddenPower = 70;
constexpr int32_t kTimeSeedWalkLimit = 999999;

constexpr const char* kListHeader =
    "   回数   ,  シード  ,  性格値  , H, A, B, C, D, S,タイプ  ,威力,   性格   , 特性 ,性別値,   エンカウント   ,"
    "その他\n";
constexpr const char* kSearchHeader =
    "候補     ,  シード  ,      初期シード候補    ,   性格値 , H, A, B, C, D, S, タイプ ,威力,   性格   ,特性  ,"
    "性別,    エンカウント  ,先頭特性 \n";

// Combo item n of a list headed by "指定無し": 255 for the heading (and for no
// selection), n - 1 otherwise.
uint16_t AnyOrIndex(int item) { return item <= 0 ? 255 : static_cast<uint16_t>(item - 1); }

std::string Printf(const char* format, int value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

std::string Enc(const std::string& utf8) { return cp932::FromUtf8(utf8); }

// The fixed pieces of the output lines, encoded in cp932 once.
struct FixedTexts {
  FixedTexts() {
    for (int n = 0; n < 25; ++n) nature10[n] = Enc(cp932::PadRight(kNatureNames[n], 10));
    for (int t = 0; t < 16; ++t) type8[t] = Enc(cp932::PadRight(kHiddenPowerTypeNames[t], 8));
    for (int v = 0; v <= kMaxHiddenPower; ++v) power4[v] = Printf("% 4d", v);
    for (int g = 0; g < 256; ++g) {
      gender6[g] = Printf("% 6d", g);
      gender4[g] = Printf("% 4d", g);
    }
    for (int a = 0; a < 2; ++a) ability4[a] = Enc(cp932::PadLeft(AbilityText(static_cast<uint32_t>(a)), 4));
    for (int n = 0; n < 25; ++n) syncLabel[n] = Enc(std::string("シンクロ（") + kNatureNames[n] + "）");
  }
  std::string nature10[25];
  std::string type8[16];
  std::string power4[kMaxHiddenPower + 1];
  std::string gender6[256];
  std::string gender4[256];
  std::string ability4[2];
  std::string syncLabel[25];
  const std::string frameMark = Enc("回目");
  const std::string candidate = Enc("候補");
  const std::string shinyMark = Enc(",★");
  const std::string noLead = Enc("特になし");
  const std::string extraDrawLead = Enc("プレッシャー等");
  const std::string listHeader = Enc(kListHeader);
  const std::string searchHeader = Enc(kSearchHeader);
};

const FixedTexts& Fixed() {
  static const FixedTexts texts;
  return texts;
}

// The fixed pieces and the slot column of one run's encounter row.
struct LineTexts : FixedTexts {
  explicit LineTexts(const EncounterRow& row) : FixedTexts(Fixed()) {
    for (int k = 0; k < row.slotCount; ++k)
      slot[k] = Printf("(%02d)", k) + Enc(cp932::PadRight(row.names[k], 14));
  }
  std::string slot[kLandSlots];
};

// One output line built in place: no allocation, no printf.
class LineBuf {
 public:
  void Clear() { n_ = 0; }
  void Put(const std::string& s) { Put(s.data(), s.size()); }
  void Put(const char* p, size_t len) {
    len = std::min(len, sizeof buf_ - n_);
    std::memcpy(buf_ + n_, p, len);
    n_ += len;
  }
  void Put(char c) {
    if (n_ < sizeof buf_) buf_[n_++] = c;
  }
  // Decimal with at least minDigits digits, zero-padded ("%06d" of v >= 0).
  void Dec(uint32_t v, int minDigits) {
    char tmp[10];
    int k = 0;
    do {
      tmp[k++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    for (int i = k; i < minDigits; ++i) Put('0');
    while (k > 0) Put(tmp[--k]);
  }
  // "0x%08X"
  void Hex8(uint32_t v) {
    static const char digits[] = "0123456789ABCDEF";
    Put('0');
    Put('x');
    for (int shift = 28; shift >= 0; shift -= 4) Put(digits[(v >> shift) & 15]);
  }
  // cIVs::Text: two digits each, display order, comma-separated.
  void IVs(const cIVs& ivs) {
    for (int d = 0; d < 6; ++d) {
      if (d) Put(',');
      Dec(ivs.iv[kDisplayToStorage[d]], 2);
    }
  }
  std::string_view View() const { return {buf_, n_}; }

 private:
  char buf_[512];
  size_t n_ = 0;
};

// The IV and PID columns both files share: PID, IVs, type, power, nature,
// ability.
void PutCreature(LineBuf& b, const LineTexts& t, uint32_t pid, const cIVs& ivs) {
  b.Hex8(pid);
  b.Put(',');
  b.IVs(ivs);
  b.Put(',');
  b.Put(t.type8[ivs.HiddenPowerType()]);
  b.Put(',');
  b.Put(t.power4[ivs.HiddenPowerPower()]);
  b.Put(',');
  b.Put(t.nature10[pid % 25]);
  b.Put(',');
  b.Put(t.ability4[pid & 1]);
  b.Put(',');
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
  s.row = SelectedEncounterRow(EncounterKindOfItem(f.encountType), f.landMap, f.waterMap);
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
  LineBuf b;
  PutCreature(b, t, 0, cIVs(0u));
  size_t slot = 0;
  for (const std::string& s : t.slot) slot = std::max(slot, s.size());
  // frame "回目," seed "," creature gender "," slot CR LF (the rare shiny
  // mark left out)
  const uint64_t line = digits + t.frameMark.size() + 1 + 10 + 1 + b.View().size() + t.gender6[0].size() + 1 + slot + 2;
  const uint64_t header = t.listHeader.size() + 1;
  return {header + frames * line, {OutputPath(kSweetScentFile)}};
}

RunResult WriteSweetScentList(const SweetScentSettings& settings, RunControl& control, TextSink& out) {
  const LineTexts t(settings.row);
  cIVsFilter ivFilter = settings.ivFilter;
  cPIDFilter pidFilter = settings.pidFilter;
  const auto tid = static_cast<uint32_t>(settings.tid);
  const auto sid = static_cast<uint32_t>(settings.sid);
  const size_t slotCount = static_cast<size_t>(settings.row.slotCount);
  LineBuf b;
  RunResult r;
  out.Write(t.listHeader);
  uint32_t base = settings.baseSeed;
  for (int32_t i = 0; i < settings.frameCount; ++i) {
    base = NextSeed(base);
    cPRNG g(base);
    const StartPoint start = control.startPoint.load(std::memory_order_relaxed);
    uint32_t pid = 0;
    uint32_t slot = 0;
    bool shiny = false;
    bool written = true;
    if (start != StartPoint::IVs) {
      if (start == StartPoint::Slot) {
        slot = settings.surfing ? g.DrawWaterSlot() : g.DrawLandSlot();
        if (slot >= slotCount || !settings.slotEnabled[slot]) written = false;
        if (settings.surfing) g.Skip();
        if (settings.leadExtraDraw) g.Skip();
      }
      if (written) {
        const uint32_t n = g.DrawNature(start == StartPoint::PID ? 254 : settings.leadNatureCode);
        pid = g.DrawPID(static_cast<uint16_t>(n), settings.offset);
        if (!pidFilter.Test(pid)) written = false;
        shiny = IsShinyPID(pid, tid, sid);
      }
    }
    if (written) {
      const cIVs ivs(g.DrawIVs());
      if (ivFilter.Test(ivs)) {
        b.Clear();
        b.Dec(static_cast<uint32_t>(i), 6);
        b.Put(t.frameMark);
        b.Put(',');
        b.Hex8(base);
        b.Put(',');
        PutCreature(b, t, pid, ivs);
        b.Put(t.gender6[pid & 0xFF]);
        b.Put(',');
        b.Put(t.slot[slot]);
        if (shiny) b.Put(t.shinyMark);
        b.Put('\n');
        out.Write(b.View());
        ++r.lines;
      }
    }
    r.frames = static_cast<int64_t>(i) + 1;
    if (control.stop.load(std::memory_order_relaxed) || !out.Ok()) {
      r.stopped = true;
      break;
    }
  }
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
    for (uint32_t i = 0; i < kSeeds; ++i)
      firsts_[fill[word2_[i]]++] = ((i >> 16) << 31) | (word1 << 16) | (i & 0xFFFF);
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
  TimeSeedSearch(const SweetScentSettings& s, const TimeSeedSettings& t, RunControl& c, TextSink& out)
      : s_(s), ts_(t), control_(c), out_(out), texts_(s.row) {}

  RunResult Run() {
    out_.Write(texts_.searchHeader);
    // Each IV runs over the values 0-31 its filter accepts, upwards or (when
    // its box is checked) downwards; HP outermost, Sp. Defense innermost.
    int first[6], last[6], step[6], v[6];
    for (int k = 0; k < 6; ++k) {
      const int lo = s_.ivMin[k];
      const int hi = std::min<int>(s_.ivMax[k], 31);
      if (lo > hi) return result_;
      first[k] = ts_.descending[k] ? hi : lo;
      last[k] = ts_.descending[k] ? lo : hi;
      step[k] = ts_.descending[k] ? -1 : 1;
      v[k] = first[k];
    }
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
      if (control_.stop.load(std::memory_order_relaxed) || !out_.Ok()) {
        result_.stopped = true;
        return result_;
      }
      if ((s_.hpType == 255 || ivs.HiddenPowerType() == s_.hpType) && ivs.HiddenPowerPower() >= s_.hpMinPower) {
        for (int i = 0; i < n; ++i) {
          if (Candidate(seeds[i], ivs) && result_.lines >= ts_.countLimit) return result_;
        }
      }
      int k = 5;
      while (k >= 0 && v[k] == last[k]) {
        v[k] = first[k];
        --k;
      }
      if (k < 0) return result_;
      v[k] += step[k];
    }
  }

 private:
  // The lines of candidate x (the seed before the two IV draws); true when
  // every variant it was tried for got its line.
  bool Candidate(uint32_t x, const cIVs& ivs) {
    const StartPoint start = control_.startPoint.load(std::memory_order_relaxed);
    if (start == StartPoint::IVs) {
      Write(x, 0, ivs, 0, texts_.noLead, false);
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
      Write(t, pid, ivs, 0, texts_.noLead, shiny);
      return true;
    }
    // The nature draw: the nearest earlier draw, an even number of draws
    // before the PID, whose nature is the PID's and after which no earlier
    // PID pair already had that nature.
    const uint32_t syncBase = t;
    for (;;) {
      if ((t >> 16) / 0x0A3E == nature) {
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
      const std::string& label =
          variant == 0 ? texts_.noLead : variant == 1 ? texts_.syncLabel[nature] : texts_.extraDrawLead;
      Write(e, pid, ivs, slot, label, shiny);
    }
    return true;
  }

  void Write(uint32_t e, uint32_t pid, const cIVs& ivs, uint32_t slot, const std::string& label, bool shiny) {
    ++result_.lines;
    if (control_.onLine) control_.onLine(result_.lines);
    const std::string before =
        FindTimeSeedBefore(e, ts_.dateMin, ts_.dateMax, kTimeSeedWalkLimit, control_.evenOnly.load());
    b_.Clear();
    b_.Put(texts_.candidate);
    b_.Dec(static_cast<uint32_t>(result_.lines), 4);
    b_.Put(" ,", 2);
    b_.Hex8(e);
    b_.Put(',');
    b_.Put(Enc(cp932::PadRight(before, 10)));
    b_.Put(',');
    PutCreature(b_, texts_, pid, ivs);
    b_.Put(texts_.gender4[pid & 0xFF]);
    b_.Put(',');
    b_.Put(texts_.slot[slot]);
    b_.Put(',');
    b_.Put(label);
    if (shiny) b_.Put(texts_.shinyMark);
    b_.Put('\n');
    out_.Write(b_.View());
  }

  const SweetScentSettings& s_;
  const TimeSeedSettings& ts_;
  RunControl& control_;
  TextSink& out_;
  const LineTexts texts_;
  LineBuf b_;
  RunResult result_;
  std::unique_ptr<Word1Table> table_;
};

}  // namespace

void WriteTimeSeedHeader(TextSink& out) { out.Write(Fixed().searchHeader); }

RunResult FindTimeAdjustSeeds(const SweetScentSettings& s, const TimeSeedSettings& t, RunControl& control,
                              TextSink& out) {
  TimeSeedSearch search(s, t, control, out);
  return search.Run();
}
