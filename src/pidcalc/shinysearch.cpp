// The shiny PID search and the Restricted search: every shiny PID of a
// trainer (or every event PID from the origins 0 to 0xEFFF) with the IVs each
// pattern makes after it, as rows of a CSV file.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/filters.h"
#include "core/methods.h"
#include "core/prng.h"
#include "core/values.h"
#include "pidcalc/pidcalc.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/linewriter.h"
#include "platform/outfile.h"

const char* const kShinyCsvHeader =
    "性格値,性格,性別値,特性,HP,こうげき,ぼうぎょ,とくこう,とくぼう,すばやさ,めざぱタイプ,めざぱ威力,パターン,etc";
const char* const kShinyDoneLine = "色違い性格値個体値計算処理終了。結果はout.csvに出力されました。";
const char* const kRestrictedDoneLine = "Restricted検索処理終了。結果はRestricted.csvに出力されました。";

void FillShinySearchFilter(strShinyFilterRecord& f, const ShinySearchSettings& s, bool restricted) {
  f.natureText = s.natureText;
  f.abilityText = s.abilityText;
  f.genderMin = static_cast<uint8_t>(StrToIntDef(s.genderText, 0) & 0xFF);
  for (int i = 0; i < 6; ++i) f.ivMin[i] = static_cast<uint8_t>(StrToIntDef(s.ivMinText[i], 16) & 0xFF);
  f.hpTypeText = s.hpTypeText;
  f.hpMinPower = StrToIntDef(s.hpPowerText, 0);
  f.methodEnabled = s.methodEnabled;
  if (restricted) {
    for (int m = 0; m < kGenMethodCount; ++m) {
      if (!MethodInfo(m).reversed) f.methodEnabled[m] = false;
    }
  }
}

