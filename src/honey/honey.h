#pragma once
// Honey trees of Diamond, Pearl and Platinum as the games make them.
//
// Slathering (the seed at the moment honey goes on the tree), r = d/100:
//   the tree slathered last time: r < 90 keeps its stored group, then the
//   slot and the shakes (3 draws); otherwise, and on any other tree, the
//   group roll (the Munchlax trees split 0 / 1-9 / 10-29 / 30-99 as
//   Munchlax / none / normal / rare, the others 0-9 / 10-29 / 30-99 as none /
//   rare / normal), the slot unless the group is none (the tree is bare at
//   once), then the shakes.
// The battle (the seed when it starts): level 5 + d/11; Hustle, Vital Spirit
//   or Pressure d/2, not 0 gives level 15; Cute Charm d/3; Synchronize d/2
//   then d/25 for the nature; PID pairs until PID mod 25 is the nature (none
//   when charmed); two IV draws; the held item d % 100.
// where d/n means d / (0xFFFF / n + 1).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/creature.h"
#include "core/datewalk.h"
#include "honey/honeydata.h"
#include "platform/progress.h"
#include "platform/table.h"

inline constexpr std::array<const char*, kHoneyVersionCount> kHoneyVersionCodes = {"D", "P", "Pt"};

// The games' groups 0, A, B, C; the table of a group is group - 1.
enum class TreeGroup : uint8_t { None, Normal, Rare, Munchlax };
inline constexpr std::array<const char*, 4> kTreeGroupNames = {"なし", "ふつう", "レア", "ゴンベ"};
inline constexpr std::array<const char*, 4> kTreeGroupCodes = {"none", "normal", "rare", "munchlax"};
inline constexpr std::array<const char*, kCreatureLeadCount> kHoneyLeadNames = {
    "特に無し", "シンクロ", "メロメロボディ♂", "メロメロボディ♀", "プレッシャー・はりきり・やるき", "ふくがん"};
inline constexpr std::array<const char*, kCreatureLeadCount> kHoneyLeadCodes = {"none",    "sync",     "charm-m",
                                                                                "charm-f", "pressure", "compound"};
// Shown beside the slathering tools.
inline constexpr const char* kHoneyTimerNote =
    "蜜を塗ってから6～24時間で出現します。別の本体で遊んだり本体の時計の設定を変えたりすると、"
    "それまでの待ち時間は数えられません。";

// The four Munchlax trees of a trainer: (SID >> 8), (SID & 0xFF), (TID >> 8)
// and (TID & 0xFF), each mod 21; a tree equal to an earlier one is moved to
// the next (21 wraps to 0) without looking at the earlier ones again, so a
// tree can appear twice.
std::array<uint8_t, 4> MunchlaxTrees(uint32_t tid, uint32_t sid);
bool IsMunchlaxTree(int tree, uint32_t tid, uint32_t sid);

// What honey on a tree gives.
struct Slathering {
  TreeGroup group = TreeGroup::None;
  uint8_t table = 0;  // 0 normal, 1 rare, 2 Munchlax
  uint8_t slot = 0;
  uint8_t shakes = 0;  // 0-3
  bool kept = false;   // the stored group was kept (same tree twice)
  bool bare = false;   // a new "none": nothing comes
  uint8_t draws = 0;
  uint16_t dex = 0;  // 0 when bare
};

// The tree before slathering: whether it is the last one slathered, and the
// group it holds then.
struct StoredTree {
  bool lastSlathered = false;
  TreeGroup group = TreeGroup::None;
};

Slathering SlatherAt(uint32_t seed, int version, bool munchlaxTree, const StoredTree& stored);

// ---- The battle ----------------------------------------------------------------

struct HoneyBattle {
  uint32_t seed = 0;
  uint16_t dex = 0;
  uint8_t level = 0;
  uint32_t pid = 0;
  uint32_t ivs = 0;     // IV composite
  uint32_t ivSeed = 0;  // the seed before the two IV draws
  uint8_t item = 0;     // 0 none, 1 common, 2 rare
  uint8_t lead = 0;     // CreatureLead
  uint8_t syncNature = 0;
  bool charmed = false;
  bool shiny = false;
  uint8_t gender = 0;  // Gender
};

HoneyBattle HoneyBattleAt(uint32_t seed, uint16_t dex, CreatureLead lead, uint32_t syncNature, uint32_t tid,
                          uint32_t sid);
