#pragma once
// --all-initial-seeds of the search subcommands: a search gives one row per
// encounter with its nearest initial seed and the count of the others; asked
// for, each encounter is printed once per initial seed behind it, the nearest
// first, without the count column.
#include <string_view>
#include <vector>

#include "core/datewalk.h"
#include "platform/table.h"

template <class Row>
std::vector<TableColumn<Row>> WithoutColumn(const std::vector<TableColumn<Row>>& cols, const char* header) {
  std::vector<TableColumn<Row>> out;
  for (const auto& c : cols)
    if (std::string_view(c.header) != header) out.push_back(c);
  return out;
}

// Each row once per date-shaped seed (up to max) behind the seed its
// encounter starts from (seedOf), set on the copy by set(row, hit); a row
// with none found stays as it is.
template <class Row, class SeedOf, class Set>
std::vector<Row> OncePerDateSeed(const std::vector<Row>& rows, const DateSeedShape& shape, int max, SeedOf seedOf,
                                 Set set) {
  std::vector<Row> out;
  out.reserve(rows.size() * static_cast<size_t>(max));
  for (const Row& row : rows) {
    const std::vector<DateSeedHit> hits = DateSeedsBehind(seedOf(row), shape, max);
    if (hits.empty()) out.push_back(row);
    for (const DateSeedHit& h : hits) {
      out.push_back(row);
      set(out.back(), h);
    }
  }
  return out;
}