namespace {

// The five IV-word layouts after draw 2, as (position of IV1, position of IV2).
constexpr int kPos[5][2] = {{3, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 6}};
constexpr GenMethod kNormalMembers[5] = {GenMethod::NormalDPorGBA, GenMethod::NormalGBA, GenMethod::NonEventDPorGBA,
                                         GenMethod::RareGBA, GenMethod::UltraRareGBA};
constexpr GenMethod kReversedMembers[5] = {GenMethod::UncommonGBAEvent, GenMethod::RareGBAEvent,
                                           GenMethod::RareGBAEvent, GenMethod::RareGBAEvent,
                                           GenMethod::UltraRareGBAEvent};
constexpr const char* kNormalPatterns[5] = {" Normal GBA/DP", " Normal GBA", " Non-Event D/P or GBA", " Rare GBA",
                                            " Ultra Rare GBA"};
constexpr const char* kReversedPatterns[5] = {" Uncommon GBA Event", " Rare GBA Event", " Rare GBA Event",
                                              " Rare GBA Event", " Ultra Rare GBA Event"};

// Every text of a row, in cp932, encoded once.
struct RowTexts {
  std::string natures[25];
  std::string abilities[2];
  std::string hpTypes[16];
  std::string normal[5];
  std::string reversed[5];
  RowTexts() {
    for (uint32_t n = 0; n < 25; ++n) natures[n] = cp932::FromUtf8(NatureText(n, 0));
    abilities[0] = cp932::FromUtf8(kAbility1);
    abilities[1] = cp932::FromUtf8(kAbility2);
    for (int t = 0; t < 16; ++t) hpTypes[t] = cp932::FromUtf8(kHiddenPowerTypeNames[t]);
    for (int i = 0; i < 5; ++i) {
      normal[i] = kNormalPatterns[i];
      reversed[i] = kReversedPatterns[i];
    }
  }
};
const RowTexts& Texts() {
  static const RowTexts t;
  return t;
}

// One row from the PID, the IVs and Hidden Power of the candidate, the pattern
// and its tail.
void WriteRow(TextSink& out, const CurrentIVsRecord& cur, uint32_t pid, const std::string& pattern, GenMethod m,
              bool reversed, uint32_t origin) {
  const RowTexts& t = Texts();
  char block[256];
  LineWriter w(out, block, sizeof block, 0);
  LineWriter::Line l = w.Begin();
  l.Dec(pid, 10, '0');
  l.Put(',');
  l.Put(t.natures[pid % 25]);
  l.Put(',');
  l.Dec(pid & 0xFF, 3, '0');
  l.Put(',');
  l.Put(t.abilities[pid & 1]);
  static constexpr int kDisplay[6] = {0, 1, 2, 4, 5, 3};
  for (int d : kDisplay) {
    l.Put(',');
    l.Dec(static_cast<uint32_t>(cur.ivs[d]) % 1000, 3, '0');
  }
  l.Put(',');
  int type = 0;
  while (type < 15 && cur.hpTypeName != kHiddenPowerTypeNames[type]) ++type;
  l.Put(t.hpTypes[type]);
  l.Put(',');
  l.Signed(cur.hpPower);
  l.Put(',');
  l.Put(pattern);
  if (m == GenMethod::NormalDPorGBA) {
    l.Put(',');
    l.Dec(origin);
  } else if (reversed) {
    l.Put(IsRestrictedOrigin(origin) ? ",Restricted" : ",UnRestricted");
  }
  w.End(l);
}

// Six 5-bit IVs of a composite, one per byte.
inline uint64_t IVLanes(uint32_t composite) {
  const uint64_t c = composite;
  return (c & 0x1F) | ((c & 0x3E0) << 3) | ((c & 0x7C00) << 6) | ((c & 0xF8000) << 9) | ((c & 0x1F00000) << 12) |
         ((c & 0x3E000000) << 15);
}
constexpr uint64_t kLaneTops = 0x0000808080808080ull;

// The IV part of the filter, compiled once per search: the same answers as
// ShinySearchIVTest without its string work and branches for the candidates
// it rejects.
struct IVGate {
  bool none = false;  // a minimum above 31 or a type text that names no type
  int hpType = -1;    // -1: any
  int32_t hpMinPower = 0;
  uint64_t minLanes = 0;
  explicit IVGate(const strShinyFilterRecord& f) {
    if (f.hpTypeText != kAnyChoice) {
      none = true;
      for (int t = 0; t < 16; ++t)
        if (f.hpTypeText == kHiddenPowerTypeNames[t]) hpType = t, none = false;
    }
    hpMinPower = f.hpMinPower;
    for (int i = 0; i < 6; ++i) {
      if (f.ivMin[i] > 31) none = true;
      minLanes |= static_cast<uint64_t>(f.ivMin[i] & 31) << (8 * i);
    }
  }
  // On a pass, current holds the IVs and their Hidden Power, as the filter
  // test leaves them.
  bool Test(uint32_t composite, CurrentIVsRecord& current) const {
    // Every lane's top bit survives the subtraction exactly when its IV is
    // at least its minimum (both at most 31, so no lane borrows).
    if ((((IVLanes(composite) | kLaneTops) - minLanes) & kLaneTops) != kLaneTops || none) return false;
    uint32_t iv[6];
    for (int i = 0; i < 6; ++i) iv[i] = (composite >> (5 * i)) & 31;
    const int type = HiddenPowerTypeOf(iv);
    const int power = HiddenPowerPowerOf(iv);
    if (hpType >= 0 && type != hpType) return false;
    if (power < hpMinPower) return false;
    for (int i = 0; i < 6; ++i) current.ivs[i] = static_cast<int32_t>(iv[i]);
    current.hpTypeName = kHiddenPowerTypeNames[type];
    current.hpPower = power;
    return true;
  }
};

// The PID part of the filter, compiled likewise: the answers of
// ShinySearchPIDTest.
struct PIDGate {
  int nature = -1;   // -1: any; 25: a text that names no nature
  int ability = -1;  // -1: any; 2: a text that names no slot
  uint32_t genderMin = 0;
  explicit PIDGate(const strShinyFilterRecord& f) {
    if (f.natureText != kAnyChoice) {
      nature = 25;
      for (int n = 0; n < 25; ++n)
        if (f.natureText == kNatureNames[n]) nature = n;
    }
    if (f.abilityText != kAnyChoice) ability = f.abilityText == kAbility1 ? 0 : f.abilityText == kAbility2 ? 1 : 2;
    genderMin = f.genderMin;
  }
  bool Test(uint32_t pid) const {
    return (nature < 0 || pid % 25 == static_cast<uint32_t>(nature)) && (pid & 0xFF) >= genderMin &&
           (ability < 0 || (pid & 1) == static_cast<uint32_t>(ability));
  }
};

// The filter test as written, for the reference path.
struct PlainIVTest {
  static constexpr bool kSwitchFirst = false;
  const strShinyFilterRecord& filter;
  bool operator()(uint32_t c, CurrentIVsRecord& current) const { return ShinySearchIVTest(filter, current, c); }
};
struct FastIVTest {
  static constexpr bool kSwitchFirst = true;
  const IVGate& gate;
  bool operator()(uint32_t c, CurrentIVsRecord& current) const { return gate.Test(c, current); }
};

// What the rows of one search are made from: its filter, the candidate's IVs
// as the last IV test left them, and the file.
struct SearchRun {
  const strShinyFilterRecord& filter;
  CurrentIVsRecord current;
  TextSink& out;
};

// The rows of the seed s2 of draw 2 for the five layouts of one PID order.
template <class IVTest>
void LayoutRows(uint32_t pid, uint32_t s2, bool reversed, uint32_t origin, const IVTest& ivTest, SearchRun& run) {
  uint32_t d[7];
  uint32_t s = s2;
  for (int p = 3; p <= 6; ++p) {
    s = NextSeed(s);
    d[p] = (s >> 16) & 0x7FFF;
  }
  const RowTexts& t = Texts();
  for (int i = 0; i < 5; ++i) {
    const uint32_t c = d[kPos[i][0]] | (d[kPos[i][1]] << 15);
    const GenMethod m = reversed ? kReversedMembers[i] : kNormalMembers[i];
    // The fast test leaves the candidate's IVs alone when it fails, so the
    // switch may come first; the plain test keeps the written order.
    const bool on = run.filter.methodEnabled[static_cast<int>(m)];
    if (IVTest::kSwitchFirst ? on && ivTest(c, run.current) : ivTest(c, run.current) && on) {
      WriteRow(run.out, run.current, pid, reversed ? t.reversed[i] : t.normal[i], m, reversed, origin);
    }
  }
}

// Whether any member of one PID order may write a row.
bool AnyEnabled(const strShinyFilterRecord& filter, bool reversed) {
  for (int m = 0; m < kGenMethodCount; ++m)
    if (MethodInfo(m).reversed == reversed && filter.methodEnabled[m]) return true;
  return false;
}

// The plain scan: every seed s2 of draw 2 (draw `second`) whose draw 1 is
// `first`, in ascending order of its low half; returns the count. Kept apart
// from the rows it feeds so that its loop keeps everything in registers.
__attribute__((noinline)) int ScanSecondSeeds(uint32_t first, uint32_t second, uint32_t* out) {
  int n = 0;
  for (uint32_t k = 0; k <= 0xFFFF; ++k) {
    const uint32_t s2 = (second << 16) + k;
    if ((PrevSeed(s2) >> 16) == first && n < kMaxDrawPairSeeds) out[n++] = s2;
  }
  return n;
}

template <class IVTest>
void PatternSearch(uint32_t h, uint32_t l, const IVTest& ivTest, SearchRun& out, SeedScan scan, bool enabledNormal,
                   bool enabledReversed) {
  const uint32_t pid = (h << 16) | l;
  for (int reversed = 0; reversed < 2; ++reversed) {
    const uint32_t first = reversed ? h : l;   // draw 1
    const uint32_t second = reversed ? l : h;  // draw 2
    if (scan == SeedScan::Literal) {
      uint32_t seeds[kMaxDrawPairSeeds];
      const int n = ScanSecondSeeds(first, second, seeds);
      for (int i = 0; i < n; ++i) LayoutRows(pid, seeds[i], reversed, PrevSeed(PrevSeed(seeds[i])), ivTest, out);
      continue;
    }
    // A PID order none of whose members is switched on writes nothing.
    if (!(reversed ? enabledReversed : enabledNormal)) continue;
    uint32_t seeds[kMaxDrawPairSeeds];
    const int n = SeedsFromDraws(first, 0xFFFF, second, 0xFFFF, 1, ScanOrder::Second, seeds);
    for (int i = 0; i < n; ++i) LayoutRows(pid, NextSeed(seeds[i]), reversed, PrevSeed(seeds[i]), ivTest, out);
  }
}

void RestrictedRows(SearchRun& run, uint32_t origin) {
  const uint32_t s1 = NextSeed(origin);
  const uint32_t s2 = NextSeed(s1);
  const uint32_t pid = ((s1 >> 16) << 16) | (s2 >> 16);
  if (!ShinySearchPIDTest(run.filter, pid)) return;
  LayoutRows(pid, s2, true, origin, PlainIVTest{run.filter}, run);
}

}  // namespace

