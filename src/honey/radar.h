#pragma once
// The Poké Radar of Diamond, Pearl and Platinum as the games make it.
//
// Setting up the patches (using the radar, or after a patch battle won or
// caught), d being the upper half of each step:
//   four positions, ring 0 (outermost) to 3: d/32, d/24, d/16, d/8, each a
//   tile on the border of its ring's square;
//   after a battle only: the roamers' draw d/100 (roamers on the map are not
//   moved here);
//   per patch on tall grass, in ring order: the continue roll d/100 below the
//   ring's limit (88 68 48 28; after a capture 98 78 58 38), then for a
//   continuing patch the shiny roll d/max(200, 8200 - 200 * chain), 0 shiny,
//   none at chain 0; for a breaking one d/100 below 50 soft, else hard.
// The creature of a patch: a chain's first patch (or a breaking one) draws the
// slot d/100 (Magnet Pull or Static first d/2, then d % count among the slots
// of their type) and takes its level; a continuing patch keeps the chain's species
// and level. Then Cute Charm d/3, the nature (Synchronize d/2, d/25), PID
// pairs until PID mod 25 is the nature, two IV draws, the item d % 100; a
// shiny patch instead draws at most one lead draw (Cute Charm d/3 or
// Synchronize d/2) and a shiny PID from 15 draws, again until the gender or
// nature the lead took matches.
// where d/n means d / (0xFFFF / n + 1).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/creature.h"
#include "core/datewalk.h"
#include "platform/progress.h"
#include "platform/table.h"

// When the patches are set up: the radar used, or after a patch battle.
enum class RadarStart : uint8_t { Use, AfterWin, AfterCapture };
inline constexpr std::array<const char*, 3> kRadarStartNames = {"レーダーを使う", "倒した後", "捕まえた後"};
inline constexpr std::array<const char*, 3> kRadarStartCodes = {"use", "win", "capture"};

inline constexpr int kMaxRadarChain = 999;
inline constexpr uint8_t kAllRings = 0xF;

// How a patch shakes: as the chain does (it continues the chain), or softly or
// hard (it breaks it).
enum class PatchShake : uint8_t { Chain, Soft, Hard };
inline constexpr std::array<const char*, 3> kPatchShakeNames = {"連鎖", "弱い揺れ", "強い揺れ"};

struct RadarPatch {
  uint8_t ring = 0;
  uint8_t roll = 0;      // the position draw d/tiles
  uint8_t x = 0, z = 0;  // 0-8, the player at (4, 4)
  bool active = false;   // on tall grass (as given): only active patches roll
  bool continues = false;
  bool shiny = false;
  PatchShake shake = PatchShake::Chain;
};

struct RadarSetup {
  uint32_t seed = 0;  // the seed before the position draws
  std::array<RadarPatch, 4> patches{};
  int draws = 0;
  uint32_t endSeed = 0;
};

// The shiny roll's argument at a chain count: max(200, 8200 - 200 * chain), 0
// at chain 0 (no roll), and its divisor 0xFFFF / rate + 1.
int RadarShinyRate(int chain);
int RadarShinyDivisor(int chain);
// The continue limit of a ring: RandMod(100) below it continues the chain.
int ContinueLimit(int ring, RadarStart start);

// activeRings: bit r set when ring r's tile is tall grass at the player's
// height in the same map.
RadarSetup RadarPatchesAt(uint32_t seed, int chain, RadarStart start, uint8_t activeRings = kAllRings);

// What a 9 x 9 picture of the area shows at a cell.
enum class RadarCellKind : uint8_t { Empty, Player, Patch, ShinyPatch, BreakingPatch, NoGrass };
RadarCellKind RadarCellAt(const RadarSetup& s, int x, int z);

// ---- The creature of a patch --------------------------------------------------

struct RadarSpecies {
  uint16_t dex = 0;
  uint8_t level = 0;
  std::array<const char*, 2> items{"", ""};  // common and rare (Japanese, "" none); the same two: always held
};

struct PatchCreatureSettings {
  bool chainKept = false;  // a continuing patch of a running chain
  bool shiny = false;      // the patch rolled shiny (chain kept only)
  RadarSpecies chain;      // the chain's species and level (chain kept)
  std::array<RadarSpecies, 12>
      landSlots{};  // the land table otherwise (radar species in 4, 5, 10, 11 for a hard shake)
  CreatureLead lead = CreatureLead::None;
  uint32_t syncNature = 0;
  uint32_t tid = 0, sid = 0;
  // A Magnet Pull or Static lead (first patch only): d/2, 0 takes one of the
  // slots of its type by d % count when some but not all slots have it.
  bool typeLead = false;
  std::array<uint8_t, 12> typedSlots{};
  int typedCount = 0;
};

