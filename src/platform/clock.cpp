/*
 * Returns the system's local time, or the fixed value while one is set; the override is a plain
 * unlocked global.
 */
#include "platform/clock.h"

#include <sys/time.h>

#include <ctime>

namespace {
std::optional<LocalDateTime> g_fixed;
}

void SetFixedClock(std::optional<LocalDateTime> t) { g_fixed = t; }

LocalDateTime Now() {
  if (g_fixed) return *g_fixed;
  timeval tv;
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &tm);
  LocalDateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  // Microseconds are cut, not rounded: 999999 gives 999, never 1000.
  t.msec = static_cast<int>(tv.tv_usec / 1000);
  return t;
}
