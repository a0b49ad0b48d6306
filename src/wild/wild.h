#pragma once
// Wild encounters of Diamond, Pearl and Platinum as the games make them: each
// version's tables with time of day, swarm, Poké Radar, GBA cartridge and the
// daily species, grass, surfing and the three rods, every lead ability that
// changes the draws. Forward (frames → creatures) and backward (IVs → every
// seed and frame an encounter gives them from).
//
// Draws of one encounter, d being the upper half of each step:
//   rods: bite check d/100 < rate; in the Feebas room a tile test d/2
//   slot: Magnet Pull / Static first d/2, and when 0 (and some but not all
//         slots are of the type) d % count among those slots; else d/100
//   level: water d % (max - min + 1) + min; with Pressure and the like a d/2
//         (none on land inside a radar patch): not 0 gives the top level
//   Cute Charm on a species with two genders: d/3, not 0 charms
//   nature: Synchronize d/2 (0: the lead's nature), else d/25
//   PID pairs until PID mod 25 is the nature (none when charmed)
//   two IV draws, then the held item d % 100
// where d/n means d / (0xFFFF / n + 1).
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/progress.h"
#include "platform/table.h"
#include "wild/wilddata.h"

enum class WildVersion { Diamond, Pearl, Platinum };
inline constexpr std::array<const char*, kVersionCount> kVersionNames = {"ダイヤモンド", "パール", "プラチナ"};
inline constexpr std::array<const char*, kVersionCount> kVersionCodes = {"D", "P", "Pt"};

enum class EncounterKind { Grass, Surf, OldRod, GoodRod, SuperRod };
inline constexpr int kKindCount = 5;
inline constexpr std::array<const char*, kKindCount> kKindNames = {"草むら", "なみのり", "ボロのつりざお",
                                                                   "いいつりざお", "すごいつりざお"};
enum class TimeOfDay { Morning, Day, Night };  // morning keeps the base slots
inline constexpr int kTimeCount = 3;
inline constexpr std::array<const char*, kTimeCount> kTimeNames = {"朝", "昼", "夜"};
// The cartridge in the GBA slot.
enum class GbaCart { None, Ruby, Sapphire, Emerald, FireRed, LeafGreen };
inline constexpr int kGbaCount = 6;
inline constexpr std::array<const char*, kGbaCount> kGbaNames = {"なし",       "ルビー",         "サファイア",
                                                                 "エメラルド", "ファイアレッド", "リーフグリーン"};
// Which rod frames a list or search keeps.
enum class BiteChoice { Any, BitesOnly, NoBitesOnly };
inline constexpr int kBiteCount = 3;
inline constexpr std::array<const char*, kBiteCount> kBiteNames = {"すべて", "釣れたときだけ", "釣れないときだけ"};

enum class Lead { None, Synchronize, CuteCharmMale, CuteCharmFemale, MagnetPull, Static, Pressure, CompoundEyes };
inline constexpr int kLeadCount = 8;
inline constexpr std::array<const char*, kLeadCount> kWildLeadNames = {"特に無し",
                                                                       "シンクロ",
                                                                       "メロメロボディ♂",
                                                                       "メロメロボディ♀",
                                                                       "じりょく",
                                                                       "せいでんき",
                                                                       "プレッシャー・はりきり・やるき",
                                                                       "ふくがん"};

inline constexpr int kFeebasDex = 349;
inline constexpr int kFeebasBank = 22;  // Mt. Coronet B1F
inline constexpr int kTrophyGardenBank = 117;
inline constexpr int kGreatMarshFirstBank = 23;
inline constexpr int kGreatMarshLastBank = 28;

// Where and how the encounter happens.
struct EncounterSettings {
  WildVersion version = WildVersion::Platinum;
  int bank = 0;
  EncounterKind kind = EncounterKind::Grass;
  TimeOfDay timeOfDay = TimeOfDay::Morning;
  bool swarm = false;
  bool radar = false;
  GbaCart gba = GbaCart::None;
  // The day's species: Trophy Garden slots 6 and 7, Great Marsh daily[0] in
  // both; 0 keeps the base slots.
  std::array<uint16_t, 2> daily{0, 0};
  bool feebasTile = false;  // standing on a Feebas tile (Mt. Coronet B1F, rods)
};

inline bool IsWater(EncounterKind k) { return k != EncounterKind::Grass; }
inline bool IsFishing(EncounterKind k) { return k != EncounterKind::Grass && k != EncounterKind::Surf; }

struct WildSlot {
  uint16_t dex = 0;
  uint8_t minLevel = 0, maxLevel = 0;
};

// The table an encounter draws from, with every replacement applied.
struct EncounterTable {
  int count = 0;  // 12 land, 5 water
  uint8_t rate = 0;
  bool water = false;
  bool fishing = false;
  bool feebasRoom = false;
  std::array<WildSlot, 12> entries{};
};

// Throws ConvertError when the bank has no such table in the version, or a
// daily species is not one of the location's.
EncounterTable BuildTable(const EncounterSettings& s);

