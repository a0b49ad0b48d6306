#pragma once
// Runs of the egg search for the tests: every row of a request, and a request
// that covers exactly one boot.
#include <vector>

#include "eggsearch/eggsearch.h"

inline std::vector<BootEggRow> AllRows(const BootEggRequest& r, BootEggOutcome* outcome = nullptr) {
  std::vector<BootEggRow> rows;
  const BootEggOutcome o =
      SearchBootEggs(r, [&](std::vector<BootEggRow>&& batch) { rows.insert(rows.end(), batch.begin(), batch.end()); });
  if (outcome) *outcome = o;
  return rows;
}

// A request whose date, time and delay are fixed: one seed.
inline BootEggRequest OneBoot(EggPart part, const DateTime& t, int64_t delay) {
  BootEggRequest r;
  r.part = part;
  r.date.year = t.year;
  r.date.month = {t.month, t.month};
  r.date.day = {t.day, t.day};
  r.date.hour = {t.hour, t.hour};
  r.date.minute = {t.minute, t.minute};
  r.date.second = {t.second, t.second};
  r.delayMin = r.delayMax = delay;
  return r;
}
