#pragma once
// The wild page's inputs as typed (the window's edits and combo texts, the
// command line's options) and their reading into the engine's requests. Every
// read error is a ConvertError whose message quotes the offending text.
#include <array>
#include <string>

#include "wild/wild.h"

struct WildEncounterForm {
  std::string version = "Pt";   // D, P, Pt or the version's name
  std::string kind = "草むら";  // kKindNames or grass, surf, old, good, super
  std::string location;         // a location name or a bank number
  std::string time = "朝";      // kTimeNames or morning, day, night
  bool swarm = false;
  bool radar = false;
  std::string gba = "なし";  // kGbaNames or none, ruby, sapphire, emerald, firered, leafgreen
  std::string daily;         // one or two species names, comma-separated; empty: base slots
  bool feebasTile = false;
};

struct WildFilterForm {
  std::string slotList;  // slot numbers, comma-separated; empty: every slot; "none": no slot
  std::string species;   // empty: any
  std::string nature;    // empty or 指定無し: any
  std::string ability;   // empty, 1 or 2 (特性１, 特性２)
  std::string gender;    // empty, ♂, ♀, - (or m, f)
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};        // display order H A B C D S
  std::array<std::string, 6> ivMax{"31", "31", "31", "31", "31", "31"};  // display order
  std::string hpType;                                                    // empty: any
  std::string hpPower = "30";
  bool shinyOnly = false;
  std::string tid = "0", sid = "0";
  std::string bite;  // empty/both, yes (bites only), no (no bites only)
};

// The list's frame count and the search's most rows when nothing else is
// said (page, settings and command line).
inline constexpr const char* kWildCountDefault = "1000";
inline constexpr const char* kWildMaxDefault = "1000";

struct WildListForm {
  WildEncounterForm encounter;
  std::string lead = "特に無し";
  std::string syncNature = "がんばりや";
  std::string seed = "0";
  bool currentSeed = true;
  std::string firstFrame = "0";
  std::string frameCount = kWildCountDefault;
  WildFilterForm filter;
};

struct WildSearchForm {
  WildEncounterForm encounter;
  std::string leads = "特に無し";  // comma-separated leads, or "all"
  std::string syncNature;          // empty: any nature
  WildFilterForm filter;
  std::string lowMin = "0x256", lowMax = "0x1000";
  bool evenOnly = true;
  std::string maxRows = kWildMaxDefault;
};

EncounterSettings ReadEncounter(const WildEncounterForm& f);
WildFilter ReadFilter(const WildFilterForm& f);
WildListRequest ReadWildList(const WildListForm& f);
WildSearchRequest ReadWildSearch(const WildSearchForm& f);

// Single readers, for the page's combos as well.
int ReadVersion(const std::string& text);
EncounterKind ReadKind(const std::string& text);
Lead ReadLead(const std::string& text);
int ReadNature(const std::string& text, bool allowAny);  // -1: any
uint16_t ReadSpecies(const std::string& text);           // 0 for empty

// Refuses a species filter the table of these settings cannot give, naming the
// settings of the same location that give it (ConvertError).
void CheckSpeciesOffered(const EncounterSettings& s, const WildFilter& w);
// Refuses a low-digit range of the date seeds outside 0 to 0xFFFF or reversed;
// the message quotes both texts.
void CheckLowDigits(const std::string& lowMin, const std::string& lowMax, int64_t min, int64_t max);
