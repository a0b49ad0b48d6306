// The columns of the egg search's rows, shared by the table and the command
// line.
#include <string>

#include "core/species.h"
#include "core/values.h"
#include "eggsearch/eggsearch.h"
#include "platform/convert.h"

namespace {

using Column = TableColumn<BootEggRow>;

std::string Two(int v) {
  std::string s = std::to_string(v);
  if (s.size() < 2) s.insert(s.begin(), '0');
  return s;
}

constexpr char kStatLetter[6] = {'H', 'A', 'B', 'S', 'C', 'D'};        // storage order
constexpr const char* kIvHeaders[6] = {"H", "A", "B", "C", "D", "S"};  // display order

int IvOf(const BootEggRow& r, int display) {
  return static_cast<int>((r.ivs >> (5 * kDisplayToStorage[static_cast<size_t>(display)])) & 31);
}

cIVs IVsOf(const BootEggRow& r) { return cIVs(r.ivs); }

std::string Inherited(const BootEggRow& r) {
  std::string s;
  for (int i = 0; i < 3; ++i) {
    if (i) s += ' ';
    s += r.parents[i] ? "後-" : "先-";
    s += kStatLetter[r.stats[i]];
  }
  return s;
}

std::vector<Column> BootColumns() {
  return {
      {"日付",
       [](const BootEggRow& r) {
         return std::to_string(r.time.year) + "/" + Two(r.time.month) + "/" + Two(r.time.day);
       }},
      {"時刻",
       [](const BootEggRow& r) { return Two(r.time.hour) + ":" + Two(r.time.minute) + ":" + Two(r.time.second); }},
      {"待ち時間", [](const BootEggRow& r) { return std::to_string(r.delay); },
       [](const BootEggRow& r) { return r.delay; }},
      {"シード", [](const BootEggRow& r) { return HexSeed(r.seed); },
       [](const BootEggRow& r) { return int64_t{r.seed}; }},
  };
}

std::vector<Column> PidColumns() {
  return {
      // The draw's number as the list page's egg.txt counts it ("n回目"):
      // the MT advance + 1.
      {"回数", [](const BootEggRow& r) { return std::to_string(r.mtAdvance + 1); },
       [](const BootEggRow& r) { return int64_t{r.mtAdvance} + 1; }},
      {"PID", [](const BootEggRow& r) { return HexSeed(r.pid); }, [](const BootEggRow& r) { return int64_t{r.pid}; }},
      {"性格", [](const BootEggRow& r) { return std::string(kNatureNames[r.pid % 25]); },
       [](const BootEggRow& r) { return int64_t{r.pid % 25}; }},
      {"特性", [](const BootEggRow& r) { return std::string((r.pid & 1) ? kAbility2 : kAbility1); },
       [](const BootEggRow& r) { return int64_t{r.pid & 1}; }},
      {"性別値", [](const BootEggRow& r) { return std::to_string(r.pid & 0xFF); },
       [](const BootEggRow& r) { return int64_t{r.pid & 0xFF}; }},
      {"性別",
       [](const BootEggRow& r) {
         return r.gender == kNoGender ? std::string() : std::string(GenderSymbol(static_cast<Gender>(r.gender)));
       }},
      {"ポケモン",
       [](const BootEggRow& r) { return r.dex ? std::string(kSpeciesFacts[r.dex].nameJa) : std::string(); }},
      {"色違い", [](const BootEggRow& r) { return std::string(r.shiny ? "★" : ""); }},
  };
}

template <int D>
Column IvColumn() {
  return {kIvHeaders[D], [](const BootEggRow& r) { return std::to_string(IvOf(r, D)); },
          [](const BootEggRow& r) { return int64_t{IvOf(r, D)}; }};
}

std::vector<Column> IvColumns() {
  return {
      {"LCG消費", [](const BootEggRow& r) { return std::to_string(r.lcgAdvance); },
       [](const BootEggRow& r) { return int64_t{r.lcgAdvance}; }},
      {"実際のseed", [](const BootEggRow& r) { return HexSeed(r.ivSeed); },
       [](const BootEggRow& r) { return int64_t{r.ivSeed}; }},
      IvColumn<0>(),
      IvColumn<1>(),
      IvColumn<2>(),
      IvColumn<3>(),
      IvColumn<4>(),
      IvColumn<5>(),
      {"めざパ", [](const BootEggRow& r) { return std::string(IVsOf(r).HiddenPowerTypeName()); },
       [](const BootEggRow& r) { return int64_t{IVsOf(r).HiddenPowerType()}; }},
      {"威力", [](const BootEggRow& r) { return std::to_string(IVsOf(r).HiddenPowerPower()); },
       [](const BootEggRow& r) { return int64_t{IVsOf(r).HiddenPowerPower()}; }},
      {"遺伝", Inherited},
  };
}

std::vector<Column> Joined(std::vector<Column> a, const std::vector<Column>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

const std::vector<TableColumn<BootEggRow>>& BootEggColumns(EggPart part) {
  static const std::vector<Column> pid = Joined(BootColumns(), PidColumns());
  static const std::vector<Column> ivs = Joined(BootColumns(), IvColumns());
  static const std::vector<Column> both = Joined(pid, IvColumns());
  switch (part) {
    case EggPart::Pid:
      return pid;
    case EggPart::Ivs:
      return ivs;
    case EggPart::Both:
      break;
  }
  return both;
}
