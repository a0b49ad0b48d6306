#pragma once
// Ruby/Sapphire's clock, the one source of their initial seed: the day count
// as the game makes it from the date (the years after 2000 lose 2000's 366
// days), then the minute count with the hour and minute read as binary-coded
// decimal; the seed is the count's two halves xored. The GBA encounter tools
// and the GBA egg and trainer ID tools both count from it.
#include <cstdint>
#include <string>
#include <vector>

struct ClockTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
};
uint32_t RubySapphireDayCount(int year, int month, int day);
uint32_t RubySapphireClockValue(const ClockTime& t);
uint32_t RubySapphireClockSeed(const ClockTime& t);
// The seed of a battery that has run dry: the game's stand-in date gives it.
inline constexpr uint32_t kDeadBatterySeed = 0x5A0;
// Every minute of the year (2000-2099) whose clock seed is `seed`.
std::vector<ClockTime> ClockTimesOfSeed(uint16_t seed, int year);
// The distinct clock seeds of the minutes from `from` to `to` (inclusive).
// Throws ConvertError for a date that does not exist or a range backwards.
std::vector<uint32_t> ClockSeedsBetween(const ClockTime& from, const ClockTime& to);
// Of the 65536 clock-shaped seeds (0-0xFFFF), the nearest one at or before
// `seed` and the frames between.
struct ClockOrigin {
  uint16_t seed = 0;
  uint32_t frames = 0;
};
ClockOrigin NearestClockSeed(uint32_t seed);

// "YYYY-MM-DD HH:MM" (one or two digits each but the year) and back.
ClockTime ReadClockTime(const std::string& text);
std::string ClockTimeText(const ClockTime& t);
// The clock seed of such a text; ConvertError for a date that does not exist.
uint32_t ReadClockSeed(const std::string& text);
