#pragma once
// The egg and ID tools' inputs as the page and the command line give them
// (typed texts, chosen values) and their reading into the engine's requests.
// Every read error is a ConvertError whose message names the field or quotes
// the text.
#include <array>
#include <string>
#include <vector>

#include "gbaegg/gbaegg.h"

struct GbaEggSetupForm {
  GbaFamily family = GbaFamily::Emerald;
  std::string compat = "70";
  std::string species = "フシギダネ";  // a Japanese or English name, or a dex number
  bool everstone = false;              // Emerald: the female (or Ditto) holds an Everstone
  std::string everstoneNature = "がんばりや";
  // Daycare slots 0 and 1, display order H A B C D S.
  std::array<std::array<std::string, 6>, 2> parents{
      {{"31", "31", "31", "31", "31", "31"}, {"31", "31", "31", "31", "31", "31"}}};
  std::string tid = "0", sid = "0";
};

struct GbaEggFilterForm {
  std::string natures;  // empty or 指定無し: any; else names joined by ','
  std::string ability;
  std::string gender;
  bool shinyOnly = false;
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};        // display order
  std::array<std::string, 6> ivMax{"31", "31", "31", "31", "31", "31"};  // display order
  std::string hpType;
  std::string hpPower = "30";
};

struct EmeraldFramesForm {
  std::string calibration = "18";
  std::string redraws = "0";
  std::string matchCallDraws = "0";
  std::string loopVBlankEvery = "0";
};

struct GbaEggListForm {
  GbaEggSetupForm setup;
  std::string heldSeed = "0", heldFirst = "0", heldCount = "20";
  std::string pickupSeed = "0", pickupFirst = "0", pickupCount = "20";
  EmeraldFramesForm frames;
  EggTiming timing = EggTiming::Normal;
  GbaEggFilterForm filter;
};

struct GbaEggSearchForm {
  GbaEggSetupForm setup;
  std::string heldSeeds = "0", heldMin = "0", heldMax = "1000";
  std::string pickupSeeds = "0", pickupMin = "0", pickupMax = "1000";
  EmeraldFramesForm frames;
  std::string redrawsMax = "0";
  std::array<bool, kEggTimingCount> timings{true, false, false, false};
  GbaEggFilterForm filter;
  std::string maxRows = "1000";
};

GbaEggListRequest ReadGbaEggList(const GbaEggListForm& f);
GbaEggSearchRequest ReadGbaEggSearch(const GbaEggSearchForm& f);

struct GbaIdListForm {
  GbaFamily family = GbaFamily::Emerald;
  std::string seed = "0";  // R/S: the boot seed (or a clock time); FR/LG and Emerald: the ID
  std::string first = "0", count = "1000";
};

struct GbaIdSearchForm {
  GbaFamily family = GbaFamily::Emerald;
  std::string seeds;               // R/S: boot seeds; empty: all 65536
  std::string tid, sid, shinyPid;  // empty: any
  std::string advanceMin = "0", advanceMax = "1000";
  std::string maxRows = "1000";
};

GbaIdListRequest ReadGbaIdList(const GbaIdListForm& f);
GbaIdSearchRequest ReadGbaIdSearch(const GbaIdSearchForm& f);

// One 16-bit seed: a number (0-0xFFFF) or a Ruby/Sapphire clock time
// "YYYY-MM-DD HH:MM" (its clock seed).
uint32_t ReadGen3Seed(const std::string& text, const char* what);
// Seeds joined by ',': each a number, a clock time, or a range of clock times
// "YYYY-MM-DD HH:MM~YYYY-MM-DD HH:MM" (every clock seed of its minutes).
// Repeated seeds are kept once, in the order first given.
std::vector<uint32_t> ReadGen3Seeds(const std::string& text, const char* what);
// Why the seeds of each family come from where they do, for the page.
const char* SeedNote(GbaFamily f);
