#pragma once
// The static page's inputs as typed (the command line's options, later the
// window's edits and combo texts) and their reading into the engine's
// requests. Every read error is a ConvertError whose message quotes the text.
#include <array>
#include <string>

#include "fixed/fixed.h"

struct StaticFilterForm {
  std::string natures;  // empty or 指定無し: any; otherwise names, comma-separated
  std::string ability;  // empty, 1 or 2 (特性１, 特性２)
  std::string gender;   // empty, ♂, ♀, - (or m, f)
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};        // display order H A B C D S
  std::array<std::string, 6> ivMax{"31", "31", "31", "31", "31", "31"};  // display order
  // Display order; each empty (the range above) or values and ranges joined
  // by '/': "31", "0-1", "0-3/30/31".
  std::array<std::string, 6> ivSets{};
  std::string hpType;  // empty: any
  std::string hpPower = "30";
  bool shinyOnly = false;
  std::string tid = "0", sid = "0";
};

struct StaticListForm {
  std::string version = "Pt";
  std::string templ;  // number, name, or name/place
  std::string lead = "特に無し";
  std::string syncNature = "がんばりや";
  std::string seed = "0";
  bool currentSeed = true;
  std::string firstFrame = "0";
  std::string frameCount = "1000";
  std::string routePicks = "0";  // Zapdos and Articuno: route picks beyond the minimum
  StaticFilterForm filter;
};

struct StaticSearchForm {
  std::string version = "Pt";
  std::string templ;
  std::string leads = "特に無し";  // comma-separated leads, or "all" (every lead the template offers)
  std::string syncNature;          // empty: any nature
  StaticFilterForm filter;
  std::string lowMin = "0x256", lowMax = "0x1000";
  bool evenOnly = true;
  std::string walkLimit = "999999";
  std::string dateSeeds = "10";
  std::string routePicks = "0";
  std::string maxRows = "1000";
};

int ReadFixedVersion(const std::string& text);
StaticLead ReadStaticLead(const std::string& text);
StaticFilter ReadStaticFilter(const StaticFilterForm& f);
StaticListRequest ReadStaticList(const StaticListForm& f);
StaticSearchRequest ReadStaticSearch(const StaticSearchForm& f);
// The date-shaped seeds' band and walk as typed (lowMin, lowMax, walkLimit).
DateSeedShape ReadDateSeedShape(const std::string& lowMin, const std::string& lowMax, bool evenOnly,
                                const std::string& walkLimit);
// The IVs of a mask (bit v: IV v) as an IV set reads them: "0-31", "0-3/30/31";
// "なし" (refused by the reader) for no IV.
std::string IvSetEditText(uint32_t mask);
// A seed: a number from 0 to 0xFFFFFFFF.
uint32_t ReadSeed(const std::string& text, const char* what);