void ShinyCandidateRows(const strShinyFilterRecord& filter, uint32_t h, uint32_t l, TextSink& out, SeedScan scan) {
  const uint32_t pid = (h << 16) | l;
  SearchRun run{filter, {}, out};
  if (scan == SeedScan::Literal) {
    if (ShinySearchPIDTest(filter, pid)) PatternSearch(h, l, PlainIVTest{filter}, run, scan, true, true);
  } else if (PIDGate(filter).Test(pid)) {
    const IVGate gate(filter);
    PatternSearch(h, l, FastIVTest{gate}, run, scan, AnyEnabled(filter, false), AnyEnabled(filter, true));
  }
}

void RestrictedCandidateRows(const strShinyFilterRecord& filter, uint32_t origin, TextSink& out) {
  SearchRun run{filter, {}, out};
  RestrictedRows(run, origin);
}

void ShinySearchLoop(const strShinyFilterRecord& filter, uint32_t tsv, TextSink& out, const ProgressStep& step,
                     uint32_t first, uint32_t last, SeedScan scan, RunProgress* runProgress) {
  // The halves are 16-bit: an ID typed beyond 16 bits counts with its low 16.
  tsv &= 0xFFFF;
  const IVGate gate(filter);
  const PIDGate pidGate(filter);
  const FastIVTest fastTest{gate};
  const PlainIVTest plainTest{filter};
  SearchRun run{filter, {}, out};
  const bool normalOn = AnyEnabled(filter, false), reversedOn = AnyEnabled(filter, true);
  int progress = 0;
  for (uint32_t h = first; h <= last; ++h) {
    if (ReachedCheckpoint(runProgress, h - first)) return;
    if (h % 1311 == 0) {
      progress += 2;
      if (step && !step(progress)) return;
    }
    for (uint32_t j = 0; j < 8; ++j) {
      const uint32_t l = h ^ tsv ^ j;
      if (scan == SeedScan::Literal) {
        if (ShinySearchPIDTest(filter, (h << 16) | l)) PatternSearch(h, l, plainTest, run, scan, true, true);
      } else if (pidGate.Test((h << 16) | l)) {
        PatternSearch(h, l, fastTest, run, scan, normalOn, reversedOn);
      }
    }
  }
}

