#pragma once
// The honey-tree and Poké Radar tools' inputs and their reading into the
// engines' requests. Choices the page makes with combos (version, group, lead,
// the radar's start) arrive as values; typed edits arrive as texts. Every read
// error is a ConvertError whose message quotes the offending text.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "honey/honey.h"
#include "honey/radar.h"
#include "wild/wild.h"

// ---- Pieces the command line reads the same way ----------------------------------

// A honey tree by its Japanese or English name or its number 0-20.
int ReadHoneyTree(const std::string& text);
// Rings 0-3 on tall grass as four characters 0/1 (e.g. "1101").
uint8_t ReadGrassRings(const std::string& text);
// Chain counts 1-999, comma-separated.
std::vector<int> ReadChains(const std::string& text);

// The radar's leads: the honey leads, then Magnet Pull and Static, which force
// a first patch's slot to one of their type.
inline constexpr int kRadarLeadCount = kCreatureLeadCount + 2;
inline constexpr int kRadarLeadMagnetPull = kCreatureLeadCount;
inline constexpr int kRadarLeadStatic = kCreatureLeadCount + 1;
inline constexpr std::array<const char*, kRadarLeadCount> kRadarLeadNames = {
    "特に無し", "シンクロ", "メロメロボディ♂", "メロメロボディ♀", "プレッシャー・はりきり・やるき",
    "ふくがん", "じりょく", "せいでんき"};
inline constexpr std::array<const char*, kRadarLeadCount> kRadarLeadCodes = {
    "none", "sync", "charm-m", "charm-f", "pressure", "compound", "magnet", "static"};

// A species with its held items in that version.
RadarSpecies RadarSpeciesOf(WildVersion version, uint16_t dex, uint8_t level);
// The land slots of a grass location for a chain's first patch (the hard
// shake's table holds the radar species).
void FirstPatchSlots(const EncounterSettings& where, PatchCreatureSettings& s);
// Sets the lead (a radarLead index); Magnet Pull and Static take the slots of
// their type on a first patch and are no lead otherwise.
void SetRadarLead(int radarLead, PatchCreatureSettings& s);

// ---- The page's forms --------------------------------------------------------------

// The date-shaped seeds rows walk back to.
struct DateWindowForm {
  std::string lowMin = "0x256", lowMax = "0x1000";
  bool evenOnly = true;
};

struct HoneyFilterForm {
  std::string nature;                                                    // empty or 指定無し: any
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};        // display order H A B C D S
  std::array<std::string, 6> ivMax{"31", "31", "31", "31", "31", "31"};  // display order
  bool shinyOnly = false;
  std::string levelMin = "5";
};

struct SlatherForm {
  int version = 2;
  int tree = 0;
  std::string tid = "0", sid = "0";
  int sameTree = -1;  // -1: another tree than last time; else the group it holds (TreeGroup)
  std::string seed = "0", firstFrame = "0", frameCount = "1000";
  std::array<bool, 4> groups{true, true, true, true};
  bool walkBack = false;
  DateWindowForm window;
};

struct HoneyBattleForm {
  int version = 2;
  TreeGroup group = TreeGroup::Munchlax;
  int slot = 0;
  CreatureLead lead = CreatureLead::None;
  std::string syncNature = "がんばりや";
  std::string tid = "0", sid = "0";
  std::string seed = "0", firstFrame = "0", frameCount = "1000";
  HoneyFilterForm filter;
};

struct HoneySearchForm {
  int version = 2;
  TreeGroup group = TreeGroup::Munchlax;
  int slot = 0;
  std::array<bool, kCreatureLeadCount> leads{true, false, false, false, false, false};
  std::string syncNature;  // empty or 指定無し: any nature
  std::string tid = "0", sid = "0";
  HoneyFilterForm filter;
  DateWindowForm window;
  std::string dateSeeds = "10";  // date-shaped seeds looked for behind each battle
  std::string maxRows = "1000";
};

struct RadarPatchesForm {
  std::string seed = "0", firstFrame = "0", frameCount = "100";
  std::string chain = "0";
  RadarStart start = RadarStart::Use;
  uint8_t rings = kAllRings;
  bool shinyOnly = false;
};

struct PatchCreatureForm {
  std::string seed = "0", firstFrame = "0", frameCount = "100";
  bool chainKept = false;
  bool shiny = false;
  std::string species;  // the chain's (chain kept)
  std::string level = "1";
  WildVersion version = WildVersion::Platinum;
  std::string location;  // a grass location's name or bank (first patch)
  TimeOfDay time = TimeOfDay::Morning;
  bool hardShake = false;
  int lead = 0;  // kRadarLeadNames
  std::string syncNature = "がんばりや";
  std::string tid = "0", sid = "0";
};

struct RadarPlanForm {
  std::string seed = "0", firstFrame = "0", frameCount = "10000";
  std::string chains = "1";
  RadarStart start = RadarStart::Use;
  uint8_t rings = kAllRings;
  bool walkBack = false;
  DateWindowForm window;
  std::string maxRows = "1000";
};

HoneyFilter ReadHoneyFilter(const HoneyFilterForm& f);
SlatherRequest ReadSlather(const SlatherForm& f);
HoneyBattleRequest ReadHoneyBattle(const HoneyBattleForm& f);
HoneySearchRequest ReadHoneySearch(const HoneySearchForm& f);
RadarListRequest ReadRadarPatches(const RadarPatchesForm& f);
PatchCreatureListRequest ReadPatchCreatures(const PatchCreatureForm& f);
RadarPlanRequest ReadRadarPlan(const RadarPlanForm& f);
