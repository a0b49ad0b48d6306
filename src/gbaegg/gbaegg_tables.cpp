// The columns of the egg and ID tables: the window's cells and the command
// line's rows.
#include "core/species.h"
#include "core/values.h"
#include "gbaegg/gbaegg.h"
#include "platform/convert.h"

namespace {

using EggCol = TableColumn<GbaEggRow>;
using IdCol = TableColumn<GbaIdRow>;

// Fills the four digits from the right: i = 0 writes the lowest nibble at index 5 and i = 3 the
// highest at index 2, so the "0x" in front stays. 0x1A2 gives "0x01A2"; bits above the low 16 are
// dropped.
std::string Hex4(uint32_t v) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string s = "0x0000";
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(5 - i)] = kDigits[(v >> (4 * i)) & 15];
  return s;
}

// ivs packs six 5-bit values in storage order, the value at storage index k starting at bit 5 * k.
// The display index goes through kDisplayToStorage first, so a stat stored at index 2 is shifted
// down by 10 before the mask.
int Iv(const GbaEggRow& r, int display) {
  return static_cast<int>((r.ivs >> (5 * kDisplayToStorage[static_cast<size_t>(display)])) & 31);
}

// Where each stat came from, in display order: 1 or 2 the daycare slot, - drawn.
std::string FromText(const GbaEggRow& r) {
  std::string s;
  for (int d = 0; d < 6; ++d) {
    // from is indexed in storage order like the IV fields, so the display position is converted
    // here too.
    const uint8_t f = r.from[static_cast<size_t>(kDisplayToStorage[static_cast<size_t>(d)])];
    s += f == 0 ? '-' : static_cast<char>('0' + f);
  }
  return s;
}

// The stat is a template argument, so IvCell<D> and IvKey<D> are plain functions that fit a column
// without a capture. IvKey gives the number itself, since as text "9" would compare above "10".
template <int D>
std::string IvCell(const GbaEggRow& r) {
  return std::to_string(Iv(r, D));
}
template <int D>
int64_t IvKey(const GbaEggRow& r) {
  return Iv(r, D);
}

// The push order is the column order. Emerald replaces the two seed columns with the redraws, the
// frame's seed and the passes, while the advances and the timing appear for each family.
std::vector<EggCol> Held(GbaFamily f) {
  std::vector<EggCol> c;
  if (f != GbaFamily::Emerald)
    c.push_back({"預けシード", [](const GbaEggRow& r) { return Hex4(r.heldSeed); },
                 [](const GbaEggRow& r) { return int64_t{r.heldSeed}; }});
  c.push_back({"預け消費", [](const GbaEggRow& r) { return std::to_string(r.heldAdvance); },
               [](const GbaEggRow& r) { return r.heldAdvance; }});
  if (f == GbaFamily::Emerald) {
    c.push_back({"再描画", [](const GbaEggRow& r) { return std::to_string(r.redraws); },
                 [](const GbaEggRow& r) { return int64_t{r.redraws}; }});
    c.push_back({"フレーム (Random2のシード)", [](const GbaEggRow& r) { return Hex4(r.frameSeed); },
                 [](const GbaEggRow& r) { return int64_t{r.frameSeed}; }});
    c.push_back({"ループ", [](const GbaEggRow& r) { return std::to_string(r.passes); },
                 [](const GbaEggRow& r) { return int64_t{r.passes}; }});
  } else {
    c.push_back({"受取シード", [](const GbaEggRow& r) { return Hex4(r.pickupSeed); },
                 [](const GbaEggRow& r) { return int64_t{r.pickupSeed}; }});
  }
  c.push_back({"受取消費", [](const GbaEggRow& r) { return std::to_string(r.pickupAdvance); },
               [](const GbaEggRow& r) { return r.pickupAdvance; }});
  c.push_back({"タイミング", [](const GbaEggRow& r) { return std::string(kEggTimingNames[r.timing]); }});
  return c;
}

