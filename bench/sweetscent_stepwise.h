#pragma once
// The Sweet Scent list as it was first written, kept for the benchmark and the
// tests to measure and check the engine against: every frame builds its own
// generator and redraws its PID pairs from scratch, and each line goes to the
// sink by itself.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/prng.h"
#include "core/values.h"
#include "platform/cp932.h"
#include "sweetscent/sweetscent.h"

namespace stepwise {

constexpr int32_t kMaxHiddenPower = 70;

constexpr const char* kListHeader =
    "   回数   ,  シード  ,  性格値  , H, A, B, C, D, S,タイプ  ,威力,   性格   , 特性 ,性別値,   エンカウント   ,"
    "その他\n";
inline std::string Printf(const char* format, int value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

inline std::string Enc(const std::string& utf8) { return cp932::FromUtf8(utf8); }

// The fixed pieces of the output lines, encoded in cp932 once.
struct FixedTexts {
  FixedTexts() {
    for (int n = 0; n < 25; ++n) nature10[n] = Enc(cp932::PadRight(kNatureNames[n], 10));
    for (int t = 0; t < 16; ++t) type8[t] = Enc(cp932::PadRight(kHiddenPowerTypeNames[t], 8));
    for (int v = 0; v <= kMaxHiddenPower; ++v) power4[v] = Printf("% 4d", v);
    for (int g = 0; g < 256; ++g) gender6[g] = Printf("% 6d", g);
    for (int a = 0; a < 2; ++a) ability4[a] = Enc(cp932::PadLeft(AbilityText(static_cast<uint32_t>(a)), 4));
  }
  std::string nature10[25];
  std::string type8[16];
  std::string power4[kMaxHiddenPower + 1];
  std::string gender6[256];
  std::string ability4[2];
  const std::string frameMark = Enc("回目");
  const std::string shinyMark = Enc(",★");
  const std::string listHeader = Enc(kListHeader);
};

inline const FixedTexts& Fixed() {
  static const FixedTexts texts;
  return texts;
}

// The fixed pieces and the slot column of one run's encounter row.
struct LineTexts : FixedTexts {
  explicit LineTexts(const EncounterRow& row) : FixedTexts(Fixed()) {
    for (int k = 0; k < row.slotCount; ++k) slot[k] = Printf("(%02d)", k) + Enc(cp932::PadRight(row.names[k], 14));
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
inline void PutCreature(LineBuf& b, const LineTexts& t, uint32_t pid, const cIVs& ivs) {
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

inline RunResult WriteSweetScentList(const SweetScentSettings& settings, const LiveChoices& live, RunProgress& progress,
                                     TextSink& out) {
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
    const StartPoint start = live.startPoint.load(std::memory_order_relaxed);
    uint32_t pid = 0;
    uint32_t slot = 0;
    bool shiny = false;
    bool written = true;
    if (start != StartPoint::IVs) {
      if (start != StartPoint::Nature && start != StartPoint::PID) {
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
    if (progress.stop.load(std::memory_order_relaxed) || !out.Ok()) {
      r.stopped = true;
      break;
    }
  }
  return r;
}

}  // namespace stepwise
