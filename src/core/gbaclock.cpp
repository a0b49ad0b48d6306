// Ruby/Sapphire's clock: the seed each minute gives, the minutes of a seed,
// and the "YYYY-MM-DD HH:MM" texts of the pages and the command line.
#include "core/gbaclock.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/seeddistance.h"
#include "platform/convert.h"
#include "platform/fieldread.h"

namespace {

constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The game's leap-year rule on years counted from 2000 (so 0 is a leap year).
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int year, int month) { return kDaysInMonth[month - 1] + (month == 2 && LeapYear(year - 2000) ? 1 : 0); }

uint32_t Bcd(int v) { return static_cast<uint32_t>((v / 10) * 16 + v % 10); }

void CheckClockTime(const ClockTime& t) {
  CheckRange(t.year, 2000, 2099, "年");
  CheckRange(t.month, 1, 12, "月");
  CheckRange(t.day, 1, DaysIn(t.year, t.month), "日");
  CheckRange(t.hour, 0, 23, "時");
  CheckRange(t.minute, 0, 59, "分");
}

int64_t MinuteIndex(const ClockTime& t) {
  int64_t days = 0;
  for (int y = 2000; y < t.year; ++y) days += LeapYear(y - 2000) ? 366 : 365;
  for (int m = 1; m < t.month; ++m) days += DaysIn(t.year, m);
  days += t.day - 1;
  return (days * 24 + t.hour) * 60 + t.minute;
}

// Steps a time one day on.
void NextDay(ClockTime& t) {
  if (++t.day <= DaysIn(t.year, t.month)) return;
  t.day = 1;
  if (++t.month <= 12) return;
  t.month = 1;
  ++t.year;
}

}  // namespace

// The days before the year count from 2001 down to 1, so 2000's days are
// never added: the game's own count.
uint32_t RubySapphireDayCount(int year, int month, int day) {
  const int y = year - 2000;
  uint32_t count = 0;
  for (int i = y - 1; i > 0; --i) count += LeapYear(i) ? 366u : 365u;
  for (int m = 0; m < month - 1; ++m) count += static_cast<uint32_t>(kDaysInMonth[m]);
  if (month > 2 && LeapYear(y)) ++count;
  return static_cast<uint16_t>(count + static_cast<uint32_t>(day));
}

uint32_t RubySapphireClockValue(const ClockTime& t) {
  return 1440u * RubySapphireDayCount(t.year, t.month, t.day) + 60u * Bcd(t.hour) + Bcd(t.minute);
}

uint32_t RubySapphireClockSeed(const ClockTime& t) {
  const uint32_t v = RubySapphireClockValue(t);
  return (v >> 16) ^ (v & 0xFFFF);
}

// The clock value is (high << 16) | (seed ^ high) for one of the few high
// halves the year's values reach; each hour then leaves one day count and
// one minute to try.
std::vector<ClockTime> ClockTimesOfSeed(uint16_t seed, int year) {
  CheckRange(year, 2000, 2099, "年");
  const uint32_t firstDay = RubySapphireDayCount(year, 1, 1);
  const uint32_t lastDay = RubySapphireDayCount(year, 12, 31);
  const uint32_t lowest = 1440u * firstDay, highest = 1440u * lastDay + 60u * Bcd(23) + Bcd(59);
  std::vector<ClockTime> out;
  for (uint32_t high = lowest >> 16; high <= highest >> 16; ++high) {
    const uint32_t v = (high << 16) | (seed ^ high);
    for (int hour = 0; hour < 24; ++hour) {
      if (v < 60u * Bcd(hour)) break;
      const uint32_t x = v - 60u * Bcd(hour);
      const uint32_t days = x / 1440, bm = x % 1440;
      if (days < firstDay || days > lastDay || bm / 16 > 5 || bm % 16 > 9) continue;
      ClockTime t{year, 1, 1, hour, static_cast<int>(bm / 16 * 10 + bm % 16)};
      for (uint32_t d = firstDay; d < days; ++d) NextDay(t);
      out.push_back(t);
    }
  }
  std::sort(out.begin(), out.end(),
            [](const ClockTime& a, const ClockTime& b) { return MinuteIndex(a) < MinuteIndex(b); });
  return out;
}

std::vector<uint32_t> ClockSeedsBetween(const ClockTime& from, const ClockTime& to) {
  CheckClockTime(from);
  CheckClockTime(to);
  const int64_t first = MinuteIndex(from), last = MinuteIndex(to);
  CheckWindow(first, last, {INT64_MIN, INT64_MAX, "時刻", "小さい方から, 366 日まで", 366 * 1440}, ClockTimeText(from),
              ClockTimeText(to));
  auto seen = std::make_unique<std::bitset<65536>>();
  ClockTime t = from;
  for (int64_t i = first; i <= last; ++i) {
    seen->set(RubySapphireClockSeed(t));
    if (++t.minute == 60) {
      t.minute = 0;
      if (++t.hour == 24) {
        t.hour = 0;
        NextDay(t);
      }
    }
  }
  std::vector<uint32_t> out;
  for (uint32_t s = 0; s < 65536; ++s)
    if (seen->test(s)) out.push_back(s);
  return out;
}

ClockOrigin NearestClockSeed(uint32_t seed) {
  ClockOrigin best{0, SeedDistance(0, seed)};
  for (uint32_t s = 1; s < 65536; ++s) {
    const uint32_t n = SeedDistance(s, seed);
    if (n < best.frames) best = {static_cast<uint16_t>(s), n};
  }
  return best;
}

ClockTime ReadClockTime(const std::string& text) {
  ClockTime t;
  char tail = 0;
  const std::string s = Trimmed(text);
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &tail) != 5)
    throw ConvertError("'" + text + "' は日時 (YYYY-MM-DD HH:MM) ではありません");
  return t;
}

uint32_t ReadClockSeed(const std::string& text) {
  return ClockSeedsBetween(ReadClockTime(text), ReadClockTime(text))[0];
}

std::string ClockTimeText(const ClockTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return buf;
}
