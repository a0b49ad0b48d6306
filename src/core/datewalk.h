#pragma once
// The date-shaped seeds behind a seed: walking back from a seed x step by
// step to the seeds the D/P/Pt boot can make from a date, a time and a delay
// (hour byte at most 23, low 16 bits within the searched delay band). Every
// seed on the same chain (x stepped back n times) asks for its nearest ones
// without walking again: the hits found so far are kept.
#include <cstdint>
#include <vector>

struct DateSeedShape {
  uint32_t lowMin = 0x256, lowMax = 0x1000;  // the low 16 bits' band
  bool evenOnly = true;                      // only at an even number of frames
  int32_t walkLimit = 999999;                // frames walked back at most
};

struct DateSeedHit {
  uint32_t seed;
  int64_t frames;  // frames from the date-shaped seed to the asked seed
};

inline constexpr bool IsDateShaped(uint32_t s, uint32_t lowMin, uint32_t lowMax) {
  return ((s >> 16) & 0xFF) <= 23 && (s & 0xFFFF) >= lowMin && (s & 0xFFFF) <= lowMax;
}

class DateSeedWalk {
 public:
  explicit DateSeedWalk(const DateSeedShape& shape) : shape_(shape) { hits_.reserve(64); }

  void Reset(uint32_t x);
  // The nearest date-shaped seeds at or before x stepped back n times, up to
  // max of them, within the walk limit (at an even distance when asked),
  // nearest first; returns how many were written to out.
  int Find(int64_t n, int max, DateSeedHit* out);

 private:
  struct Hit {
    int64_t offset;
    uint32_t seed;
  };
  int64_t Scan(int64_t from, int64_t end, uint32_t& hit);
  DateSeedShape shape_;
  uint32_t cur_ = 0;  // x stepped back scanned_ times
  int64_t scanned_ = 0;
  std::vector<Hit> hits_;
};
