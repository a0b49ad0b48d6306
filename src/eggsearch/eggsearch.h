#pragma once
// Planning a D/P/Pt egg from the boot: every initial seed of a date range and
// a delay range, and for each the egg the day-care makes from it.
//
// PID (when the egg is made): the twister seeded with the initial seed; the
// output at MT advance k (0: the first output after the boot) is the egg's
// PID, re-rolled for the international marriage. IVs (when the egg is picked
// up): the egg of the inheritance model from the seed LCG advance a steps
// after the initial seed (the same seed as line a of the continuous list).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/bootseed.h"
#include "platform/progress.h"
#include "platform/table.h"

// What a run searches: the PID of the egg, its IVs, or both from one boot.
enum class EggPart { Pid, Ivs, Both };
inline constexpr int kEggPartCount = 3;
inline constexpr std::array<const char*, kEggPartCount> kEggPartCaptions = {"PID (タマゴができる時)",
                                                                            "個体値 (受け取る時)", "同じ起動で両方"};
inline constexpr std::array<const char*, kEggPartCount> kEggPartWords = {"pid", "ivs", "both"};

struct IntRange {
  int min = 0, max = 0;
  bool operator==(const IntRange&) const = default;
};

// The date and time fields the boot may have: one year, a range for each of
// the other fields (days past a month's end are skipped).
struct EggDateRange {
  int year = 2000;
  IntRange month{1, 12}, day{1, 31}, hour{0, 23}, minute{0, 59}, second{0, 59};
};

inline constexpr uint32_t kEveryNature = (1u << 25) - 1;
inline constexpr int kEggAnyValue = -1;

struct EggPidFilter {
  uint32_t natures = kEveryNature;  // bit n: nature n passes
  int ability = kEggAnyValue;       // 0 (PID bit 0 clear) or 1
  int gender = kEggAnyValue;        // a Gender value (core/species.h); needs a species
  bool shinyOnly = false;
};

struct EggIvFilter {
  std::array<int, 6> ivMin{0, 0, 0, 0, 0, 0};        // storage order
  std::array<int, 6> ivMax{31, 31, 31, 31, 31, 31};  // storage order
  int hpType = kEggAnyValue;
  int hpMinPower = 30;
};

inline constexpr int64_t kMaxEggDelay = 10000000;
inline constexpr int64_t kMaxEggDelaySpan = 100000;
inline constexpr int kMaxEggAdvance = 9999;
inline constexpr size_t kMaxEggRows = 100000;

// Whether a Day-Care egg of D/P/Pt can hatch into the species: the first
// stage of a family that breeds (the babies, and without their incense the
// species above them), never a legendary, Ditto, Unown or Manaphy.
bool HatchesFromEgg(int dex);

struct BootEggRequest {
  EggPart part = EggPart::Pid;
  EggDateRange date;
  int64_t delayMin = 600, delayMax = 700;
  IntRange mtAdvances{0, 50};   // PID
  IntRange lcgAdvances{0, 50};  // IVs
  bool masuda = false;
  uint16_t dex = 0;  // the species the egg hatches into (0: none chosen, no gender)
  uint32_t tid = 0, sid = 0;
  EggPidFilter pidFilter;
  std::array<int32_t, 12> parentIVs{};  // the first parent's six IVs, then the second's; storage order
  EggIvFilter ivFilter;
  size_t maxRows = kMaxEggRows;
  bool plainMt = false;             // std::mt19937 per seed (the reference)
  RunProgress* progress = nullptr;  // seeds done; may stop the run at a whole row
};

inline constexpr int8_t kNoGender = -1;

struct BootEggRow {
  uint32_t seed = 0;  // the initial seed
  DateTime time;      // the earliest date and time of the ranges that give the seed
  int64_t delay = 0;
  // PID part (mtAdvance -1: not searched)
  int mtAdvance = -1;
  uint32_t pid = 0;
  uint16_t dex = 0;           // the egg's species: the mother's, or Nidoran♂ / Volbeat by PID bit 15
  int8_t gender = kNoGender;  // a Gender value, kNoGender without a species
  bool shiny = false;
  // IV part (lcgAdvance -1: not searched)
  int lcgAdvance = -1;
  uint32_t ivSeed = 0;             // the seed lcgAdvance steps after the initial seed
  uint32_t ivs = 0;                // the egg's IV composite
  uint8_t stats[3] = {0, 0, 0};    // inherited stat of each pick (storage index)
  uint8_t parents[3] = {0, 0, 0};  // 0: deposited first, 1: second
};

struct BootEggOutcome {
  int64_t total = 0;  // seeds of the request
  bool stopped = false;
  bool truncated = false;  // maxRows rows were found before the end
  size_t rows = 0;
  // truncated: the delay the row limit was reached at, and the seeds after
  // the delay and hour in progress then, which were not searched.
  int64_t capDelay = 0;
  int64_t unsearched = 0;
};

using BootEggSink = std::function<void(std::vector<BootEggRow>&&)>;

// The egg's species for the mother's species and the PID: Nidoran♀ and
// Illumise give Nidoran♂ and Volbeat when PID bit 15 is set.
uint16_t EggSpecies(uint16_t dex, uint32_t pid);
// The PID part of a row from an MT output.
void FillEggPid(BootEggRow& row, uint32_t mtOutput, const BootEggRequest& r);

// Throws ConvertError naming a field out of its range.
void CheckBootEggRequest(const BootEggRequest& r);
// Seeds of the request (delays × hours × top bytes the date range can make).
int64_t BootEggSeedCount(const BootEggRequest& r);
// Seeds in the order delay, hour, top byte; each seed's rows by advance (both:
// every PID advance with every IV advance). Rows are handed over in batches,
// at most one per delay. Throws ConvertError as CheckBootEggRequest does.
BootEggOutcome SearchBootEggs(const BootEggRequest& r, const BootEggSink& onRows);

// What a run its row limit cut short left out, and the filters to tighten.
std::string BootEggLimitNote(const BootEggOutcome& out);

// The columns of a part's rows.
const std::vector<TableColumn<BootEggRow>>& BootEggColumns(EggPart part);