// The Japanese name of the battle's item ("" none).
const char* HoneyItemName(uint16_t dex, uint8_t item);

// ---- Lists and searches -----------------------------------------------------------

inline constexpr int64_t kMaxHoneyFrames = 100000000;
inline constexpr size_t kMaxHoneyRows = 1000000;

struct SlatherRequest {
  int version = 2;
  int tree = 0;
  uint32_t tid = 0, sid = 0;  // decide the Munchlax trees
  StoredTree stored;
  uint32_t seed = 0;  // frame 0
  int64_t firstFrame = 0;
  int64_t frameCount = 1000;
  std::array<bool, 4> groups{true, true, true, true};  // wanted groups
  std::array<bool, 6> slotOn{true, true, true, true, true, true};
  bool walkBack = false;  // look up each row's nearest date-shaped seed
  DateSeedShape window;
  size_t maxRows = kMaxHoneyRows;
  RunProgress* progress = nullptr;
};

struct SlatherRow {
  int64_t frame = 0;
  uint32_t seed = 0;
  Slathering s;
  int64_t framesBack = -1;  // -1: not looked up or none found
  uint32_t dateSeed = 0;
};

struct HoneyFilter {
  int nature = -1;
  int gender = -1;                             // Gender, -1 any
  std::array<int, 6> ivMin{0, 0, 0, 0, 0, 0};  // storage order
  std::array<int, 6> ivMax{31, 31, 31, 31, 31, 31};
  bool shinyOnly = false;
  int levelMin = 5;
};

struct HoneyBattleRequest {
  int version = 2;
  TreeGroup group = TreeGroup::Munchlax;  // the slathered tree's group and slot
  int slot = 0;
  CreatureLead lead = CreatureLead::None;
  int syncNature = 0;
  uint32_t tid = 0, sid = 0;
  uint32_t seed = 0;
  int64_t firstFrame = 0;
  int64_t frameCount = 1000;
  HoneyFilter filter;
  size_t maxRows = kMaxHoneyRows;
  RunProgress* progress = nullptr;
};

struct HoneySearchRequest {
  int version = 2;
  TreeGroup group = TreeGroup::Munchlax;
  int slot = 0;
  std::array<bool, kCreatureLeadCount> leads{true, false, false, false, false, false};
  int syncNature = -1;  // -1: a Synchronize lead of any nature
  uint32_t tid = 0, sid = 0;
  HoneyFilter filter;  // its IV ranges are enumerated
  DateSeedShape window;
  int dateSeeds = 1;  // date-shaped seeds looked for behind each battle (1-100; the nearest in its row)
  size_t maxRows = 1000;
  RunProgress* progress = nullptr;
};

struct HoneyBattleRow {
  int64_t frame = 0;  // list: the frame; search: frames after the nearest date seed (-1 none)
  uint32_t dateSeed = 0;
  int32_t otherDates = 0;  // search: the other date-shaped seeds found behind the battle's seed
  HoneyBattle b;
};

struct HoneyOutcome {
  bool stopped = false;
  bool truncated = false;
  size_t rows = 0;
  uint32_t capIvs = 0;  // search, truncated: the IV combination the row limit was reached at
};

using SlatherRowsSink = std::function<void(std::vector<SlatherRow>&&)>;
using HoneyRowsSink = std::function<void(std::vector<HoneyBattleRow>&&)>;

// Each throws ConvertError for a bad request, before any row.
HoneyOutcome ListSlathering(const SlatherRequest& r, const SlatherRowsSink& onRows);
HoneyOutcome ListHoneyBattles(const HoneyBattleRequest& r, const HoneyRowsSink& onRows);
// Every battle seed whose creature has IVs in the filter's ranges (and passes
// the rest of it), one row per battle with the frames from its nearest date
// seed, in IV order (HP outermost, best first: ivorder.h).
HoneyOutcome SearchHoneyBattles(const HoneySearchRequest& r, const HoneyRowsSink& onRows);

// The species a slathered slot holds (0 for group none).
uint16_t HoneySpecies(int version, TreeGroup group, int slot);

const std::vector<TableColumn<SlatherRow>>& SlatherColumns();
const std::vector<TableColumn<HoneyBattleRow>>& HoneyBattleColumns();
// The search's columns; kHoneyOtherDatesHeader: the count of the other
// date-shaped seeds found.
inline constexpr const char* kHoneyOtherDatesHeader = "ほかの初期シード";
const std::vector<TableColumn<HoneyBattleRow>>& HoneySearchColumns();