// Nature and ability both come out of pid and not from fields of their own: a pid of 51 gives
// nature index 51 % 25 = 1 and ability bit 51 & 1 = 1.
std::vector<EggCol> Egg() {
  return {
      {"ポケモン", [](const GbaEggRow& r) { return std::string(kSpeciesFacts[r.dex].nameJa); },
       [](const GbaEggRow& r) { return int64_t{r.dex}; }},
      {"性格値", [](const GbaEggRow& r) { return HexSeed(r.pid); }, [](const GbaEggRow& r) { return int64_t{r.pid}; }},
      {"性格", [](const GbaEggRow& r) { return std::string(kNatureNames[r.pid % 25]); },
       [](const GbaEggRow& r) { return int64_t{r.pid % 25}; }},
      {"特性", [](const GbaEggRow& r) { return AbilityText(r.pid & 1); }},
      {"性別", [](const GbaEggRow& r) { return std::string(GenderSymbol(static_cast<Gender>(r.gender))); }},
      {"H", IvCell<0>, IvKey<0>},
      {"A", IvCell<1>, IvKey<1>},
      {"B", IvCell<2>, IvKey<2>},
      {"C", IvCell<3>, IvKey<3>},
      {"D", IvCell<4>, IvKey<4>},
      {"S", IvCell<5>, IvKey<5>},
      {"遺伝 (HABCDS)", FromText},
      {"めざパ",
       [](const GbaEggRow& r) {
         const cIVs ivs(r.ivs);
         return std::string(ivs.HiddenPowerTypeName()) + " " + std::to_string(ivs.HiddenPowerPower());
       }},
      {"色違い", [](const GbaEggRow& r) { return std::string(r.shiny ? "★" : ""); }},
  };
}

std::vector<EggCol> EggCols(GbaFamily f) {
  std::vector<EggCol> c = Held(f);
  // Held in a variable because begin() and end() must come from the same vector; two calls of
  // Egg() would give iterators into different ones.
  const std::vector<EggCol> e = Egg();
  c.insert(c.end(), e.begin(), e.end());
  return c;
}

std::vector<IdCol> IdCols(GbaFamily f) {
  std::vector<IdCol> c;
  if (f == GbaFamily::RubySapphire)
    c.push_back({"初期シード", [](const GbaIdRow& r) { return Hex4(r.seed); },
                 [](const GbaIdRow& r) { return int64_t{r.seed}; }});
  c.push_back({"消費", [](const GbaIdRow& r) { return std::to_string(r.advance); },
               [](const GbaIdRow& r) { return r.advance; }});
  c.push_back({"ID", [](const GbaIdRow& r) { return std::to_string(r.tid); },
               [](const GbaIdRow& r) { return int64_t{r.tid}; }});
  c.push_back({"裏ID", [](const GbaIdRow& r) { return std::to_string(r.sid); },
               [](const GbaIdRow& r) { return int64_t{r.sid}; }});
  // The three lowest bits of the XOR are dropped, so IDs differing just there share a TSV. 12345
  // and 54321 give 58376, shown as 7297.
  c.push_back({"TSV", [](const GbaIdRow& r) { return std::to_string((r.tid ^ r.sid) >> 3); },
               [](const GbaIdRow& r) { return int64_t{(r.tid ^ r.sid) >> 3}; }});
  return c;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The initializers must stand in the numeric order of GbaFamily, since the family's value is used
// as the index.
const std::vector<TableColumn<GbaEggRow>>& GbaEggColumns(GbaFamily f) {
  static const std::vector<EggCol> cols[kGbaFamilyCount] = {
      EggCols(GbaFamily::RubySapphire), EggCols(GbaFamily::FireRedLeafGreen), EggCols(GbaFamily::Emerald)};
  return cols[static_cast<int>(f)];
}

const std::vector<TableColumn<GbaIdRow>>& GbaIdColumns(GbaFamily f) {
  static const std::vector<IdCol> cols[kGbaFamilyCount] = {
      IdCols(GbaFamily::RubySapphire), IdCols(GbaFamily::FireRedLeafGreen), IdCols(GbaFamily::Emerald)};
  return cols[static_cast<int>(f)];
}
