#pragma once
// Fixed encounters of Diamond, Pearl and Platinum as the games make them:
// starters, fossils, gifts, gift eggs, stationary and legendary battles,
// roamers and event creatures. Forward (frames → creatures) and backward (IVs
// → every seed and frame a creature with them comes from).
//
// Draws of one creature, d being the upper half of each step and d/n meaning
// d / (0xFFFF / n + 1):
//   Method 1 (gifts, eggs, roamers): PID low, PID high, IV1, IV2
//   Method J (scripted battles): with Cute Charm on a species of random
//     gender d/3 (not 0 charms: the PID is made from the nature, no draws);
//     nature: Synchronize d/2 (0 takes the lead's nature), else d/25; PID
//     pairs until PID mod 25 is the nature; IV1, IV2
//   the Ranger's Manaphy egg: IV1, IV2 (its PID comes from the clock)
// Platinum's three roaming birds are let loose by one script in the order
// Moltres, Zapdos, Articuno; after each bird's four draws the game picks its
// route with at least one draw, so Zapdos starts 4 + k1 and Articuno
// 8 + k1 + k2 draws after Moltres (each k at least 1).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/datewalk.h"
#include "core/staticcategory.h"
#include "platform/progress.h"
#include "platform/table.h"

inline constexpr int kFixedVersionCount = 3;
inline constexpr std::array<const char*, kFixedVersionCount> kFixedVersionCodes = {"D", "P", "Pt"};
inline constexpr std::array<const char*, kFixedVersionCount> kFixedVersionNames = {"ダイヤモンド", "パール",
                                                                                   "プラチナ"};

enum class StaticMethod : uint8_t { Method1, MethodJ, MysteryEgg };
inline constexpr std::array<const char*, 3> kStaticMethodNames = {"Method 1", "Method J", "配布タマゴ"};

// Leads a template lets change its creature (StaticTemplate::leads bits).
inline constexpr uint8_t kLeadsSync = 1;
inline constexpr uint8_t kLeadsCuteCharm = 2;

struct StaticTemplate {
  uint8_t version;  // 0 Diamond, 1 Pearl, 2 Platinum
  StaticCategory category;
  uint16_t dex;
  uint8_t level;
  StaticMethod method;
  uint8_t leads;
  int8_t bird;           // Platinum's roaming birds: 0 Moltres, 1 Zapdos, 2 Articuno; -1 otherwise
  const char* location;  // the sheet's place name (English)
  const char* place;     // the place as the games name it in Japanese
  const char* when;      // the condition to meet it, or ""
  const char* notes;     // the sheet's notes, or ""
};

inline constexpr int kStaticTemplateCount = 93;
extern const StaticTemplate kStaticTemplates[kStaticTemplateCount];

// The templates of a version grouped by category (kStaticCategoryNames'
// order), the sheet's order within a group: indices into kStaticTemplates.
std::vector<int> StaticTemplatesOf(int version);
// The species' name, with the place after it when the version has the
// species twice (Platinum's Giratina).
std::string StaticTemplateName(int index);
// A template of the version by its number in kStaticTemplates, its name as
// StaticTemplateName gives it (or as it was with the place in English,
// "ギラティナ/Distortion World"), or its species' Japanese or English name
// when that names one template; ConvertError otherwise.
int FindStaticTemplate(int version, const std::string& text);

enum class StaticLead : uint8_t { None, Synchronize, CuteCharmMale, CuteCharmFemale };
inline constexpr int kStaticLeadCount = 4;
inline constexpr std::array<const char*, kStaticLeadCount> kStaticLeadNames = {"特に無し", "シンクロ",
                                                                               "メロメロボディ♂", "メロメロボディ♀"};
inline constexpr std::array<const char*, kStaticLeadCount> kStaticLeadWords = {"none", "sync", "charm-m", "charm-f"};
// Whether the template offers the lead (its data's leads; None always).
bool LeadOffered(const StaticTemplate& t, StaticLead lead);

struct StaticFilter {
  std::array<uint32_t, 6> ivAllowed{~0u, ~0u, ~0u, ~0u, ~0u, ~0u};  // bit v: IV v allowed; storage order
  uint32_t natures = (1u << 25) - 1;                                // bit n: nature n allowed
  int ability = -1;                                                 // -1 any, 0, 1
  int gender = -1;                                                  // -1 any, 0 ♂, 1 ♀, 2 genderless
  int hpType = -1;                                                  // -1 any
  int hpMinPower = 30;
  bool shinyOnly = false;
  uint32_t tid = 0, sid = 0;
};
// IVs lo..hi of one stat (storage order).
inline constexpr uint32_t IvRangeMask(int lo, int hi) {
  return lo > hi ? 0u : static_cast<uint32_t>(((uint64_t{1} << (hi + 1)) - 1) & ~((uint64_t{1} << lo) - 1));
}

