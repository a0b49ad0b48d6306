#pragma once
// Seed identification from a caught creature's IVs and nature under one of the
// three patterns of the "list" page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The three patterns of the selector: how many draws lie between the PID and
// the IV words, and whether the D/P synchronize rules apply.
enum class ListPattern { NormalDPorGBA = 0, NonEventDPorGBA = 1, NormalGBA = 2 };

// The selector's items, in ListPattern order: the one table of its captions.
inline constexpr const char* kListMethodItems[3] = {"Normal D/P or GBA", "Non-Event D/P or GBA", "Normal GBA"};
// The pattern an item caption names; nothing for any other text.
std::optional<ListPattern> ListPatternFromCaption(std::string_view text);
// The pattern the seed identification runs for the selector's text: an edited
// text that names no item runs the first pattern.
inline ListPattern IdentifyPatternFor(std::string_view text) {
  return ListPatternFromCaption(text).value_or(ListPattern::NormalDPorGBA);
}

// The pattern's effect on the frame lists: extra draws before each IV word and
// whether the D/P synchronize rules apply.
struct ListMethodSettingRecord {
  int32_t iv1Extra = 0;
  int32_t iv2Extra = 0;
  bool dpRules = true;
};
ListMethodSettingRecord ListMethodSettingFor(ListPattern pattern);
// Sets `setting` from the selector's text; a text that names no item leaves
// it as it is.
void ListMethodChange(std::string_view text, ListMethodSettingRecord& setting);

struct IdentifyCandidate {
  uint32_t currentSeed;
  uint32_t pid;
};

struct IdentifyResult {
  std::vector<std::string> memoLines;  // lines appended to ListMemo, in order
  std::vector<IdentifyCandidate> candidates;
  std::string listSeedText;    // what ListSeed and L2Seed end with
  bool setOtherSeeds = false;  // L2Seed / ListShinyPID are written
  std::string shinyPidText;    // ListShinyPID when written
};

// The "IVs %08x , %02X" line of the button.
std::string IdentifyHeaderLine(uint32_t composite, int32_t natureIndex);
// Runs the search under one pattern.
IdentifyResult IdentifyCurrentSeed(uint32_t composite, int32_t natureIndex, ListPattern pattern);
// The plain 2^18 scan, kept as the reference of the fast search.
std::vector<IdentifyCandidate> IdentifyCandidatesLiteral(uint32_t composite, int32_t natureIndex, ListPattern pattern);
