/*
 * Converts typed texts into date seed fields and a clock reading into padded texts. Reading falls
 * back to a default field by field and checks no ranges, so a month of 13 stays 13; the short date
 * is joined from the parts already padded.
 */
#include "lists/dateseed.h"

#include <cstdio>

#include "platform/convert.h"

DateSeedFields DateSeedFieldsFromTexts(const std::string& year, const std::string& month, const std::string& day,
                                       const std::string& hour, const std::string& minute, const std::string& second,
                                       const std::string& addend) {
  const DateSeedFields d;
  DateSeedFields f;
  f.year = StrToIntDef(year, d.year);
  f.month = StrToIntDef(month, d.month);
  f.day = StrToIntDef(day, d.day);
  f.hour = StrToIntDef(hour, d.hour);
  f.minute = StrToIntDef(minute, d.minute);
  f.second = StrToIntDef(second, d.second);
  f.addend = StrToIntDef(addend, d.addend);
  return f;
}

DateTimeTexts DateTimeTextsOf(const LocalDateTime& t) {
  const auto two = [](int v) {
    // Two digits are a minimum width; 16 bytes hold even the longest 32-bit int with its sign.
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return std::string(b);
  };
  char year[16];
  std::snprintf(year, sizeof year, "%04d", t.year);
  DateTimeTexts r;
  r.year = year;
  r.month = two(t.month);
  r.day = two(t.day);
  r.hour = two(t.hour);
  r.minute = two(t.minute);
  r.second = two(t.second);
  r.shortDate = r.year + "/" + r.month + "/" + r.day;
  return r;
}
