#pragma once
// The local date and time. Tests may fix it.
#include <optional>

struct LocalDateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0, msec = 0;
};

LocalDateTime Now();
// Fixes the clock for tests; std::nullopt returns to the real clock.
void SetFixedClock(std::optional<LocalDateTime> t);
