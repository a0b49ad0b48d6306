#pragma once
// Seed identification from a caught creature's IVs and nature under one of the
// three patterns of the "list" page.
#include <cstdint>
#include <string>
#include <vector>

struct ListMethodSettingRecord {
  int32_t iv1Extra = 0;
  int32_t iv2Extra = 0;
  bool dpRules = true;
};
// One per thread, like strShinyFilter.
extern thread_local ListMethodSettingRecord ListMethodSetting;

// The pattern selector's items, in order.
inline constexpr const char* kListMethodItems[3] = {"Normal D/P or GBA", "Non-Event D/P or GBA", "Normal GBA"};
// Sets ListMethodSetting from the selector's text; other texts change nothing.
void ListMethodChange(const std::string& text);

struct IdentifyCandidate {
  uint32_t currentSeed;
  uint32_t pid;
};

struct IdentifyResult {
  std::vector<std::string> memoLines;   // lines appended to ListMemo, in order
  std::vector<IdentifyCandidate> candidates;
  std::string listSeedText;             // what ListSeed and L2Seed end with
  bool setOtherSeeds = false;           // L2Seed / ListShinyPID are written
  std::string shinyPidText;             // ListShinyPID when written
};

// The "IVs %08x , %02X" line of the button.
std::string IdentifyHeaderLine(uint32_t composite, int32_t natureIndex);
// Runs the search with the pattern named by methodText.
IdentifyResult IdentifyCurrentSeed(uint32_t composite, int32_t natureIndex, const std::string& methodText);
// The plain 2^18 scan, kept as the reference of the fast search.
std::vector<IdentifyCandidate> IdentifyCandidatesLiteral(uint32_t composite, int32_t natureIndex,
                                                         const std::string& methodText);