void RestrictedSearchLoop(const strShinyFilterRecord& filter, TextSink& out, const ProgressStep& step,
                          RunProgress* runProgress) {
  SearchRun run{filter, {}, out};
  int progress = 0;
  for (uint32_t o = 0; o <= 0xEFFF; ++o) {
    if ((o & 0xFF) == 0 && ReachedCheckpoint(runProgress, o)) return;
    if (o % 1311 == 0) {
      progress += 2;
      if (step && !step(progress)) return;
    }
    RestrictedRows(run, o);
  }
}

SearchOutcome BeginShinySearch(int32_t tid, int32_t sid, OutputFile& f,
                               const std::function<bool(const std::string&)>& confirm) {
  if (!f.Open(OutputPath("out.csv"), OutputFile::Writing::InPlace)) return SearchOutcome::CannotCreate;
  f.Write(cp932::FromUtf8(kShinyCsvHeader) + "\n");
  f.Flush();
  char q[256];
  std::snprintf(q, sizeof q, "ID:%05d 裏ID:%05dで処理を開始します。\nかなりの時間がかかりますが処理を開始しますか？",
                tid, sid);
  if (!confirm(q)) {
    f.Close();
    return SearchOutcome::Cancelled;
  }
  return SearchOutcome::Done;
}

SearchOutcome ContinueShinySearch(const strShinyFilterRecord& filter, int32_t tid, int32_t sid, OutputFile& f,
                                  const std::function<void(const std::string&)>& memo, RunProgress* progress) {
  memo("処理結果はout.csvに出力されます。エクセルなどに読み込ませてフィルタをかけたり並べ替えたりしてみてください");
  memo("処理中・・・終わるときは強制終了してください。");
  memo("約0%完了");
  ShinySearchLoop(
      filter, static_cast<uint32_t>(tid ^ sid), f,
      [&](int step) {
        memo("約" + std::to_string(step) + "%完了");
        return f.Flush();
      },
      1, 65535, SeedScan::Fast, progress);
  const bool stopped = progress && progress->Halted();
  if (progress) progress->lines.store(f.Lines(), std::memory_order_relaxed);
  if (!f.Close()) return SearchOutcome::WriteFailed;
  return stopped ? SearchOutcome::Stopped : SearchOutcome::Done;
}

