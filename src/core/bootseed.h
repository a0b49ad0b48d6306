#pragma once
// The initial seed the D/P/Pt boot makes from the date, the time and the
// delay: ((month * day + minute + second) mod 256) << 24 | hour << 16, plus
// (year - 2000 + delay), in 32-bit arithmetic.
#include <cstdint>

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

constexpr uint32_t InitialSeed(const DateTime& t, int64_t delay) {
  const auto u = [](int64_t v) { return static_cast<uint32_t>(v); };
  return ((u(t.month) * u(t.day) + u(t.minute) + u(t.second)) << 24) + (u(t.hour) << 16) +
         (u(t.year) - 2000u + u(delay));
}

// Days of a month of the Gregorian calendar; 0 for a month out of 1-12.
constexpr int DaysOfMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}
