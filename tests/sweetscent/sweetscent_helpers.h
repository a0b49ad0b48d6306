#pragma once
// Reference pieces for the simulator tests: the encounter routine worked out
// draw by draw from a seed, and the fields of a written line.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/prng.h"
#include "platform/cp932.h"
#include "sweetscent/sweetscent.h"

struct Encounter {
  bool slotShown = true;  // false: the slot's box is off and the frame is skipped
  uint32_t slot = 0;
  uint32_t pid = 0;
  uint32_t ivs = 0;
};

// The game's encounter routine from frame seed `base` (its first draw is the
// upper half of NextSeed(base)), written straight from the draw order:
// slot [surf draw] [extra draw] | [sync check] nature | PID pairs | IV1 IV2.
inline Encounter ReferenceEncounter(uint32_t base, int start, int lead, int syncNature, bool surfing, int offset,
                                    const std::array<bool, 12>& slotBoxes = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}) {
  auto next = [&base] {
    base = base * 0x41C64E6Du + 0x6073u;
    return base >> 16;
  };
  static const int landBands[12] = {20, 40, 50, 60, 70, 80, 85, 90, 94, 98, 99, 100};
  static const int waterBands[5] = {60, 90, 95, 99, 100};
  Encounter e;
  if (start != 4) {
    if (start == 1) {
      const int p = static_cast<int>(next() / 656);
      const int* bands = surfing ? waterBands : landBands;
      while (p >= bands[e.slot]) ++e.slot;
      e.slotShown = slotBoxes[e.slot];
      if (surfing) next();
      if (lead == kLeadExtraDraw) next();
    }
    if (start == 3) {
      for (int i = 0; i < offset; ++i) next();
      const uint32_t low = next();
      e.pid = (next() << 16) | low;
    } else {
      uint32_t nature;
      if (lead == kLeadSynchronize) {
        const uint32_t r = next();
        nature = r < 0x8000 ? static_cast<uint32_t>(syncNature) : next() / 2622;
      } else {
        nature = next() / 2622;
      }
      do {
        const uint32_t low = next();
        e.pid = (next() << 16) | low;
      } while (e.pid % 25 != nature);
    }
  }
  const uint32_t iv1 = next() & 0x7FFF;
  const uint32_t iv2 = next() & 0x7FFF;
  e.ivs = iv1 | (iv2 << 15);
  return e;
}

// The comma-separated fields of each line of a written text (cp932 in, UTF-8
// fields out); the header is dropped.
inline std::vector<std::vector<std::string>> Lines(const std::string& cp932Text) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(cp932::ToUtf8(cp932Text));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream ls(line);
    std::string f;
    while (std::getline(ls, f, ',')) fields.push_back(f);
    out.push_back(fields);
  }
  return out;
}

inline uint32_t Hex(const std::string& s) { return static_cast<uint32_t>(std::stoul(s, nullptr, 16)); }

// IVs "H,A,B,C,D,S" at fields first … first+5 back to a composite.
inline uint32_t CompositeOf(const std::vector<std::string>& f, size_t first) {
  static const int storage[6] = {0, 1, 2, 4, 5, 3};
  uint32_t c = 0;
  for (int d = 0; d < 6; ++d) c |= static_cast<uint32_t>(std::stoi(f[first + d])) << (5 * storage[d]);
  return c;
}
