#pragma once
// The readers of the "list" page's seed identification and frame lists: what
// the controls hold, as plain texts, indexes and check states, turned into
// the engines' requests with the form's conversion rules and defaults. The
// page and the command line fill the same form structs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/identify.h"
#include "lists/framelist.h"
#include "platform/convert.h"

// STEP-1: the caught creature's IVs, its nature and the pattern selector.
struct IdentifyForm {
  std::array<std::string, 6> ivs{"0", "0", "0", "0", "0", "0"};  // display order H, A, B, C, D, S
  int nature = 0;                                                // ListIVNature item, -1: none
  std::string pattern = kListMethodItems[0];                     // ListMethod text
};
struct IdentifyRequest {
  uint32_t composite = 0;
  int32_t natureIndex = 0;
  ListPattern pattern = ListPattern::NormalDPorGBA;
};
// Each IV is an integer (display order; the first that is none raises
// ConvertError); a pattern text that names no item runs the first pattern.
IdentifyRequest ReadIdentifyForm(const IdentifyForm& form);

// STEP-2: the frame lists with their filter.
struct FrameListForm {
  std::string count = "65000";              // ListCount
  std::string seed = "0";                   // ListSeed
  int sync = 13;                            // ListSync item, -1: none
  std::string type = kListTypeItems[1];     // ListType text
  std::string start = "1";                  // ListOffsetB
  std::string nature = kAnyChoice;          // ListNatureFilter text
  std::string ability = kAnyChoice;         // ListAbilityFilter text
  std::string genderMax = "255";            // ListGenderFilter
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};  // storage order
  std::string hpType = kAnyChoice;          // ListHiddenTypeFilter text
  std::string hpPower = "0";                // ListHiddenValueFilter
  bool shiny = false;                       // ListisShiny
  std::string tid = "0";                    // ListTID
  std::string sid = "0";                    // ListSID
};

// What the reader got, in the form's order: the frame count (lowered to
// kMaxFrameCount, which countLowered tells), the seed, then the rest. A field
// that holds no number stops the reading there: error holds its message and
// the fields after it keep their defaults, so that the page can do what the
// fields read before it call for and then report the error.
struct FrameListReading {
  FrameListRequest request;
  bool countLowered = false;
  bool seedRead = false;
  std::optional<ConvertError> error;
};
// The frame count is an integer; the seed and the start position 64-bit
// integers cut to 32 bits; the gender bound, the minimum IVs and the Hidden
// Power power integers whose text may be no number (then 0, 16 and 0; the
// gender bound and the IVs keep their low 8 bits); the IDs integers. method
// is the pattern the list page holds.
FrameListReading ReadFrameListForm(const FrameListForm& form, const ListMethodSettingRecord& method);
