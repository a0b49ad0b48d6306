#pragma once
// The Sweet Scent simulator: what the game produces frame by frame when an
// encounter starts at a given frame (output/filter2.txt), and the backward
// search for seeds from which the encounter routine makes a wanted creature,
// each with the nearest earlier date/time-shaped seed (output/filter3.txt).
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "core/filters.h"
#include "platform/freespace.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "platform/sink.h"
#include "sweetscent/encounters.h"

// The lead's ability: synchronize (its nature passes on half of the time), one
// that costs an extra draw before the nature, or none of effect.
enum class LeadAbility { Synchronize = 0, ExtraDraw = 1, None = 2 };
// Items of the lead ability combo L2AbiList, in LeadAbility order: the one
// table of their captions.
inline constexpr std::array<const char*, 3> kLeadItems = {"シンクロ", "やるきはりきりプレッシャー", "特に無し"};
inline constexpr int kLeadSynchronize = static_cast<int>(LeadAbility::Synchronize);
inline constexpr int kLeadExtraDraw = static_cast<int>(LeadAbility::ExtraDraw);
inline constexpr int kLeadNone = static_cast<int>(LeadAbility::None);
// The lead of an item index; no item (-1) or any other index reads as none.
inline LeadAbility LeadAbilityOfItem(int item) {
  return item == kLeadSynchronize ? LeadAbility::Synchronize
         : item == kLeadExtraDraw ? LeadAbility::ExtraDraw
                                  : LeadAbility::None;
}

// Where in the game's encounter routine a simulation starts (the radio buttons
// L2Start01 to L2Start04): at the encounter slot, at the nature decision, at
// the PID (no nature decision), or at the IVs.
enum class StartPoint { Slot = 1, Nature = 2, PID = 3, IVs = 4 };
// The start point of a radio button number 1 to 4; any other number reads as
// the first.
inline StartPoint StartPointOf(int number) {
  return number >= 2 && number <= 4 ? static_cast<StartPoint>(number) : StartPoint::Slot;
}

// What the page's controls hold when a run starts: edit texts as typed, combo
// item indexes (-1: the text matches no item), check states.
struct SweetScentForm {
  std::string seed = "0";         // L2Seed
  bool currentSeed = true;        // L2SeedFlag
  std::string counter = "65535";  // L2Counter
  std::array<bool, kLandSlots> slotBoxes{true, true, true, true, true, true, true, true, true, true, true, true};
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};        // storage order
  std::array<std::string, 6> ivMax{"31", "31", "31", "31", "31", "31"};  // storage order
  int hpType = 0;                                                        // L2HPT item
  std::string hpPower = "0";
  int nature = 0;  // L2Nature item
  std::string genderMax = "255";
  int ability = 0;  // L2Ability item
  bool shiny = false;
  std::string tid = "0";
  std::string sid = "0";
  int lead = kLeadNone;      // L2AbiList item, -1: none
  int syncNature = 0;        // L2AbiSyncList item
  int encountType = 0;       // L2EncountType item
  int landMap = 113;         // L2MapList item
  int waterMap = 0;          // L2MapListWater item
  std::string offset = "0";  // L2Offset
  int startPoint = 1;        // number of the start point checked when the run starts
};

struct SweetScentSettings {
  int32_t frameCount = 0;
  std::array<bool, kLandSlots> slotEnabled{};
  uint16_t ivMin[6] = {0, 0, 0, 0, 0, 0};
  uint16_t ivMax[6] = {31, 31, 31, 31, 31, 31};
  uint16_t hpType = 255;
  int32_t hpMinPower = 0;
  cIVsFilter ivFilter;
  uint16_t nature = 255;
  uint16_t genderMax = 255;
  uint16_t ability = 255;
  bool shinyOnly = false;
  int32_t tid = 0;
  int32_t sid = 0;
  cPIDFilter pidFilter;
  uint16_t natureCode = 255;      // 0-24 synchronize nature, 255 none, 254 no nature decision
  uint16_t leadNatureCode = 255;  // natureCode before start point 3 turns it into 254
  bool leadExtraDraw = false;
  bool surfing = false;
  EncounterRow row;
  uint32_t baseSeed = 0;
  int32_t offset = 0;
};

// Reads the settings in the form's order; a field that holds no number raises
// ConvertError. A filter combo with no selected item means no restriction; a
// lead combo with no selected item, or a synchronize lead whose nature combo
// has none, reads as no lead ability, so the nature decision always gets a
// code it knows.
SweetScentSettings ReadSweetScentSettings(const SweetScentForm& form);

// The further inputs of the time-adjustment search.
struct TimeSeedForm {
  std::string lowMin = "0x256";                                        // L2R4LimitMin
  std::string lowMax = "0x1000";                                       // L2R4LimitMax
  std::string countLimit = "1";                                        // L2CountLimit
  std::array<bool, 6> descending{true, true, true, true, true, true};  // L2IVrFlag0-5, storage order
};
struct TimeSeedSettings {
  uint32_t dateMin = 0x256;
  uint32_t dateMax = 0x1000;
  int32_t countLimit = 1;
  std::array<bool, 6> descending{true, true, true, true, true, true};
};
TimeSeedSettings ReadTimeSeedSettings(const TimeSeedForm& form);

// The page's choices a running list or search reads while it lasts: the
// start point (at every frame / candidate) and L2R4Limit3, even counts only
// (at every written line). The window may change them during the run.
struct LiveChoices {
  std::atomic<StartPoint> startPoint{StartPoint::Slot};
  std::atomic<bool> evenOnly{true};
};

struct RunResult {
  bool stopped = false;  // ended by the stop request or a failed write
  int64_t frames = 0;    // frames (combinations) done
  int lines = 0;         // lines written below the header
};

inline constexpr const char* kSweetScentFile = "filter2.txt";
inline constexpr const char* kTimeSeedFile = "filter3.txt";

// Writes the header and one line per frame that passes the filters (cp932,
// '\n' line ends). Polls the stop request, and whether the sink still writes,
// once per frame; the progress counts frames.
RunResult WriteSweetScentList(const SweetScentSettings& s, const LiveChoices& live, RunProgress& progress,
                              TextSink& out);

// What WriteSweetScentList writes into output/filter2.txt, as if every frame
// passed the filters.
OutputEstimate EstimateSweetScentOutput(const SweetScentSettings& s);

// The header line of output/filter3.txt alone, for a search that ends while
// its own fields are read.
void WriteTimeSeedHeader(TextSink& out);

// Writes the header and one line per found seed. Polls the stop request, and
// whether the sink still writes, once per IV combination; the progress counts
// IV combinations, and its lines the file's lines so far (header included).
RunResult FindTimeAdjustSeeds(const SweetScentSettings& s, const TimeSeedSettings& t, const LiveChoices& live,
                              RunProgress& progress, TextSink& out);
