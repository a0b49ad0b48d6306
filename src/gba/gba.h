#pragma once
// Wild and fixed encounters of Ruby, Sapphire, Emerald, FireRed and LeafGreen
// as the games make them, forward (frames → creatures) and backward (IVs →
// every seed and its frame from the game's initial seed).
//
// Draws of one wild encounter, d being the upper half of each step and every
// choice d % n:
//   rock smash (R/S/E): the encounter check d % 2880 < rate·16
//   fishing on Route 119 (R/S/E): the Feebas check d % 100 < 50 (on a Feebas tile)
//   land during a mass outbreak (R/S/E): d % 100 < 50 gives the outbreak species
//   slot: Emerald's Magnet Pull (land) / Static (land, surf) d % 2, 0 → d % count
//         among the slots of the type; else d % 100 against the percentages
//   level: d % (max − min + 1); Emerald's Hustle/Vital Spirit/Pressure d % 2,
//          0 → the maximum, else the drawn offset less one
//   Emerald's Cute Charm on a species with two genders: d % 3, not 0 charms
//   Safari Zone (R/S/E): d % 100 (the Pokéblock check)
//   nature: Emerald's Synchronize d % 2, 0 → the lead's; else d % 25
//   PID pairs (low, high) until the nature (and a charmed gender) match;
//   FR/LG Tanoby Unown: no nature, pairs (high, low) until the letter matches
//   IV1, IV2 (H-2: one draw before IV1; H-4: one between IV1 and IV2)
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/gbaclock.h"
#include "core/ivorder.h"
#include "core/staticcategory.h"
#include "gba/gbadata.h"
#include "platform/progress.h"
#include "platform/table.h"

enum class GbaGame : uint8_t { Ruby, Sapphire, Emerald, FireRed, LeafGreen };
inline constexpr int kGbaGameCount = 5;
inline constexpr std::array<const char*, kGbaGameCount> kGbaGameCodes = {"R", "S", "E", "FR", "LG"};
inline constexpr std::array<const char*, kGbaGameCount> kGbaGameNames = {"ルビー", "サファイア", "エメラルド",
                                                                         "ファイアレッド", "リーフグリーン"};
inline bool IsRubySapphire(GbaGame g) { return g == GbaGame::Ruby || g == GbaGame::Sapphire; }
inline bool IsFireRedLeafGreen(GbaGame g) { return g == GbaGame::FireRed || g == GbaGame::LeafGreen; }

enum class GbaKind : uint8_t { Grass, Surf, RockSmash, OldRod, GoodRod, SuperRod };
inline constexpr int kGbaKindCount = 6;
inline constexpr std::array<const char*, kGbaKindCount> kGbaKindCodes = {"grass", "surf", "rock",
                                                                         "old",   "good", "super"};
inline constexpr std::array<const char*, kGbaKindCount> kGbaKindNames = {
    "草むら", "なみのり", "いわくだき", "ボロのつりざお", "いいつりざお", "すごいつりざお"};
inline bool IsRod(GbaKind k) { return k == GbaKind::OldRod || k == GbaKind::GoodRod || k == GbaKind::SuperRod; }

// Where the interrupt falls among the draws: none (H-1), before IV1 (H-2),
// between IV1 and IV2 (H-4). Fixed encounters call them Method 1, 2 and 4.
enum class GbaMethod : uint8_t { H1, H2, H4 };
inline constexpr int kGbaMethodCount = 3;
inline constexpr std::array<const char*, kGbaMethodCount> kGbaMethodCodes = {"H1", "H2", "H4"};
inline constexpr std::array<const char*, kGbaMethodCount> kGbaMethodNames = {"H-1", "H-2", "H-4"};
inline constexpr std::array<const char*, kGbaMethodCount> kStaticMethodCodes = {"1", "2", "4"};
inline constexpr std::array<const char*, kGbaMethodCount> kGbaStaticMethodNames = {"Method 1", "Method 2", "Method 4"};

// Only Emerald's wild code reads the lead's ability.
enum class GbaLead : uint8_t { None, Synchronize, CuteCharmMale, CuteCharmFemale, MagnetPull, Static, Pressure };
inline constexpr int kGbaLeadCount = 7;
inline constexpr std::array<const char*, kGbaLeadCount> kGbaLeadCodes = {"none",   "sync",   "charm-m", "charm-f",
                                                                         "magnet", "static", "pressure"};