SearchOutcome RunShinySearch(const strShinyFilterRecord& filter, int32_t tid, int32_t sid,
                             const std::function<bool(const std::string&)>& confirm,
                             const std::function<void(const std::string&)>& memo) {
  OutputFile f;
  const SearchOutcome begun = BeginShinySearch(tid, sid, f, confirm);
  if (begun != SearchOutcome::Done) return begun;
  return ContinueShinySearch(filter, tid, sid, f, memo, nullptr);
}

SearchOutcome BeginRestrictedSearch(OutputFile& f, const std::function<bool(const std::string&)>& confirm) {
  if (!f.Open(OutputPath("Restricted.csv"), OutputFile::Writing::InPlace)) return SearchOutcome::CannotCreate;
  if (!confirm("Restricted個体値検索処理を開始します\n表示設定は上の色違いの物を流用しますが、パターンは○○ GBA "
               "Eventの物しか出てきません（初期状態ではチェックが入ってないのでチェックを入れてください）\n少し時間が"
               "かかりますが処理を開始しますか？")) {
    f.Close();
    return SearchOutcome::Cancelled;
  }
  f.Write(cp932::FromUtf8(kShinyCsvHeader) + "\n");
  f.Flush();
  return SearchOutcome::Done;
}

SearchOutcome ContinueRestrictedSearch(const strShinyFilterRecord& filter, OutputFile& f,
                                       const std::function<void(const std::string&)>& memo, RunProgress* progress) {
  memo(
      "処理結果はRestricted."
      "csvに出力されます。エクセルなどに読み込ませてフィルタをかけたり並べ替えたりしてみてください");
  memo("処理中・・・終わるときは強制終了してください。");
  memo("約0%完了");
  RestrictedSearchLoop(
      filter, f,
      [&](int step) {
        memo("Restrict PID検索中... 約" + std::to_string(step) + "%完了");
        return f.Flush();
      },
      progress);
  const bool stopped = progress && progress->Halted();
  if (progress) progress->lines.store(f.Lines(), std::memory_order_relaxed);
  if (!f.Close()) return SearchOutcome::WriteFailed;
  return stopped ? SearchOutcome::Stopped : SearchOutcome::Done;
}

SearchOutcome RunRestrictedSearch(const strShinyFilterRecord& filter,
                                  const std::function<bool(const std::string&)>& confirm,
                                  const std::function<void(const std::string&)>& memo) {
  OutputFile f;
  const SearchOutcome begun = BeginRestrictedSearch(f, confirm);
  if (begun != SearchOutcome::Done) return begun;
  return ContinueRestrictedSearch(filter, f, memo, nullptr);
}
