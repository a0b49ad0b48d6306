// The columns of the GBA tables: the window's cells and the command line's rows.
#include "core/species.h"
#include "core/values.h"
#include "gba/gba.h"
#include "platform/convert.h"

namespace {

using Col = TableColumn<GbaRow>;

// The caller builds s before the call, so its lookups also run for rows with no encounter;
// WildMaker::Make zeroes dex, pid and ivs there to give them defined inputs.
std::string Blank(const GbaRow& r, std::string s) { return r.encounter ? s : std::string(); }

std::string IvText(const GbaRow& r, int display) {
  // Five bits per stat, in storage order. A display column mapped to storage index 2 is shifted by
  // 10, and 31 keeps bits 10 to 14.
  return Blank(r, std::to_string((r.ivs >> (5 * kDisplayToStorage[static_cast<size_t>(display)])) & 31));
}
// Not blanked like the text: a failed wild row has its ivs cleared, so its key is 0.
int64_t IvKey(const GbaRow& r, int display) {
  return (r.ivs >> (5 * kDisplayToStorage[static_cast<size_t>(display)])) & 31;
}

// The two marker values are tested first because they are not positions in a slot table.
std::string SlotText(const GbaRow& r) {
  if (r.slot == kOutbreakSlot) return "大量発生";
  if (r.slot == kFeebasSlot) return "ヒンバス";
  return std::to_string(r.slot);
}

// Letters 0 to 25 become A to Z, so 2 adds " C". The 255 that Make stores for other species
// matches no branch and adds nothing.
std::string SpeciesText(const GbaRow& r) {
  std::string s = kSpeciesFacts[r.dex].nameJa;
  if (r.letter < 26) s += std::string(" ") + static_cast<char>('A' + r.letter);
  if (r.letter == 26) s += " !";
  if (r.letter == 27) s += " ?";
  return s;
}

// The nature comes from the row, where Make stored the one it was called with, so rows may differ
// in it.
std::string LeadText(const GbaRow& r) {
  if (r.lead == static_cast<uint8_t>(GbaLead::Synchronize))
    return std::string("シンクロ（") + kNatureNames[r.syncNature] + "）";
  return kGbaLeadNames[r.lead];
}

// The braces in int64_t{r.seed} reject a narrowing conversion at compile time, so the key keeps
// the seed's full value.
std::vector<Col> Frame() {
  return {
      {"フレーム", [](const GbaRow& r) { return std::to_string(r.frame); }, [](const GbaRow& r) { return r.frame; }},
      {"シード", [](const GbaRow& r) { return HexSeed(r.seed); }, [](const GbaRow& r) { return int64_t{r.seed}; }}};
}

std::vector<Col> Found() {
  return {{"初期シード", [](const GbaRow& r) { return HexSeed(r.initialSeed); },
           [](const GbaRow& r) { return int64_t{r.initialSeed}; }},
          {kGbaOtherInitialsHeader, [](const GbaRow& r) { return std::to_string(r.otherInitials); },
           [](const GbaRow& r) { return int64_t{r.otherInitials}; }}};
}

// Texts go through Blank while keys stay raw. The shiny cell skips Blank, so it relies on the flag
// being false when nothing appeared, as Make sets it. Nature and ability come from the PID: 26
// gives nature 26 % 25 = 1 and ability bit 0.
std::vector<Col> Creature() {
  return {
      {"ポケモン", [](const GbaRow& r) { return Blank(r, SpeciesText(r)); },
       [](const GbaRow& r) { return int64_t{r.dex}; }},
      {"Lv", [](const GbaRow& r) { return Blank(r, std::to_string(r.level)); },
       [](const GbaRow& r) { return int64_t{r.level}; }},
      {"性格値", [](const GbaRow& r) { return Blank(r, HexSeed(r.pid)); },
       [](const GbaRow& r) { return int64_t{r.pid}; }},
      {"性格", [](const GbaRow& r) { return Blank(r, kNatureNames[r.pid % 25]); },
       [](const GbaRow& r) { return int64_t{r.pid % 25}; }},
      {"特性", [](const GbaRow& r) { return Blank(r, AbilityText(r.pid & 1)); }},
      {"性別", [](const GbaRow& r) { return Blank(r, GenderSymbol(static_cast<Gender>(r.gender))); }},
      {"H", [](const GbaRow& r) { return IvText(r, 0); }, [](const GbaRow& r) { return IvKey(r, 0); }},
      {"A", [](const GbaRow& r) { return IvText(r, 1); }, [](const GbaRow& r) { return IvKey(r, 1); }},
      {"B", [](const GbaRow& r) { return IvText(r, 2); }, [](const GbaRow& r) { return IvKey(r, 2); }},
      {"C", [](const GbaRow& r) { return IvText(r, 3); }, [](const GbaRow& r) { return IvKey(r, 3); }},
      {"D", [](const GbaRow& r) { return IvText(r, 4); }, [](const GbaRow& r) { return IvKey(r, 4); }},
      {"S", [](const GbaRow& r) { return IvText(r, 5); }, [](const GbaRow& r) { return IvKey(r, 5); }},
      {"めざパ",
       [](const GbaRow& r) {
         const cIVs ivs(r.ivs);
         return Blank(r, std::string(ivs.HiddenPowerTypeName()) + " " + std::to_string(ivs.HiddenPowerPower()));
       }},
      {"色違い", [](const GbaRow& r) { return std::string(r.shiny ? "★" : ""); }},
  };
}

// Blank matters for the slot, since a failed row stores 0, which would otherwise read as the first
// slot.
std::vector<Col> Wild() {
  // Whether a wild encounter happens at the frame (only rock smash can fail).
  return {{"出現", [](const GbaRow& r) { return std::string(r.encounter ? "○" : "×"); }},
          {"スロット", [](const GbaRow& r) { return Blank(r, SlotText(r)); },
           [](const GbaRow& r) { return int64_t{r.slot}; }}};
}

// Both name arrays are indexed by the same method field, so the flag must match the kind of rows
// shown or the names come from the wrong list.
std::vector<Col> Searched(bool wild) {
  if (!wild) return {{"方法", [](const GbaRow& r) { return std::string(kGbaStaticMethodNames[r.method]); }}};
  return {{"方法", [](const GbaRow& r) { return std::string(kGbaMethodNames[r.method]); }}, {"先頭", LeadText}};
}

// Argument order is column order. Elements of an initializer_list are const, so the columns are
// copied, not moved.
std::vector<Col> Join(std::initializer_list<std::vector<Col>> parts) {
  std::vector<Col> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

// The function-local static is built on the first call and lives until the program ends, so
// callers may keep the reference.
const std::vector<TableColumn<GbaRow>>& GbaListColumns() {
  static const std::vector<Col> cols = Join({Frame(), Wild(), Creature()});
  return cols;
}

const std::vector<TableColumn<GbaRow>>& GbaSearchColumns() {
  static const std::vector<Col> cols = Join({Frame(), Found(), Searched(true), Wild(), Creature()});
  return cols;
}

// Blank still tests encounter here, so static rows must carry true or most of their cells come out
// empty.
const std::vector<TableColumn<GbaRow>>& GbaStaticListColumns() {
  static const std::vector<Col> cols = Join({Frame(), Creature()});
  return cols;
}

const std::vector<TableColumn<GbaRow>>& GbaStaticSearchColumns() {
  static const std::vector<Col> cols = Join({Frame(), Found(), Searched(false), Creature()});
  return cols;
}
