#pragma once
// Tables of the engine subcommands on standard output: the header goes out
// with the first rows (or at the end), so a request the engine refuses prints
// nothing; the exit status says whether standard output was written.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "platform/table.h"

// Exit status after flushing standard output: 1 when it could not be written.
inline int FlushedStatus() {
  std::cout.flush();
  return std::cout ? 0 : 1;
}

template <class Row>
class TsvOut {
 public:
  explicit TsvOut(const std::vector<TableColumn<Row>>& cols) : cols_(cols) {}
  void operator()(std::vector<Row>&& rows) {
    Header();
    for (const Row& r : rows) PrintLine(TsvLine(cols_, r));
  }
  int Finish() {
    Header();
    return FlushedStatus();
  }

 private:
  void Header() {
    if (!headed_) PrintLine(TsvHeader(cols_));
    headed_ = true;
  }
  const std::vector<TableColumn<Row>>& cols_;
  bool headed_ = false;
};
