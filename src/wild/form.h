#pragma once
// The wild tools' inputs and their reading into the engine's requests: the
// command line's words for where and how (read by ReadEncounter, the page
// takes the same values from its combos' item data), the typed edits as texts.
// Every read error is a ConvertError whose message quotes the offending text.
#include <array>
#include <string>

#include "wild/wild.h"

// The command line's texts for where and how.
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
  std::array<bool, 12> slotOn{true, true, true, true, true, true, true, true, true, true, true, true};
  std::string species;                                                   // empty: any
  std::string nature;                                                    // empty or 指定無し: any
  std::string ability;                                                   // empty, 1 or 2 (特性１, 特性２)
  std::string gender;                                                    // empty, ♂, ♀, - (or m, f)
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};        // display order H A B C D S
  std::array<std::string, 6> ivMax{"31", "31", "31", "31", "31", "31"};  // display order
  std::string hpType;                                                    // empty: any
  std::string hpPower = "30";
  bool shinyOnly = false;
  std::string tid = "0", sid = "0";
  BiteChoice bite = BiteChoice::Any;
};

// The list's frame count and the search's most rows when nothing else is
// said (page, settings and command line).
inline constexpr const char* kWildCountDefault = "1000";
inline constexpr const char* kWildMaxDefault = "1000";

struct WildListForm {
  EncounterSettings encounter;
  Lead lead = Lead::None;
  std::string syncNature = "がんばりや";
  std::string seed = "0";
  bool currentSeed = true;
  std::string firstFrame = "0";
  std::string frameCount = kWildCountDefault;
  WildFilterForm filter;
};

struct WildSearchForm {
  EncounterSettings encounter;
  std::array<bool, kLeadCount> leads{true, false, false, false, false, false, false, false};
  std::string syncNature;  // empty: any nature
  WildFilterForm filter;
  std::string lowMin = "0x256", lowMax = "0x1000";
  bool evenOnly = true;
  std::string dateSeeds = "10";  // date-shaped seeds looked for behind each encounter
  std::string maxRows = kWildMaxDefault;
};

// The values of the texts; whether the location has such a table is checked
// by the list and search readers.
EncounterSettings ReadEncounter(const WildEncounterForm& f);
WildFilter ReadFilter(const WildFilterForm& f);
WildListRequest ReadWildList(const WildListForm& f);
WildSearchRequest ReadWildSearch(const WildSearchForm& f);

// Single readers, for the page's combos as well.
WildVersion ReadVersion(const std::string& text);
EncounterKind ReadKind(const std::string& text);
Lead ReadLead(const std::string& text);
// Comma-separated leads, or "all".
std::array<bool, kLeadCount> ReadLeads(const std::string& text);
// Slot numbers, comma-separated; empty: every slot; "none": no slot.
std::array<bool, 12> ReadSlots(const std::string& text);
BiteChoice ReadBite(const std::string& text);  // both (or empty), yes, no
// Refuses a location the page or the command line could not find (bank -1),
// quoting its text.
void CheckLocation(int bank, const std::string& text);
int ReadNature(const std::string& text, bool allowAny);  // -1: any
uint16_t ReadSpecies(const std::string& text);           // 0 for empty

// Refuses a species filter the table of these settings cannot give, naming the
// settings of the same location that give it (ConvertError).
void CheckSpeciesOffered(const EncounterSettings& s, const WildFilter& w);
// Refuses a low-digit range of the date seeds outside 0 to 0xFFFF or reversed;
// the message quotes both texts.
void CheckLowDigits(const std::string& lowMin, const std::string& lowMax, int64_t min, int64_t max);
