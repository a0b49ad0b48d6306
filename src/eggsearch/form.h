#pragma once
// The egg search's inputs as typed (the page's edits and combo texts, the
// command line's options) and their reading into the request. Every read
// error is a ConvertError whose message quotes the offending text.
#include <array>
#include <string>

#include "eggsearch/eggsearch.h"

struct BootEggForm {
  std::string part = "pid";  // kEggPartWords or kEggPartCaptions
  std::string year = "2000";
  // Empty: the whole range; "N" a fixed value; "N-M" a range.
  std::string month, day, hour, minute, second;
  std::string delayMin = "600", delayMax = "700";
  std::string advanceMin = "0", advanceMax = "50";  // the MT advances, and the LCG advances unless given below
  std::string lcgAdvanceMin, lcgAdvanceMax;         // empty: as the MT advances
  bool masuda = false;
  std::string species;  // Japanese or English name; empty: none
  std::string natures;  // natures separated by commas; empty or 指定無し: any
  std::string ability;  // empty, 1 or 2 (特性１, 特性２)
  std::string gender;   // empty, ♂, ♀, - (or m, f)
  bool shinyOnly = false;
  std::string tid = "0", sid = "0";
  std::array<std::string, 6> parent1{"31", "31", "31", "31", "31", "31"};  // display order H A B C D S
  std::array<std::string, 6> parent2{"31", "31", "31", "31", "31", "31"};  // display order
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};          // display order
  std::array<std::string, 6> ivMax{"31", "31", "31", "31", "31", "31"};    // display order
  std::string hpType;                                                      // empty or 指定無し: any
  std::string hpPower = "30";
  std::string maxRows = std::to_string(kMaxEggRows);  // the run ends once it has found this many rows
};

BootEggRequest ReadBootEggForm(const BootEggForm& f);

// Single readers, for the page's combos as well.
EggPart ReadEggPart(const std::string& text);
// "N" or "N-M" within lo..hi; empty gives lo..hi.
IntRange ReadFieldRange(const std::string& text, int lo, int hi, const char* what);
uint32_t ReadNatureSet(const std::string& text);