struct PatchCreature {
  uint32_t seed = 0;
  uint8_t slot = 0xFF;  // 0xFF: the chain's species
  uint16_t dex = 0;
  uint8_t level = 0;
  uint32_t pid = 0;
  uint32_t ivs = 0;
  uint32_t ivSeed = 0;
  uint8_t item = 0;  // 0 none, 1 common, 2 rare
  const char* itemName = "";
  bool leadTook = false;  // Cute Charm or Synchronize took effect
  bool shiny = false;
  uint8_t gender = 0;     // Gender
  uint8_t pidBlocks = 0;  // shiny: 15-draw blocks drawn
  uint32_t endSeed = 0;   // after the item draw: the next positions start here
};

PatchCreature PatchCreatureAt(uint32_t seed, const PatchCreatureSettings& s);

// One step of a chain from the creature's first draw: the creature, then (the
// battle leaves the generator as it was) the next four positions right after
// its item draw, the roamers' draw and the rolls with the battle's limits at
// the chain count after it.
struct ChainStep {
  PatchCreature creature;
  RadarSetup next;
};
ChainStep StepIntoPatch(uint32_t seed, const PatchCreatureSettings& s, int chainAfter, RadarStart result,
                        uint8_t activeRings = kAllRings);

// ---- Lists ----------------------------------------------------------------------

inline constexpr int64_t kMaxRadarFrames = 100000000;
inline constexpr size_t kMaxRadarRows = 1000000;

struct RadarListRequest {
  uint32_t seed = 0;  // frame 0
  int64_t firstFrame = 0;
  int64_t frameCount = 100;
  int chain = 0;
  RadarStart start = RadarStart::Use;
  uint8_t activeRings = kAllRings;
  bool shinyOnly = false;
  size_t maxRows = kMaxRadarRows;
  RunProgress* progress = nullptr;
};
struct RadarListRow {
  int64_t frame = 0;
  RadarSetup setup;
};

struct PatchCreatureListRequest {
  uint32_t seed = 0;
  int64_t firstFrame = 0;
  int64_t frameCount = 100;
  PatchCreatureSettings settings;
  size_t maxRows = kMaxRadarRows;
  RunProgress* progress = nullptr;
};
struct PatchCreatureRow {
  int64_t frame = 0;
  PatchCreature c;
};

// The frames at which setting up the patches (the radar used, or the
// positions drawn after a battle) gives a shiny patch, for each chain count.
struct RadarPlanRequest {
  uint32_t seed = 0;
  int64_t firstFrame = 0;
  int64_t frameCount = 10000;
  std::vector<int> chains{1};
  RadarStart start = RadarStart::Use;
  uint8_t activeRings = kAllRings;
  bool walkBack = false;
  DateSeedShape window;
  size_t maxRows = 1000;
  RunProgress* progress = nullptr;
};
struct RadarPlanRow {
  int64_t frame = 0;
  uint32_t seed = 0;
  int chain = 0;
  uint8_t ring = 0, x = 0, z = 0;
  int64_t framesBack = -1;
  uint32_t dateSeed = 0;
};

struct RadarOutcome {
  bool stopped = false;
  bool truncated = false;
  size_t rows = 0;
};

using RadarRowsSink = std::function<void(std::vector<RadarListRow>&&)>;
using PatchCreatureRowsSink = std::function<void(std::vector<PatchCreatureRow>&&)>;
using RadarPlanRowsSink = std::function<void(std::vector<RadarPlanRow>&&)>;

// Each throws ConvertError for a bad request, before any row.
RadarOutcome ListRadarPatches(const RadarListRequest& r, const RadarRowsSink& onRows);
RadarOutcome ListPatchCreatures(const PatchCreatureListRequest& r, const PatchCreatureRowsSink& onRows);
RadarOutcome PlanRadar(const RadarPlanRequest& r, const RadarPlanRowsSink& onRows);

const std::vector<TableColumn<RadarListRow>>& RadarListColumns();
const std::vector<TableColumn<PatchCreatureRow>>& PatchCreatureColumns();
const std::vector<TableColumn<RadarPlanRow>>& RadarPlanColumns();
