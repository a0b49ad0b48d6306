#pragma once
// The readers of the "list" page's tools: what the controls hold, as plain
// texts, indexes and check states, turned into the engines' requests with the
// form's conversion rules and defaults. The page and the command line fill
// the same form structs. A field that holds no number raises ConvertError
// naming its text, unless the reader says otherwise.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/identify.h"
#include "lists/eggpid.h"
#include "lists/encountcheck.h"
#include "lists/framelist.h"
#include "lists/inverselist.h"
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
  std::string count = "65000";                                     // ListCount
  std::string seed = "0";                                          // ListSeed
  int sync = 13;                                                   // ListSync item, -1: none
  std::string type = kListTypeItems[1];                            // ListType text
  std::string start = "1";                                         // ListOffsetB
  std::string nature = kAnyChoice;                                 // ListNatureFilter text
  std::string ability = kAnyChoice;                                // ListAbilityFilter text
  std::string genderMax = "255";                                   // ListGenderFilter
  std::array<std::string, 6> ivMin{"0", "0", "0", "0", "0", "0"};  // storage order
  std::string hpType = kAnyChoice;                                 // ListHiddenTypeFilter text
  std::string hpPower = "0";                                       // ListHiddenValueFilter
  bool shiny = false;                                              // ListisShiny
  std::string tid = "0";                                           // ListTID
  std::string sid = "0";                                           // ListSID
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

// The inverse seed list.
struct InverseListForm {
  std::string seed = "0";        // ListSeed
  std::string count = "65000";   // ListCount
  bool timeOnly = true;          // ListInvFlag
  std::string lowMax = "0x800";  // ListInvR4Limit
  std::string hour = "0";        // ListInvHour
};
// The seed is a 64-bit integer cut to 32 bits, the count a 64-bit integer; the
// date-seed bound and the hour are read only for a date-seed list that lists
// anything.
InverseListRequest ReadInverseListForm(const InverseListForm& form);

// The encounter-check adjustment.
struct EncountCheckForm {
  std::string target = "0";          // ListEncountTarget
  std::string seed = "0x0";          // ListEncountSeed
  std::string value1 = "0x28";       // ListEncountValue1
  std::string value2 = "0x0A";       // ListEncountValue2
  std::string party = "3";           // ListEncounttemoti
  std::string type = kEncountGrass;  // ListEncountType text
};
struct EncountCheckReading {
  EncountCheckRequest request;
  bool targetInRange = true;  // false: the target lies outside EncountTargetInRange (request.target left at 0)
};
// Every field is an integer (the target 64-bit, the seed 64-bit cut to 32); a
// type text that names no kind leaves the request without one.
EncountCheckReading ReadEncountCheckForm(const EncountCheckForm& form);

// The shiny egg PID list.
struct EggListForm {
  int nature = 0;                   // ListEggNatureFilter item: 0 any, n the nature n - 1, -1 none
  int ability = 0;                  // ListEggAbilityFilter item, likewise
  std::string genderBelow = "255";  // ListEggGenderFilter
  bool reroll = false;              // ListEggKokusai
  bool shinyOnly = false;           // ListEggShinyOnly
  std::string sid = "0";            // ListEggSID
  std::string tid = "0";            // ListEggTID
  std::string seed = "0";           // ListEggSeed
};
// A combo item n > 0 stands for n - 1, item 0 for any, and no selection for a
// value no PID has; the gender bound is an integer, the IDs and the seed 64-bit
// integers cut to 32 bits.
EggListRequest ReadEggListForm(const EggListForm& form);

// The secret ID from a shiny PID.
struct SecretIdForm {
  std::string tid = "0";  // ListShinyTID
  std::string pid = "0";  // ListShinyPID
};
struct SecretIdRequest {
  uint32_t tid = 0;
  uint32_t pid = 0;
};
// The ID is an integer, the PID a 64-bit integer cut to 32 bits.
SecretIdRequest ReadSecretIdForm(const SecretIdForm& form);
