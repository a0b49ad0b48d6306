// The columns of the Poké Radar tables, shared by the window and the command
// line.
#include <string>

#include "core/species.h"
#include "core/values.h"
#include "honey/honeycommon.h"
#include "honey/radar.h"
#include "platform/convert.h"

namespace {

// Gives the position and then the state, such as "3,5 継続★" for a shiny patch at x 3, z 5. Grass is
// tested first because RadarPatchesAt rolls no outcome for an inactive patch.
std::string PatchText(const RadarPatch& p) {
  std::string s = std::to_string(p.x) + "," + std::to_string(p.z) + " ";
  if (!p.active) return s + "草なし";
  if (p.continues) return s + (p.shiny ? "継続★" : "継続");
  // Reached only by active patches that break the chain, the one case in which a shake is drawn.
  return s + "途切れ・" + kPatchShakeNames[static_cast<size_t>(p.shake)];
}

// The ring is a template argument, so each RingText<n> is a plain function that can stand in the
// column list like the lambdas beside it, with nothing to capture.
template <int Ring>
std::string RingText(const RadarListRow& r) {
  return PatchText(r.setup.patches[Ring]);
}

}  // namespace

const std::vector<TableColumn<RadarListRow>>& RadarListColumns() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A column's first function gives its text; the second, where there is one, gives the
  // number behind it. Seeds widen from unsigned 32 bits, so 0x80000000 and above stay positive.
  static const std::vector<TableColumn<RadarListRow>> cols = {
      {"フレーム", [](const RadarListRow& r) { return std::to_string(r.frame); },
       [](const RadarListRow& r) { return r.frame; }},
      {"シード", [](const RadarListRow& r) { return HexSeed(r.setup.seed); },
       [](const RadarListRow& r) { return int64_t{r.setup.seed}; }},
      {"輪0", RingText<0>},
      {"輪1", RingText<1>},
      {"輪2", RingText<2>},
      {"輪3", RingText<3>},
      {"消費", [](const RadarListRow& r) { return std::to_string(r.setup.draws); },
       [](const RadarListRow& r) { return int64_t{r.setup.draws}; }},
  };
  return cols;
}

const std::vector<TableColumn<PatchCreatureRow>>& PatchCreatureColumns() {
  // Nature and ability are worked out from the PID here and not stored in the row: PID 51 gives
  // nature index 51 % 25 = 1 and ability bit 1. A slot of 0xFF is shown as 連鎖, for a creature
  // whose species came from the chain and not from a slot.
  static const std::vector<TableColumn<PatchCreatureRow>> cols = {
      {"フレーム", [](const PatchCreatureRow& r) { return std::to_string(r.frame); },
       [](const PatchCreatureRow& r) { return r.frame; }},
      {"シード", [](const PatchCreatureRow& r) { return HexSeed(r.c.seed); },
       [](const PatchCreatureRow& r) { return int64_t{r.c.seed}; }},
      {"スロット",
       [](const PatchCreatureRow& r) { return r.c.slot == 0xFF ? std::string("連鎖") : std::to_string(r.c.slot); }},
      {"ポケモン", [](const PatchCreatureRow& r) { return std::string(kSpeciesFacts[r.c.dex].nameJa); }},
      {"Lv", [](const PatchCreatureRow& r) { return std::to_string(r.c.level); }},
      {"性格値", [](const PatchCreatureRow& r) { return HexSeed(r.c.pid); },
       [](const PatchCreatureRow& r) { return int64_t{r.c.pid}; }},
      {"性格", [](const PatchCreatureRow& r) { return std::string(kNatureNames[r.c.pid % 25]); }},
      {"特性", [](const PatchCreatureRow& r) { return AbilityText(r.c.pid & 1); }},
      {"性別", [](const PatchCreatureRow& r) { return std::string(GenderSymbol(static_cast<Gender>(r.c.gender))); }},
      {"個体値", [](const PatchCreatureRow& r) { return IvsText(r.c.ivs); }},
      {"色違い", [](const PatchCreatureRow& r) { return std::string(r.c.shiny ? "★" : ""); }},
      {"持ち物", [](const PatchCreatureRow& r) { return std::string(r.c.itemName); }},
      {"次の位置のシード", [](const PatchCreatureRow& r) { return HexSeed(r.c.endSeed); }},
  };
  return cols;
}

const std::vector<TableColumn<RadarPlanRow>>& RadarPlanColumns() {
  // PlanRadar sets framesBack to -1 when it has no date seed for the frame. Both date columns are
  // then blank, since dateSeed means nothing in that case, though the number behind 回前 is still
  // -1. A frame can fill several rows, one for each shiny patch at each chain count.
  static const std::vector<TableColumn<RadarPlanRow>> cols = {
      {"フレーム", [](const RadarPlanRow& r) { return std::to_string(r.frame); },
       [](const RadarPlanRow& r) { return r.frame; }},
      {"シード", [](const RadarPlanRow& r) { return HexSeed(r.seed); },
       [](const RadarPlanRow& r) { return int64_t{r.seed}; }},
      {"連鎖数", [](const RadarPlanRow& r) { return std::to_string(r.chain); },
       [](const RadarPlanRow& r) { return int64_t{r.chain}; }},
      {"輪", [](const RadarPlanRow& r) { return std::to_string(r.ring); }},
      {"位置", [](const RadarPlanRow& r) { return std::to_string(r.x) + "," + std::to_string(r.z); }},
      {"初期シード", [](const RadarPlanRow& r) { return r.framesBack < 0 ? std::string() : HexSeed(r.dateSeed); }},
      {"回前", [](const RadarPlanRow& r) { return r.framesBack < 0 ? std::string() : std::to_string(r.framesBack); },
       [](const RadarPlanRow& r) { return r.framesBack; }},
  };
  return cols;
}
