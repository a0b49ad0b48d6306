#pragma once
// The inverse seed list: the seeds before a known seed, optionally only those
// that look like date seeds (a small low half and a plausible hour byte).
#include <cstdint>

#include <vector>

#include "core/datewalk.h"
#include "platform/freespace.h"
#include "platform/progress.h"
#include "platform/sink.h"

inline constexpr const char* kInverseListFile = "逆算リスト.txt";
// Hour selectors with a special meaning.
inline constexpr int32_t kAnyHour = 0xFE;       // any hour byte
inline constexpr int32_t kAnyValidHour = 0xFF;  // hour byte 0 to 23

// The date-seed shape: low half at most lowMax, and the hour byte matching the
// hour selector.
constexpr bool IsTimeLikeSeed(uint32_t seed, int32_t hour, uint32_t lowMax) {
  if ((seed & 0xFFFF) > lowMax) return false;
  if (hour == kAnyHour) return true;
  const uint32_t hourByte = (seed >> 16) & 0xFF;
  if (hour == kAnyValidHour) return hourByte < 24;
  return hour >= 0 && static_cast<uint32_t>(hour) == hourByte;
}

struct InverseListRequest {
  uint32_t seed = 0;     // entry 0
  int64_t count = 0;     // number of entries; 0 or less writes none
  bool timeOnly = true;  // list only seeds of date-seed shape
  int32_t hour = 0;
  uint32_t lowMax = 0x800;
  RunProgress* progress = nullptr;  // entries done; may stop the list early
};

// The generator repeats after 2^32 steps, so no list is longer than that.
inline constexpr int64_t kInverseListMaxEntries = int64_t{1} << 32;

// Writes one line "-%5u回目,0x%08X" per listed entry (entry i is the seed
// stepped back i times). Stops early once the sink fails or the progress asks
// to stop, after a whole line; returns the sink's state.
bool WriteInverseList(TextSink& sink, const InverseListRequest& r);

// What WriteInverseList writes into output/逆算リスト.txt: every entry, or
// with timeOnly the share of seeds of date-seed shape.
OutputEstimate EstimateInverseListOutput(const InverseListRequest& r);

// The entries of the inverse list that a date can make (hour byte 0 to 23
// whatever the hour selector lets through, low half within lowMax), nearest
// first, at most max of them: the seeds the time page can be asked about.
std::vector<DateSeedChoice> DateSeedsInInverseList(const InverseListRequest& r, size_t max);