struct StaticRow {
  int64_t frame = 0;       // the list's frame; in a search, frames after the date seed (-1: none)
  uint32_t seed = 0;       // the seed the row's first draw is made from (for Zapdos and Articuno: Moltres')
  uint32_t dateSeed = 0;   // search: the nearest date-shaped seed, `frame` frames before seed
  int32_t otherDates = 0;  // search: the other date-shaped seeds found behind seed (of dateSeeds looked for)
  uint32_t pid = 0;
  uint32_t ivs = 0;     // IV composite
  uint32_t ivSeed = 0;  // the seed before the two IV draws
  int16_t tpl = 0;      // index in kStaticTemplates
  uint8_t lead = 0;     // StaticLead
  uint8_t syncNature = 0;
  int8_t gender = 2;   // 0 ♂, 1 ♀, 2 genderless
  uint8_t band = 0;    // Chatot's band when heard at this frame
  uint8_t before = 0;  // draws of the birds let loose before this one
  bool hasPid = true;  // false for the Manaphy egg: its PID comes from the clock
  bool charmed = false;
  bool shiny = false;
};

inline constexpr int64_t kMaxStaticFrames = 10000000;
inline constexpr size_t kMaxStaticRows = 1000000;
inline constexpr int kMaxExtraRoutePicks = 20;

struct StaticListRequest {
  int tpl = 0;
  StaticLead lead = StaticLead::None;
  int syncNature = 0;
  uint32_t seed = 0;
  bool currentSeed = true;  // frame 0 starts at the seed itself, else one step before
  int64_t firstFrame = 0;
  int64_t frameCount = 1000;
  int extraRoutePicks = 0;  // birds: rows for route picks beyond the minimum, 0..this many
  StaticFilter filter;
  RunProgress* progress = nullptr;
};

struct StaticSearchRequest {
  int tpl = 0;
  std::array<bool, kStaticLeadCount> leads{true, false, false, false};
  int syncNature = -1;  // -1: a Synchronize lead of any nature
  StaticFilter filter;  // the IVs it allows are enumerated
  DateSeedShape dates;  // the date-shaped seeds walked back to
  int dateSeeds = 1;    // date-shaped seeds looked for behind each encounter (the nearest one in its row)
  int extraRoutePicks = 0;
  size_t maxRows = 1000;
  RunProgress* progress = nullptr;
};

struct StaticOutcome {
  int64_t total = 0;  // frames or IV combinations of the request
  bool stopped = false;
  bool truncated = false;  // more rows than the run may give matched
  size_t rows = 0;
  uint32_t capIvs = 0;  // search, truncated: the IV combination the row limit was reached at
};

using StaticRowsSink = std::function<void(std::vector<StaticRow>&&)>;

// Throw ConvertError for a bad request (before any row); the checks alone
// are there for callers that must refuse before they write anything.
void CheckStaticList(const StaticListRequest& r);
void CheckStaticSearch(const StaticSearchRequest& r);
StaticOutcome ListStatic(const StaticListRequest& r, const StaticRowsSink& onRows);
// One row per encounter (its origin: the seed at the frame), with the nearest
// date-shaped seed and the count of the others found behind it; rows in IV
// order, best first (ivorder.h), within one IV combination by seed.
StaticOutcome SearchStatic(const StaticSearchRequest& r, const StaticRowsSink& onRows);

// The template's creature whose first draw is made from `seed` (for Zapdos
// and Articuno: the seed of the bird itself). Exposed for tests and replay.
StaticRow StaticAt(int tpl, StaticLead lead, int syncNature, uint32_t seed);
// Draws between Moltres' first draw and this bird's with `extraPicks` route
// picks beyond the minimum; 0 for any other template.
int DrawsBeforeBird(const StaticTemplate& t, int extraPicks);

// The Manaphy egg at hatching: while its PID is shiny for the hatching
// trainer's IDs the game steps it with x·0x6C078965 + 1.
struct ManaphyHatch {
  uint32_t pid = 0;
  int rerolls = 0;
};
ManaphyHatch HatchManaphy(uint32_t eggPid, uint32_t tid, uint32_t sid);

// ---- Tables ------------------------------------------------------------------

const std::vector<TableColumn<StaticRow>>& StaticListColumns();
// The search's columns: the encounter's seed, its nearest date-shaped seed and
// frames, the count of the others found (kOtherDatesHeader), the creature.
inline constexpr const char* kOtherDatesHeader = "ほかの初期シード";
const std::vector<TableColumn<StaticRow>>& StaticSearchColumns();
// Columns of a version's template list (the row is an index into kStaticTemplates).
const std::vector<TableColumn<int>>& StaticTemplateColumns();
// Columns of DateSeedsBehind's seeds.
const std::vector<TableColumn<DateSeedHit>>& DateSeedHitColumns();
