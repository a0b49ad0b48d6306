/*
 * Defines the columns of the identification results, pairing each header with a function for the
 * cell text and, for most columns, one for a numeric value.
 */
#include "core/values.h"
#include "ivcalc/ivcalc.h"
#include "platform/convert.h"

namespace {

using Row = IdentifyRangesRow;

// The display position is a template argument, so the lambdas need no capture. IvColumn<3>, headed
// "C", reads r.ivs[4].
template <int Display>
TableColumn<Row> IvColumn(const char* header) {
  return {header, [](const Row& r) { return std::to_string(r.ivs[kDisplayToStorage[Display]]); },
          [](const Row& r) { return int64_t{r.ivs[kDisplayToStorage[Display]]}; }};
}

}  // namespace

const std::vector<TableColumn<IdentifyRangesRow>>& IdentifyRangesColumns() {
  // Pattern, gender, ability and shiny have text only. Seeds and PIDs show as hexadecimal text but
  // give their plain number as the value. The gender value is the PID's low byte: 0x1234ABCD gives
  // 205. An unset gender leaves its cell empty.
  static const std::vector<TableColumn<Row>> cols = {
      {"シード", [](const Row& r) { return HexSeed(r.seed); }, [](const Row& r) { return int64_t{r.seed}; }},
      {"開始シード", [](const Row& r) { return HexSeed(r.startSeed); },
       [](const Row& r) { return int64_t{r.startSeed}; }},
      {"パターン", [](const Row& r) { return std::string(kListMethodItems[static_cast<int>(r.pattern)]); }},
      IvColumn<0>("H"),
      IvColumn<1>("A"),
      IvColumn<2>("B"),
      IvColumn<3>("C"),
      IvColumn<4>("D"),
      IvColumn<5>("S"),
      {"性格値", [](const Row& r) { return HexSeed(r.pid); }, [](const Row& r) { return int64_t{r.pid}; }},
      {"性格", [](const Row& r) { return std::string(kNatureNames[r.nature]); },
       [](const Row& r) { return int64_t{r.nature}; }},
      {"性別値", [](const Row& r) { return std::to_string(r.pid & 0xFF); },
       [](const Row& r) { return int64_t{r.pid & 0xFF}; }},
      {"性別", [](const Row& r) { return r.gender ? std::string(GenderSymbol(*r.gender)) : std::string(); }},
      {"特性", [](const Row& r) { return std::string(r.ability ? kAbility2 : kAbility1); }},
      {"色違い", [](const Row& r) { return std::string(r.shiny ? "★" : ""); }},
  };
  return cols;
}
