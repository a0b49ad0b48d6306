// PIDs from IVs, IVs from a PID, the IV code and the radar-chain shiny PIDs.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/filters.h"
#include "core/methods.h"
#include "core/prng.h"
#include "core/values.h"
#include "pidcalc/pidcalc.h"
#include "platform/convert.h"
#include "platform/cp932.h"

namespace {

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

const char* Label(GenMethod m) { return MethodInfo(m).listLabel; }

// ---- IVs to PIDs ----

struct GapPair {
  int gap2;
  GenMethod normal;
  GenMethod reversed;
  bool suffix;  // the reversed lines carry the Restricted suffix
};
// Pass g (gap 1 = g) and its gap-2 layouts, in the order they are tried.
struct Pass {
  int count;
  GapPair pairs[2];
};
const Pass kPasses[3] = {
    {2,
     {{0, GenMethod::NormalDPorGBA, GenMethod::UncommonGBAEvent, true},
      {1, GenMethod::NormalGBA, GenMethod::RareGBAEvent, true}}},
    {2,
     {{0, GenMethod::NonEventDPorGBA, GenMethod::RareGBAEvent, false},
      {1, GenMethod::RareGBA, GenMethod::RareGBAEvent, true}}},
    {1, {{0, GenMethod::UltraRareGBA, GenMethod::UltraRareGBAEvent, true}}},
};

// The listing's lines and the filter they pass.
struct ListingOut {
  const strFilterRecord& filter;
  Lines& lines;
};

void EmitListingLine(uint32_t pid, const std::string& label, ListingOut& out) {
  std::string line = Format("性格値:%010u , 性格:%s , %s , 性別値:%03d , %s", pid, NatureText(pid, 0).c_str(),
                            AbilityText(pid).c_str(), static_cast<int>(pid & 0xFF), label.c_str());
  if (ListingLineFilter(out.filter, line, pid)) out.lines.push_back(std::move(line));
}

// The four lines of one matching layout; s is the seed of the first IV draw.
void EmitLayout(uint32_t s, int g, const GapPair& p, ListingOut& out) {
  const uint32_t P2 = Retreat(s, g + 1);
  const uint32_t P1 = PrevSeed(P2);
  const uint32_t O = PrevSeed(P1);
  const uint32_t N = PIDFromSeeds(P1, P2);
  const uint32_t R = PIDFromSeeds(P2, P1);
  if (p.normal == GenMethod::NormalDPorGBA) {
    EmitListingLine(N, Format("%s - シード %u ", Label(p.normal), O), out);
    EmitListingLine(N ^ 0x80008000u, Format("%s - シード %u ", Label(p.normal), O ^ 0x80000000u), out);
  } else {
    EmitListingLine(N, Label(p.normal), out);
    EmitListingLine(N ^ 0x80008000u, Label(p.normal), out);
  }
  const std::string rev = Label(p.reversed);
  EmitListingLine(R, p.suffix ? rev + RestrictedSuffix(O) : rev, out);
  EmitListingLine(R ^ 0x80008000u, p.suffix ? rev + RestrictedSuffix(O ^ 0x80000000u) : rev, out);
}

}  // namespace

void ReadIVTexts(const std::array<std::string, 6>& storageTexts, int32_t ivs[6]) {
  for (int i = 0; i < 6; ++i) ivs[i] = StrToInt(storageTexts[i]);
}

TrainerIds ReadTrainerIds(std::string_view tid, std::string_view sid) {
  return {StrToIntDef(tid, 1), StrToIntDef(sid, 1)};
}

void FillListingFilter(strFilterRecord& filter, const std::string& natureText, const std::string& abilityText,
                       std::string_view genderText, const std::array<bool, 8>& methodEnabled) {
  filter.natureText = natureText;
  filter.abilityText = abilityText;
  filter.genderMin = static_cast<uint8_t>(StrToIntDef(genderText, 0) & 0xFF);
  filter.methodEnabled = methodEnabled;
}

std::string ListingHeaderLine(const int32_t ivs[6]) {
  return Format("個体値 = %08X, HP %d, 攻撃 %d, 防御 %d, 特攻 %d, 特防 %d, 素早さ %d ", cIVs::Pack(ivs), ivs[0], ivs[1],
                ivs[2], ivs[4], ivs[5], ivs[3]);
}

