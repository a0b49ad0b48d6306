// The columns of the honey-tree tables, shared by the window and the command
// line.
#include <string>

#include "core/species.h"
#include "core/values.h"
#include "honey/honey.h"
#include "honey/honeycommon.h"
#include "platform/convert.h"

namespace {

// Synchronize is the one lead shown with its nature; HoneyBattleAt stores 0 as syncNature for the
// others, which would otherwise read as a real nature.
std::string LeadText(const HoneyBattle& b) {
  if (b.lead == static_cast<uint8_t>(CreatureLead::Synchronize))
    return std::string("シンクロ（") + kNatureNames[b.syncNature] + "）";
  return kHoneyLeadNames[b.lead];
}

// The ten creature columns that the battle list and the search share. The first function of a
// column gives its text; the second, where present, gives a number as int64_t, so a PID of
// 0xFFFFFFFF stays 4294967295 and does not turn negative. Nature and ability are worked out from
// the PID itself: 27 gives nature 27 % 25 = 2 and ability bit 1.
std::vector<TableColumn<HoneyBattleRow>> CreatureColumns() {
  return {
      {"先頭", [](const HoneyBattleRow& r) { return LeadText(r.b); }},
      {"ポケモン", [](const HoneyBattleRow& r) { return std::string(kSpeciesFacts[r.b.dex].nameJa); },
       [](const HoneyBattleRow& r) { return int64_t{r.b.dex}; }},
      {"Lv", [](const HoneyBattleRow& r) { return std::to_string(r.b.level); },
       [](const HoneyBattleRow& r) { return int64_t{r.b.level}; }},
      {"性格値", [](const HoneyBattleRow& r) { return HexSeed(r.b.pid); },
       [](const HoneyBattleRow& r) { return int64_t{r.b.pid}; }},
      {"性格", [](const HoneyBattleRow& r) { return std::string(kNatureNames[r.b.pid % 25]); },
       [](const HoneyBattleRow& r) { return int64_t{r.b.pid % 25}; }},
      {"特性", [](const HoneyBattleRow& r) { return AbilityText(r.b.pid & 1); }},
      {"性別", [](const HoneyBattleRow& r) { return std::string(GenderSymbol(static_cast<Gender>(r.b.gender))); }},
      {"個体値", [](const HoneyBattleRow& r) { return IvsText(r.b.ivs); }},
      {"色違い", [](const HoneyBattleRow& r) { return std::string(r.b.shiny ? "★" : ""); }},
      {"持ち物", [](const HoneyBattleRow& r) { return std::string(HoneyItemName(r.b.dex, r.b.item)); }},
  };
}

}  // namespace

// Built on the first call and kept for the program's life, so callers may hold on to the
// reference. When framesBack is negative both date columns are blank, though the number behind the
// last one is still -1.
const std::vector<TableColumn<SlatherRow>>& SlatherColumns() {
  static const std::vector<TableColumn<SlatherRow>> cols = {
      {"フレーム", [](const SlatherRow& r) { return std::to_string(r.frame); },
       [](const SlatherRow& r) { return r.frame; }},
      {"シード", [](const SlatherRow& r) { return HexSeed(r.seed); },
       [](const SlatherRow& r) { return int64_t{r.seed}; }},
      {"グループ", [](const SlatherRow& r) { return std::string(kTreeGroupNames[static_cast<size_t>(r.s.group)]); }},
      {"同じ木", [](const SlatherRow& r) { return std::string(r.s.kept ? "維持" : ""); }},
      {"スロット", [](const SlatherRow& r) { return r.s.bare ? std::string() : std::to_string(r.s.slot); }},
      {"ポケモン",
       [](const SlatherRow& r) {
         // Tests bare rather than the group: a kept None has a species to show even though its
         // group column reads as none, while a bare tree has dex 0.
         return r.s.bare ? std::string("（出現なし）") : std::string(kSpeciesFacts[r.s.dex].nameJa);
       }},
      {"揺れ", [](const SlatherRow& r) { return std::to_string(r.s.shakes); }},
      {"消費", [](const SlatherRow& r) { return std::to_string(r.s.draws); }},
      {"初期シード", [](const SlatherRow& r) { return r.framesBack < 0 ? std::string() : HexSeed(r.dateSeed); }},
      {"回前", [](const SlatherRow& r) { return r.framesBack < 0 ? std::string() : std::to_string(r.framesBack); },
       [](const SlatherRow& r) { return r.framesBack; }},
  };
  return cols;
}

const std::vector<TableColumn<HoneyBattleRow>>& HoneyBattleColumns() {
  static const std::vector<TableColumn<HoneyBattleRow>> cols = [] {
    std::vector<TableColumn<HoneyBattleRow>> c = {
        {"フレーム", [](const HoneyBattleRow& r) { return std::to_string(r.frame); },
         [](const HoneyBattleRow& r) { return r.frame; }},
        {"シード", [](const HoneyBattleRow& r) { return HexSeed(r.b.seed); },
         [](const HoneyBattleRow& r) { return int64_t{r.b.seed}; }},
    };
    // Copies the shared columns in after this table's own two, so a column added to
    // CreatureColumns appears in both battle tables.
    for (auto& col : CreatureColumns()) c.push_back(col);
    return c;
  }();
  return cols;
}

// Here a row's frame is not a list position but the distance from the nearest date-shaped seed to
// the battle's seed. A distance of 0 is a valid hit, and -1 means none was found.
const std::vector<TableColumn<HoneyBattleRow>>& HoneySearchColumns() {
  static const std::vector<TableColumn<HoneyBattleRow>> cols = [] {
    std::vector<TableColumn<HoneyBattleRow>> c = {
        {"シード", [](const HoneyBattleRow& r) { return HexSeed(r.b.seed); },
         [](const HoneyBattleRow& r) { return int64_t{r.b.seed}; }},
        {"初期シード",
         [](const HoneyBattleRow& r) {
           // The sign of frame decides, not dateSeed, which the search sets to 0 when it finds
           // nothing. The two columns after this one go blank by the same test, but the number
           // behind the last of them is then 0: the search stores the hits beyond the first, so 3
           // hits give 2, and none gives 0 as well.
           return r.frame < 0 ? std::string("見つかりませんでした") : HexSeed(r.dateSeed);
         }},
        {"回前", [](const HoneyBattleRow& r) { return r.frame < 0 ? std::string() : std::to_string(r.frame); },
         [](const HoneyBattleRow& r) { return r.frame; }},
        {kHoneyOtherDatesHeader,
         [](const HoneyBattleRow& r) { return r.frame < 0 ? std::string() : std::to_string(r.otherDates); },
         [](const HoneyBattleRow& r) { return int64_t{r.otherDates}; }},
    };
    for (auto& col : CreatureColumns()) c.push_back(col);
    return c;
  }();
  return cols;
}
