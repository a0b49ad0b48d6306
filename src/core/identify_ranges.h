#pragma once
// Seed identification from a set of possible values per IV: every
// combination of the sets is looked up under each chosen pattern of the list
// page with the table-free recovery, and each seed found becomes a row with
// the creature it makes. One IV set per stat is the exact identification.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/identify.h"
#include "core/species.h"
#include "platform/progress.h"

// Bit v of a mask: IV v is possible.
inline constexpr uint32_t kAllIVs = 0xFFFFFFFFu;

// The IVs of one creature left possible, per stat in the games' order (HP,
// Attack, Defense, Speed, Sp. Attack, Sp. Defense), and the narrowing that
// ties stats together.
struct IvNarrowing {
  uint32_t sets[6] = {kAllIVs, kAllIVs, kAllIVs, kAllIVs, kAllIVs, kAllIVs};
  // stat * 5 + highest IV mod 5, the index of kCharacteristicJa/En.
  std::optional<int> characteristic;
  std::optional<int> hiddenPowerType;   // 0-15, kHiddenPowerTypeNames
  std::optional<int> hiddenPowerPower;  // 30-70
};

// Whether six IVs (games' order) fit the Hidden Power given. The
// characteristic needs the PID as well (CharacteristicStat).
bool FitsHiddenPower(const IvNarrowing& n, const uint32_t iv[6]);

// "0-3/13/30-31" for an IV set: its values and runs joined with '/'.
std::string IvSetText(uint32_t mask);

struct IdentifyRangesRow;
// Takes rows as the run finds them, a batch at a time.
using IdentifyRangesSink = std::function<void(std::vector<IdentifyRangesRow>&& batch)>;

struct IdentifyRangesRequest {
  IvNarrowing ivs;
  std::optional<int> nature;  // 0-24; every nature when not given
  std::vector<ListPattern> patterns = {ListPattern::NormalDPorGBA, ListPattern::NonEventDPorGBA,
                                       ListPattern::NormalGBA};
  std::optional<uint8_t> genderRatio;  // the species' ratio byte; the gender is shown with it
  uint16_t tid = 0;
  uint16_t sid = 0;
  size_t limit = 10000;  // rows at most
  // With a sink the rows go there in batches (the last one when the run
  // ends) and the result keeps none.
  IdentifyRangesSink sink;
  RunProgress* progress = nullptr;
};

struct IdentifyRangesRow {
  uint32_t seed;       // the current seed, as the exact identification gives it
  uint32_t startSeed;  // the seed whose next draw is the PID's low half
  ListPattern pattern;
  uint8_t ivs[6];  // games' order
  uint32_t pid;
  uint8_t nature;
  uint8_t ability;  // 0 or 1 (PID bit 0)
  std::optional<Gender> gender;
  bool shiny;
};

struct IdentifyRangesResult {
  std::vector<IdentifyRangesRow> rows;  // every row, without a sink
  size_t found = 0;                     // rows found
  uint64_t combinations = 0;            // IV combinations looked up (after Hidden Power)
  bool limitReached = false;            // rows stopped at the limit
  bool halted = false;                  // stopped on request
};

// Rows in pattern order, then combination order (the IVs in the games'
// order compared as a tuple, ascending), then the recovery's seed order.
IdentifyRangesResult IdentifyFromRanges(const IdentifyRangesRequest& rq);