Lines ListPIDsFromIVs(const strFilterRecord& filter, uint32_t composite, SeedScan scan) {
  Lines lines;
  ListingOut out{filter, lines};
  const uint32_t L = composite & 0x7FFF;
  const uint32_t H = composite >> 15;
  for (int g = 0; g < 3; ++g) {
    const Pass& pass = kPasses[g];
    if (scan == SeedScan::Literal) {
      for (uint32_t k = 0; k <= 0xFFFF; ++k) {
        const uint32_t s = (L << 16) + k;
        for (int i = 0; i < pass.count; ++i) {
          if (((Advance(s, pass.pairs[i].gap2 + 1) >> 16) & 0x7FFF) == H) EmitLayout(s, g, pass.pairs[i], out);
        }
      }
      continue;
    }
    if (H > 0x7FFF) continue;  // no 15-bit draw can carry it
    // The seeds of the first IV draw for each gap-2 layout, each list in
    // ascending k; merged so that equal k keeps the layout order.
    struct Hit {
      uint32_t s;
      int layout;
    };
    Hit hits[2 * kMaxDrawPairSeeds];
    int n = 0;
    for (int i = 0; i < pass.count; ++i) {
      uint32_t seeds[kMaxDrawPairSeeds];
      const int m = SeedsFromDraws(L, 0xFFFF, H, 0x7FFF, pass.pairs[i].gap2 + 1, ScanOrder::First, seeds);
      for (int j = 0; j < m; ++j) hits[n++] = {seeds[j], i};
    }
    std::stable_sort(hits, hits + n, [](const Hit& a, const Hit& b) { return (a.s & 0xFFFF) < (b.s & 0xFFFF); });
    for (int i = 0; i < n; ++i) EmitLayout(hits[i].s, g, pass.pairs[hits[i].layout], out);
  }
  return lines;
}

// ---- PID to IVs ----

uint32_t PIDFromFloatText(std::string_view text) {
  const double v = std::trunc(StrToFloat(text));
  // Beyond the 64-bit range a truncation has no value to keep.
  if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) {
    throw ConvertError("'" + std::string(text) + "' は有効な整数値の範囲を超えています");
  }
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(v)));
}

std::string PIDHeaderLine(uint32_t pid) {
  return Format("性格値 %10u , %s  ,%s , 性別値 %3d", pid, NatureText(pid, 0).c_str(), AbilityText(pid).c_str(),
                static_cast<int>(pid & 0xFF));
}

namespace {

// One IVs line: the IVs of the composite, their Hidden Power, the label.
std::string IVsLine(uint32_t composite, const std::string& label) {
  int32_t v[6];
  for (int i = 0; i < 6; ++i) v[i] = static_cast<int32_t>((composite >> (5 * i)) & 31);
  const strMezapa hp = ComputeHiddenPower(v);
  return Format("HP %02d 攻撃 %02d 防御 %02d 特攻 %02d 特防 %02d 素早さ %02d , めざめるパワー:%s %d , ", v[0], v[1],
                v[2], v[4], v[5], v[3], cp932::PadLeft(hp.typeName, 4).c_str(), hp.power) +
         label;
}

// The five lines of the seed s2 of draw 2 (origin O for the reversed suffix).
void EmitIVsLines(uint32_t s2, bool reversed, uint32_t origin, Lines& out) {
  uint32_t d[7];
  uint32_t s = s2;
  for (int p = 3; p <= 6; ++p) {
    s = NextSeed(s);
    d[p] = (s >> 16) & 0x7FFF;
  }
  static const int kPos[5][2] = {{3, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 6}};
  static const char* kNormal[5] = {"Normal GBA/DP", "Normal GBA", "Non-Event D/P or GBA", "Rare GBA", "Ultra Rare GBA"};
  static const char* kReversed[5] = {"Uncommon GBA Event", "Rare GBA Event", "Rare GBA Event", "Rare GBA Event",
                                     "Ultra Rare GBA Event"};
  const char* suffix = IsRestrictedOrigin(origin) ? "(Restricted)" : "(UnRestricted)";
  for (int i = 0; i < 5; ++i) {
    const uint32_t c = d[kPos[i][0]] | (d[kPos[i][1]] << 15);
    out.push_back(IVsLine(c, reversed ? std::string(kReversed[i]) + suffix : std::string(kNormal[i])));
  }
}

}  // namespace

