#pragma once
// The IV calculator page's inputs and their reading into the calculator's and
// the identification's requests. Texts are as typed; every read error is a
// ConvertError whose message quotes the offending text.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/identify_ranges.h"
#include "ivcalc/ivcalc.h"

// A species the page's species field names: its dex number and form.
struct SpeciesEntry {
  int dex = 0;
  int form = 0;
};

// What the species field completes over: every Japanese name in dex order,
// each form with stats of its own right after its species ("デオキシス(アタックフォルム)").
const std::vector<std::string>& SpeciesEntryNames();
// The species a field's text names: a Japanese or English name, or a form's
// entry; nothing for any other text.
std::optional<SpeciesEntry> SpeciesOfEntry(std::string_view text);

// One line of stats as typed, in display order (H A B C D S); an empty EV
// field is 0.
struct IvStatLineForm {
  std::string level;
  std::array<std::string, 6> stats;
  std::array<std::string, 6> evs;
  // A line whose stats are all empty is left out.
  bool Empty() const;
};

struct IvCalcForm {
  std::string species;
  int nature = 0;  // 0-24
  std::vector<IvStatLineForm> lines;
  int characteristic = -1;  // stat * 5 + IV mod 5; -1: not known
  int hpType = -1;          // 0-15; -1: not known
  std::string hpPower;      // empty: not known
};

IvCalcRequest ReadIvCalcForm(const IvCalcForm& f);

// The identification's own inputs beside the calculator's.
struct IvIdentifyForm {
  std::array<bool, 3> patterns{true, true, true};  // ListPattern order
  std::string tid = "0", sid = "0";
  std::string limit = "10000";
};

// The request that looks the narrowed IVs up with the creature's nature and
// its species' gender ratio.
IdentifyRangesRequest ReadIvIdentify(const IvIdentifyForm& f, const IvCalcRequest& calc, const IvNarrowing& ivs);