inline constexpr std::array<const char*, kGbaLeadCount> kGbaLeadNames = {"特に無し",
                                                                         "シンクロ",
                                                                         "メロメロボディ♂",
                                                                         "メロメロボディ♀",
                                                                         "じりょく",
                                                                         "せいでんき",
                                                                         "プレッシャー・はりきり・やるき"};
// Why a lead is refused outside Emerald.
inline constexpr const char* kLeadNotInGameText =
    "ルビー・サファイア・ファイアレッド・リーフグリーンの野生の出現は先頭の特性を読みません "
    "(シンクロ・メロメロボディも効きません)";

// ---- Locations -----------------------------------------------------------------

// The header of a game's area: its Japanese name (with the floor or set where
// the area has several) or pret's map constant (the first header of the map,
// as the game looks it up); -1 when neither.
int FindGbaHeader(GbaGame game, const std::string& text);
// The headers of a game that have the table of the kind, in the game's order.
std::vector<int> GbaHeadersWith(GbaGame game, GbaKind kind);
bool HasTable(const GbaHeader& h, GbaKind kind);

// ---- Encounters ------------------------------------------------------------------

struct GbaEncounter {
  GbaGame game = GbaGame::Emerald;
  int header = 0;  // index into kGbaHeaders; its game must be `game`
  GbaKind kind = GbaKind::Grass;
  bool feebasTile = false;  // fishing on a Feebas tile of Route 119 (R/S/E)
  bool outbreak = false;    // a mass outbreak is on at this map (R/S/E, land)
};

