#pragma once
// Date seeds: the seed the games build from the date and time of the start,
// plus an addend for the low half.
#include <cstdint>
#include <string>

#include "core/bootseed.h"
#include "platform/clock.h"

struct DateSeedFields {
  int32_t year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0, addend = 0;
};

// ((month * day + minute + second) << 24) + (hour << 16) + (year - 2000 + addend),
// with 32-bit wrap-around.
constexpr uint32_t MakeDateSeed(const DateSeedFields& f) {
  return InitialSeed({f.year, f.month, f.day, f.hour, f.minute, f.second}, f.addend);
}

// Reads the fields from the texts a user types; a text that is no integer
// takes its field's default.
DateSeedFields DateSeedFieldsFromTexts(const std::string& year, const std::string& month, const std::string& day,
                                       const std::string& hour, const std::string& minute, const std::string& second,
                                       const std::string& addend);

// The texts the clock fill writes: "%04d" year, "%02d" for the rest, and the
// short date "yyyy/mm/dd".
struct DateTimeTexts {
  std::string year, month, day, hour, minute, second, shortDate;
};
DateTimeTexts DateTimeTextsOf(const LocalDateTime& t);