Lines ListIVsFromPID(uint32_t pid, SeedScan scan) {
  Lines out;
  const uint32_t PH = pid >> 16;
  const uint32_t PL = pid & 0xFFFF;
  for (int reversed = 0; reversed < 2; ++reversed) {
    const uint32_t first = reversed ? PH : PL;   // draw 1
    const uint32_t second = reversed ? PL : PH;  // draw 2
    if (scan == SeedScan::Literal) {
      for (uint32_t i = 0; i <= 0xFFFF; ++i) {
        const uint32_t s2 = (second << 16) + i;
        const uint32_t s1 = PrevSeed(s2);
        if ((s1 >> 16) == first) EmitIVsLines(s2, reversed, PrevSeed(s1), out);
      }
      continue;
    }
    uint32_t seeds[kMaxDrawPairSeeds];
    const int n = SeedsFromDraws(first, 0xFFFF, second, 0xFFFF, 1, ScanOrder::Second, seeds);
    for (int i = 0; i < n; ++i) EmitIVsLines(NextSeed(seeds[i]), reversed, PrevSeed(seeds[i]), out);
  }
  return out;
}

std::string IVCodeText(const int32_t ivs[6]) { return HexSeed(cIVs::Pack(ivs)); }

void SplitIVCode(uint32_t code, int32_t ivs[6]) {
  for (int i = 0; i < 6; ++i) ivs[i] = static_cast<int32_t>((code >> (5 * i)) & 31);
}

// ---- Chain shiny ----

std::string ChainShinyHeaderLine(const int32_t ivs[6], int32_t tid, int32_t sid) {
  return Format("個体値 = %08X, HP %d, 攻撃 %d, 防御 %d, 特攻 %d, 特防 %d, 素早さ %d, ID:%04X  裏ID:%04X",
                cIVs::Pack(ivs), ivs[0], ivs[1], ivs[2], ivs[4], ivs[5], ivs[3], static_cast<uint32_t>(tid),
                static_cast<uint32_t>(sid));
}

namespace {
// s: the seed of draw 16 (IV word 1) of the chain layout.
uint32_t ChainPIDFromIVSeed(uint32_t s, int32_t tid, int32_t sid) {
  return GenerateChainShiny(Retreat(s, 16), static_cast<uint32_t>(tid), static_cast<uint32_t>(sid)).pid;
}
std::string ChainLine(uint32_t pid) {
  return Format("性格値:%010u , 性格:%s , %s , 性別値:%03d , Chain Shiny", pid, NatureText(pid, 0).c_str(),
                AbilityText(pid).c_str(), static_cast<int>(pid & 0xFF));
}
}  // namespace

bool ChainShinySearch(uint32_t L, uint32_t H, int32_t tid, int32_t sid, uint32_t target, ChainMode mode, Lines* lines,
                      SeedScan scan) {
  const int variants = mode == ChainMode::List ? 1 : 2;
  // Flipping bit 31 of the seeds flips only the draws' top bits, which the
  // layout does not read, so the second variant matches exactly when the
  // first does and yields the same PID: the fast way tries only the first.
  if (scan == SeedScan::Literal) {
    for (uint32_t k = 0; k <= 0xFFFF; ++k) {
      for (int v = 0; v < variants; ++v) {
        const uint32_t s = ((L << 16) + k) ^ (v ? 0x80000000u : 0u);
        if (((NextSeed(s) >> 16) & 0x7FFF) != H) continue;
        const uint32_t pid = ChainPIDFromIVSeed(s, tid, sid);
        if (mode == ChainMode::List) {
          if (lines) lines->push_back(ChainLine(pid));
        } else if (pid == target) {
          return true;
        }
      }
    }
    return false;
  }
  if (L > 0xFFFF || H > 0x7FFF) return false;
  uint32_t seeds[kMaxDrawPairSeeds];
  const int n = SeedsFromDraws(L, 0xFFFF, H, 0x7FFF, 1, ScanOrder::First, seeds);
  for (int i = 0; i < n; ++i) {
    const uint32_t pid = ChainPIDFromIVSeed(seeds[i], tid, sid);
    if (mode == ChainMode::List) {
      if (lines) lines->push_back(ChainLine(pid));
    } else if (pid == target) {
      return true;
    }
  }
  return false;
}
