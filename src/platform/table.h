#pragma once
// Result tables shared by the window and the command line: one column table
// per record type gives each column's header, its text and, for numeric
// columns, the key it sorts by. The window shows the same texts that the
// command line prints as tab-separated rows, so the two never disagree.
#include <cstdint>
#include <string>
#include <vector>

template <class R>
struct TableColumn {
  const char* header;
  std::string (*text)(const R&);
  // Numeric columns sort by this key; nullptr sorts by the text.
  int64_t (*key)(const R&) = nullptr;
};

template <class R>
std::string TsvHeader(const std::vector<TableColumn<R>>& cols) {
  std::string s;
  for (size_t c = 0; c < cols.size(); ++c) {
    if (c) s += '\t';
    s += cols[c].header;
  }
  return s;
}

template <class R>
std::string TsvLine(const std::vector<TableColumn<R>>& cols, const R& r) {
  std::string s;
  for (size_t c = 0; c < cols.size(); ++c) {
    if (c) s += '\t';
    s += cols[c].text(r);
  }
  return s;
}

template <class R>
std::vector<std::string> TableCells(const std::vector<TableColumn<R>>& cols, const R& r) {
  std::vector<std::string> cells;
  cells.reserve(cols.size());
  for (const auto& c : cols) cells.push_back(c.text(r));
  return cells;
}
