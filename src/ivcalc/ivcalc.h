#pragma once
// The IV calculator: from the stats a creature shows (one line per level it
// was seen at) to the IVs each stat may have, narrowed by the characteristic
// and the Hidden Power. Stats, EVs and IV sets are in the games' order (HP,
// Attack, Defense, Speed, Sp. Attack, Sp. Defense; kDisplayToStorage maps the
// summary screen's order onto it).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/identify_ranges.h"
#include "platform/table.h"

// The stats seen at one level.
struct StatLine {
  int level = 1;
  int stats[6] = {0, 0, 0, 0, 0, 0};
  int evs[6] = {0, 0, 0, 0, 0, 0};
};

struct IvCalcRequest {
  int dex = 1;
  int form = 0;    // the games' form number; 0 the species' own stats
  int nature = 0;  // 0-24
  std::vector<StatLine> lines;
  std::optional<int> characteristic;  // stat * 5 + highest IV mod 5
  std::optional<int> hiddenPowerType;
  std::optional<int> hiddenPowerPower;
};

// A stat no IV gives: which stat, at which line, and the values IVs 0-31 give
// there. A stat every line allows on its own but no IV fits in all of them
// has line -1.
struct IvCalcError {
  int stat = 0;  // games' order
  int line = 0;
  int level = 0;
  int given = 0;
  int lowest = 0;
  int highest = 0;
};

struct IvCalcResult {
  uint32_t fits[6] = {0, 0, 0, 0, 0, 0};  // IVs the stats allow (bit v: IV v)
  IvNarrowing narrowed;                   // what also fits the characteristic and the Hidden Power
  uint64_t combinations = 0;              // six-IV combinations left after the narrowing
  std::optional<IvCalcError> error;
};

// The stat a creature has (stat in the games' order; Shedinja's HP is 1).
int StatValue(int dex, const uint8_t base[6], int stat, int iv, int ev, int level, int nature);

IvCalcResult CalculateIVs(const IvCalcRequest& rq);

// "攻撃: 12 はレベル5では出ない値です (個体値0〜31で9〜13)" and the like.
std::string IvCalcErrorText(const IvCalcError& e);

// The characteristic a text names (Japanese with full-width or plain spaces,
// or English with or without its final period), as stat * 5 + IV mod 5.
std::optional<int> CharacteristicOfText(std::string_view text);

// The identification rows' columns, for the window's table and the command
// line alike: current seed, start seed, pattern, IVs in display order, PID,
// nature, gender value and gender, ability, shiny.
const std::vector<TableColumn<IdentifyRangesRow>>& IdentifyRangesColumns();

// Reads "30-31,12/14,0-31,…": six fields in display order (H,A,B,C,D,S),
// each IVs and ranges a-b joined by '/', into sets in the games' order.
// Gives the message naming the text that is not one, or nothing.
std::optional<std::string> ReadIvSets(std::string_view text, uint32_t sets[6]);
