#pragma once
// The date-shaped seeds behind a seed: the seeds the D/P/Pt boot can make
// from a date, a time and a delay (hour byte at most 23, low 16 bits within
// the searched delay band). Three ways to reach them: the plain walk back
// from one seed (NearestDateSeed); the cached walk back (DateSeedWalk), where
// every seed on the same chain (x stepped back n times) asks for its nearest
// ones without walking again; and the forward tracker (DateSeedTracker), kept
// as a run goes frame by frame.
#include <cstdint>
#include <vector>

struct DateSeedShape {
  uint32_t lowMin = 0x256, lowMax = 0x1000;  // the low 16 bits' band
  bool evenOnly = true;                      // only at an even number of frames
  int32_t limit = 999999;                    // frames walked back at most
};

struct DateSeedHit {
  uint32_t seed;
  int64_t frames;  // frames from the date-shaped seed to the asked seed
};

inline constexpr bool IsDateShaped(uint32_t s, const DateSeedShape& shape) {
  return ((s >> 16) & 0xFF) <= 23 && (s & 0xFFFF) >= shape.lowMin && (s & 0xFFFF) <= shape.lowMax;
}

// The nearest date-shaped seed at or before `seed` (an even number of frames
// back when asked): false when none lies within the limit.
bool NearestDateSeed(uint32_t seed, const DateSeedShape& shape, uint32_t& date, int64_t& frames);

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

// The nearest date-shaped seeds at or before `seed`, nearest first, up to
// `max` (at most 1000) of them within the shape's walk limit: the starts a search
// row's encounter can be reached from.
std::vector<DateSeedHit> DateSeedsBehind(uint32_t seed, const DateSeedShape& shape, int max);

// The nearest date-shaped seeds behind the frames of a forward run, kept as
// the run goes instead of walking back from every frame: the run hands over
// each frame's seed in order (frame 0 first) and gets what NearestDateSeed
// would give for it.
class DateSeedTracker {
 public:
  // Walks back once from the frame before firstSeed.
  DateSeedTracker(uint32_t firstSeed, const DateSeedShape& shape);
  bool Next(uint32_t seed, uint32_t& date, int64_t& frames);

 private:
  struct Found {
    int64_t at = 0;  // frame index (negative: before frame 0)
    uint32_t seed = 0;
    bool valid = false;
  };
  DateSeedShape shape_;
  int64_t pos_ = -1;
  Found last_[2];  // the latest date-shaped seed at an even and at an odd frame index
};

// A date-shaped seed offered to the player: `frames` steps before the seed
// `from` it was found behind.
struct DateSeedChoice {
  uint32_t seed = 0;
  int64_t frames = 0;
  uint32_t from = 0;
};

// The part of the day the D/P/Pt clock counts an hour in, in the order of the
// wild tools' time of day: 0 morning (4:00-9:59), 1 day (10:00-19:59, the
// evening included), 2 night (20:00-3:59, late night included).
inline constexpr int DsDayPart(int hour) { return hour >= 4 && hour < 10 ? 0 : hour >= 10 && hour < 20 ? 1 : 2; }
inline constexpr const char* kDayPartNames[3] = {"朝", "昼", "夜"};