struct GbaFilter {
  std::array<bool, 12> slotOn{true, true, true, true, true, true, true, true, true, true, true, true};
  uint16_t dex = 0;                                  // 0: any species
  int nature = -1;                                   // -1 any
  int ability = -1;                                  // -1 any, 0, 1
  int gender = -1;                                   // -1 any, 0 ♂, 1 ♀, 2 genderless
  std::array<int, 6> ivMin{0, 0, 0, 0, 0, 0};        // storage order
  std::array<int, 6> ivMax{31, 31, 31, 31, 31, 31};  // storage order
  // The IVs each stat may take besides the range (bit v: IV v), storage order.
  std::array<uint32_t, 6> ivSets{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  int hpType = -1;  // -1 any
  int hpMinPower = 30;
  bool shinyOnly = false;
  uint32_t tid = 0, sid = 0;
};

// The IVs each stat of the filter allows (bit v: IV v), storage order.
inline std::array<uint32_t, 6> GbaAllowedIvs(const GbaFilter& f) {
  std::array<uint32_t, 6> m = IvRangeMasks(f.ivMin, f.ivMax);
  for (size_t k = 0; k < 6; ++k) m[k] &= f.ivSets[k];
  return m;
}

inline constexpr uint8_t kOutbreakSlot = 255;  // the row's slot when the outbreak species came
inline constexpr uint8_t kFeebasSlot = 254;    // the row's slot when Feebas came

// One wild or fixed encounter.
struct GbaRow {
  int64_t frame = 0;          // frames after the initial seed
  uint32_t seed = 0;          // the seed the encounter's draws start from
  uint32_t initialSeed = 0;   // the initial seed `frame` counts from (a search: the nearest)
  int32_t otherInitials = 0;  // a search: the request's other initial seeds within its frame limit
  uint32_t pid = 0;
  uint32_t ivs = 0;  // IV composite as the player meets it
  uint16_t dex = 0;
  uint16_t templ = 0;  // fixed encounters: index into kGbaStatics
  uint8_t slot = 0;
  uint8_t level = 0;
  uint8_t lead = 0;  // GbaLead
  uint8_t syncNature = 0;
  uint8_t method = 0;     // GbaMethod
  uint8_t letter = 255;   // Unown letter 0-27, 255 for other species
  int8_t gender = 0;      // 0 ♂, 1 ♀, 2 genderless
  bool encounter = true;  // rock smash: the encounter check passed
  bool shiny = false;
};

using GbaRowsSink = std::function<void(std::vector<GbaRow>&&)>;

struct GbaOutcome {
  uint64_t total = 0;  // frames or IV combinations of the request
  bool stopped = false;
  bool truncated = false;  // more than the limit matched
  size_t rows = 0;
  uint32_t capIvs = 0;  // search, truncated: the IV combination the row limit was reached at
};

inline constexpr int64_t kMaxGbaFrames = 100000000;
inline constexpr size_t kMaxGbaRows = 1000000;

struct GbaListRequest {
  GbaEncounter encounter;
  GbaMethod method = GbaMethod::H1;
  GbaLead lead = GbaLead::None;
  int syncNature = 0;  // the Synchronize lead's nature
  uint32_t initialSeed = 0;
  int64_t firstFrame = 0;
  int64_t frameCount = 1000;
  GbaFilter filter;
  RunProgress* progress = nullptr;
};

// Throws ConvertError for a bad request (before any row).
GbaOutcome ListGbaWild(const GbaListRequest& r, const GbaRowsSink& onRows);

struct GbaSearchRequest {
  GbaEncounter encounter;
  std::array<bool, kGbaMethodCount> methods{true, false, false};
  std::array<bool, kGbaLeadCount> leads{true, false, false, false, false, false, false};
  int syncNature = -1;  // -1: a Synchronize lead of any nature
  GbaFilter filter;     // its IV ranges are enumerated
  // The frame of each result counts from the nearest of these (at least one).
  std::vector<uint32_t> initialSeeds{0};
  int64_t maxFrame = 0xFFFFFFFFll;  // results further from every initial seed are dropped
  size_t maxRows = 1000;
  RunProgress* progress = nullptr;
};

// One row per encounter, its frame from the nearest initial seed with the count
// of the others within the frame limit; rows in IV order (HP outermost, best
// first: ivorder.h), by method, then by seed. Throws ConvertError for a bad
// request.
GbaOutcome SearchGbaWild(const GbaSearchRequest& r, const GbaRowsSink& onRows);

// The initial seeds behind a search row's encounter (its seed): each of the
// list within maxFrame frames, the nearest first (ties in the list's order).
struct GbaInitialHit {
  uint32_t seed = 0;
  int64_t frame = 0;
};
std::vector<GbaInitialHit> InitialSeedsBehind(uint32_t seed, const std::vector<uint32_t>& initials, int64_t maxFrame);
// The header of the search tables' count of the other initial seeds.
inline constexpr const char* kGbaOtherInitialsHeader = "ほかの初期シード";

// The encounter made from `seed` (the seed before its first draw).
GbaRow GbaWildAt(const GbaEncounter& e, GbaMethod method, GbaLead lead, int syncNature, uint32_t seed);

// ---- Fixed encounters ------------------------------------------------------------

// The templates of a game, in the sheet's order (indices into kGbaStatics).
std::vector<int> GbaStaticsOf(GbaGame game);
// A template of the game by its species' Japanese name (first of that name)
// or its index among GbaStaticsOf; -1 when neither.
int FindGbaStatic(GbaGame game, const std::string& text);

struct GbaStaticListRequest {
  int templ = 0;  // index into kGbaStatics
  GbaMethod method = GbaMethod::H1;
  uint32_t initialSeed = 0;
  int64_t firstFrame = 0;
  int64_t frameCount = 1000;
  GbaFilter filter;
  RunProgress* progress = nullptr;
};
GbaOutcome ListGbaStatic(const GbaStaticListRequest& r, const GbaRowsSink& onRows);

struct GbaStaticSearchRequest {
  int templ = 0;
  std::array<bool, kGbaMethodCount> methods{true, false, false};
  GbaFilter filter;  // IVs as generated (for a roamer with the IV bug, before it)
  std::vector<uint32_t> initialSeeds{0};
  int64_t maxFrame = 0xFFFFFFFFll;
  size_t maxRows = 1000;
  RunProgress* progress = nullptr;
};
GbaOutcome SearchGbaStatic(const GbaStaticSearchRequest& r, const GbaRowsSink& onRows);

GbaRow GbaStaticAt(int templ, GbaMethod method, uint32_t seed);
// What R/S and FR/LG make of a roamer's IVs each time it is met: the HP IV and
// the low 3 bits of Attack stay, every other IV is 0.
inline constexpr uint32_t RoamerBugIVs(uint32_t ivs) { return ivs & 0xFF; }

// ---- Tables ----------------------------------------------------------------------

const std::vector<TableColumn<GbaRow>>& GbaListColumns();
const std::vector<TableColumn<GbaRow>>& GbaSearchColumns();
const std::vector<TableColumn<GbaRow>>& GbaStaticListColumns();
const std::vector<TableColumn<GbaRow>>& GbaStaticSearchColumns();