// Location lists: the banks with a land table, or with water tables in the
// version, in the order of the Sweet Scent page's map lists, and their names.
std::vector<int> LocationBanks(WildVersion version, EncounterKind kind);
const char* LocationName(int bank, EncounterKind kind);
// A name of LocationName (the first bank of that name) or a bank number;
// -1 when neither.
int FindLocation(const std::string& text, WildVersion version, EncounterKind kind);
// The species the location offers as the day's (empty: none).
std::vector<uint16_t> DailySpecies(WildVersion version, int bank);

// The held items of a species in a version.
std::array<uint8_t, 2> HeldItems(WildVersion version, int dex);

struct WildFilter {
  std::array<bool, 12> slotOn{true, true, true, true, true, true, true, true, true, true, true, true};
  uint16_t dex = 0;                                  // 0: any species
  int nature = -1;                                   // -1 any
  int ability = -1;                                  // -1 any, 0, 1
  int gender = -1;                                   // -1 any, 0 ♂, 1 ♀, 2 genderless
  std::array<int, 6> ivMin{0, 0, 0, 0, 0, 0};        // storage order
  std::array<int, 6> ivMax{31, 31, 31, 31, 31, 31};  // storage order
  int hpType = -1;                                   // -1 any
  int hpMinPower = 30;
  bool shinyOnly = false;
  uint32_t tid = 0, sid = 0;
  BiteChoice bite = BiteChoice::Any;  // rods only
};

struct WildRow {
  int64_t frame = 0;  // the list's frame; in a search, frames after the date seed (-1: none)
  // search: the other date-shaped seeds found behind seed (of dateSeeds looked
  // for); 64 bits keep the row free of padding, so that rows compare bytewise
  int64_t otherDates = 0;
  uint32_t seed = 0;      // the seed the encounter's draws start from
  uint32_t dateSeed = 0;  // search: the date-shaped seed `frame` frames before
  uint32_t pid = 0;
  uint32_t ivs = 0;     // IV composite
  uint32_t ivSeed = 0;  // the seed before the two IV draws
  uint16_t dex = 0;
  uint8_t slot = 0;
  uint8_t level = 0;
  uint8_t item = 0;
  uint8_t band = 0;  // Chatot's band when heard at this frame (the draw after seed)
  uint8_t lead = 0;  // Lead
  uint8_t syncNature = 0;
  int8_t gender = 0;  // 0 ♂, 1 ♀, 2 genderless
  bool bite = true;
  bool shiny = false;
  bool charmed = false;
};

// ---- Generator ---------------------------------------------------------------

inline constexpr int64_t kMaxWildFrames = 100000000;
inline constexpr size_t kMaxWildRows = 1000000;

struct WildListRequest {
  EncounterSettings encounter;
  Lead lead = Lead::None;
  int syncNature = 0;
  uint32_t seed = 0;
  bool currentSeed = true;  // frame 0 starts at the seed itself, else one step before
  int64_t firstFrame = 0;
  int64_t frameCount = 1000;
  WildFilter filter;
};

struct WildOutcome {
  int64_t total = 0;  // frames or IV combinations of the request
  bool stopped = false;
  bool truncated = false;  // more than kMaxWildRows (or the search's limit) matched
  size_t rows = 0;
  uint32_t capIvs = 0;  // search, truncated: the IV combination the row limit was reached at
};

using WildRowsSink = std::function<void(std::vector<WildRow>&&)>;

// Throws ConvertError for a bad request (before any row). The progress counts
// frames (the list) or IV combinations (the search) done; the run ends at the
// next check point after a stop request.
WildOutcome ListWild(const WildListRequest& r, RunProgress& control, const WildRowsSink& onRows);

// ---- Searcher ----------------------------------------------------------------

struct WildSearchRequest {
  EncounterSettings encounter;
  std::array<bool, kLeadCount> leads{true, false, false, false, false, false, false, false};
  int syncNature = -1;  // -1: a Synchronize lead of any nature
  WildFilter filter;    // its IV ranges are enumerated
  uint32_t dateMin = 0x256, dateMax = 0x1000;
  bool evenOnly = true;
  int32_t walkLimit = 999999;
  int dateSeeds = 1;  // date-shaped seeds looked for behind each encounter (1-100; the nearest in its row)
  size_t maxRows = 1000;
};

inline constexpr int64_t kMaxSearchCombinations = int64_t{32} * 32 * 32 * 32 * 32 * 32;

// One row per encounter with its nearest date-shaped seed, in IV order (HP
// outermost, best first: ivorder.h), within one IV combination by seed.
// Throws ConvertError for a bad request.
WildOutcome SearchWild(const WildSearchRequest& r, RunProgress& control, const WildRowsSink& onRows);

// ---- One encounter -------------------------------------------------------------

// The encounter made from `seed` (the seed before its first draw) under one
// lead. Used by both directions; exposed for tests and replay.
WildRow EncounterAt(const EncounterTable& table, const EncounterSettings& s, Lead lead, int syncNature, uint32_t seed);

// ---- Tables ------------------------------------------------------------------

std::string GenderText(int gender);  // ♂ ♀ -
const std::vector<TableColumn<WildRow>>& WildListColumns();
// The search's columns; kWildOtherDatesHeader: the count of the other
// date-shaped seeds found.
inline constexpr const char* kWildOtherDatesHeader = "ほかの初期シード";
const std::vector<TableColumn<WildRow>>& WildSearchColumns();
