#pragma once
// How an egg takes its IVs from the day-care parents, the date-shaped random
// seeds tried by the egg search, and the two egg lists built from them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/eggivs.h"
#include "core/prng.h"
#include "core/values.h"
#include "platform/convert.h"
#include "platform/progress.h"
#include "platform/sink.h"

// A seed shaped like the game's date/time seed: upper byte from r, an hour
// 0-23 in bits 16-23 and a lower half of at most `limit`, re-drawn until it
// fits.
uint32_t RandomDateSeed(uint32_t r, uint32_t limit);

// The step of the date seeds' random state (kept by the window, saved in the
// settings file, mixed with the clock at start-up), once per search trial.
inline constexpr uint32_t NextDateSeedState(uint32_t s) { return NextSeed(s * 0x20090225u); }

// ---- The two egg lists ------------------------------------------------------

// Parent IV fields that hold no number count as these.
inline constexpr int32_t ParentIVDefault(int parent, int stat) { return (parent == 0 ? 80 : 90) + stat; }

struct EggSearchRequest {
  int32_t framesMin = 4;     // frames from the date seed to the egg; framesMax < framesMin
  int32_t framesMax = 4;     // is taken as framesMin = framesMax
  uint32_t lowMax = 0x2500;  // highest lower half of a date seed
  int64_t limit = 1;         // stop once more lines than this were written
  int64_t trials = 99999;    // date seeds tried
  int32_t parentIVs[12] = {};
  uint16_t ivMin[6] = {0, 0, 0, 0, 0, 0};  // storage order
  uint16_t hpType = 255;                   // 255: any
  int32_t hpMinPower = 0;                  // above 70 counts as 70
  RunProgress* progress = nullptr;         // eggs made; may stop the search early
};

// What the search's controls hold: the parents' IV edits (PIV00-PIV05 then
// PIV10-PIV15, storage order), the frame range, the date seed bound, the two
// limits, the filter's minimum IVs (IFIV0-IFIV5), its Hidden Power type item
// (IFHPT: 0 any, n the type n - 1, -1 no item) and power.
struct EggSearchForm {
  std::array<std::string, 12> parents{"0", "18", "24", "3", "0", "0", "20", "1", "13", "2", "0", "0"};
  std::string framesMin = "4";
  std::string framesMax = "4";
  std::string lowMax = "0x2500";
  std::string limit = "1";
  std::string trials = "99999";
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};
  int hpType = 0;
  std::string hpPower = "0";
};
// What the reader got, in the form's order. A frame range whose end lies
// below its start takes the end as its start (framesMinLowered). A field that
// holds no number stops the reading there: error holds its message.
struct EggSearchReading {
  EggSearchRequest request;
  bool framesMinLowered = false;
  std::optional<ConvertError> error;
};
// The frame range, the date seed bound and the limits are 64-bit integers
// (cut to their fields); the minimum IVs and the power integers; a parent
// field that holds no number counts as ParentIVDefault.
EggSearchReading ReadEggSearchForm(const EggSearchForm& form);

// The parents' IVs from their edits' texts, with ParentIVDefault for a text
// that holds no number.
void ReadParentIVTexts(const std::array<std::string, 12>& texts, int32_t parentIVs[12]);

struct EggSearchOutcome {
  int64_t found = 0;
  int64_t trialsRun = 0;
};

// Header of the search file (cp932 bytes, '\n' line end).
const std::string& EggSearchHeader();
// Tries date seeds from `state` on, writing every egg that passes the filter;
// `state` steps once per finished trial. Stops early when a write fails or
// the progress asks to stop.
EggSearchOutcome RunEggIVSearch(const EggSearchRequest& req, uint32_t& state, TextSink& out);

// Header of the continuous list (cp932 bytes).
const std::string& EggListHeader();
inline constexpr int kEggListLines = 20000;
// The egg of `count` consecutive seeds from `seed` on, one line each.
void WriteEggIVList(uint32_t seed, const int32_t parentIVs[12], int count, TextSink& out,
                    RunProgress* progress = nullptr);

// File names below the output folder.
inline constexpr const char* kEggSearchFile = "idenlist.txt";
inline constexpr const char* kEggListFile = "idenlist 連続.txt";
