#pragma once
// The GBA page's inputs and their reading into the engine's requests: the
// combos' choices as values (game, wild or fixed, place, kind, template,
// methods, leads), the typed edits as texts. Every read error is a
// ConvertError whose message quotes the offending text.
#include <array>
#include <string>
#include <vector>

#include "gba/gba.h"

// What the page makes: wild encounters or a fixed one.
enum class GbaTarget : uint8_t { Wild, Fixed };
inline constexpr int kGbaTargetCount = 2;
inline constexpr std::array<const char*, kGbaTargetCount> kGbaTargetNames = {"野生", "固定シンボル"};

// Where the initial seeds of Ruby and Sapphire come from.
enum class GbaSeedSource : uint8_t { Clock, Typed };
inline constexpr int kGbaSeedSourceCount = 2;
inline constexpr std::array<const char*, kGbaSeedSourceCount> kGbaSeedSourceNames = {"時計の日時から",
                                                                                     "入力したシード"};

struct GbaFilterForm {
  std::array<bool, 12> slotOn{true, true, true, true, true, true, true, true, true, true, true, true};
  uint16_t dex = 0;                                                      // 0: any species
  std::string nature;                                                    // empty or 指定無し: any
  std::string ability;                                                   // empty, 1 or 2 (特性１, 特性２)
  std::string gender;                                                    // empty, ♂, ♀, - (or m, f)
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};        // display order H A B C D S
  std::array<std::string, 6> ivMax{"31", "31", "31", "31", "31", "31"};  // display order
  // Display order; each empty (any IV within the range) or values and ranges
  // joined by '/': "31", "0-1", "0-3/30/31".
  std::array<std::string, 6> ivSets{};
  std::string hpType;  // empty: any
  std::string hpPower = "30";
  bool shinyOnly = false;
  std::string tid = "0", sid = "0";
};

// Where and what: the page's combos.
struct GbaPlaceForm {
  GbaTarget target = GbaTarget::Wild;
  GbaEncounter encounter;  // its game is the page's game
  int templ = -1;          // fixed: index into kGbaStatics (-1: none chosen)
};

// The initial seeds a search counts its frames from: Emerald's 0, Ruby and
// Sapphire's clock seeds of a range of minutes, or typed seeds.
struct GbaInitialForm {
  GbaSeedSource source = GbaSeedSource::Clock;  // Ruby and Sapphire only
  std::string clockFrom = "2000-01-01 00:00";   // YYYY-MM-DD HH:MM
  std::string clockTo = "2000-01-01 00:00";
  std::string seeds;  // comma-separated
};

struct GbaListForm {
  GbaPlaceForm place;
  GbaMethod method = GbaMethod::H1;
  GbaLead lead = GbaLead::None;
  std::string syncNature = "がんばりや";
  std::string seed = "0";
  std::string firstFrame = "0";
  std::string frameCount = "1000";
  GbaFilterForm filter;
};

struct GbaSearchForm {
  GbaPlaceForm place;
  std::array<bool, kGbaMethodCount> methods{true, false, false};
  std::array<bool, kGbaLeadCount> leads{true, false, false, false, false, false, false};
  std::string syncNature;  // empty or 指定無し: any nature
  GbaInitialForm initial;
  std::string maxFrame = "100000";
  std::string maxRows = "1000";
  GbaFilterForm filter;
};

GbaFilter ReadGbaFilter(const GbaFilterForm& f);
GbaListRequest ReadGbaList(const GbaListForm& f);
GbaStaticListRequest ReadGbaStaticList(const GbaListForm& f);
GbaSearchRequest ReadGbaSearch(const GbaSearchForm& f);
GbaStaticSearchRequest ReadGbaStaticSearch(const GbaSearchForm& f);

// The initial seeds of the game: for Emerald 0 whatever the form says.
std::vector<uint32_t> ReadInitialSeeds(GbaGame game, const GbaInitialForm& f);
// One seed, 0 to 0xFFFFFFFF (decimal or 0x…).
uint32_t ReadGbaSeed(const std::string& text, const char* what);
