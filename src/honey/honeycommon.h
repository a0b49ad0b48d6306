#pragma once
// Pieces the honey-tree and radar runs share: range checks with the window's
// message, and rows handed to a sink in batches with stop check points.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/values.h"
#include "honey/honey.h"
#include "platform/fieldread.h"
#include "platform/progress.h"

// The filter's ranges; ConvertError names the value out of range.
void CheckHoneyFilter(const HoneyFilter& f);

// Six IVs "H-A-B-C-D-S" in display order.
inline std::string IvsText(uint32_t ivs) {
  std::string s;
  for (size_t d = 0; d < 6; ++d) {
    if (d) s += '-';
    s += std::to_string((ivs >> (5 * kDisplayToStorage[d])) & 31);
  }
  return s;
}

inline const HoneySpeciesItems* HoneyItemsOf(uint16_t dex) {
  for (const HoneySpeciesItems& s : kHoneySpeciesItems)
    if (s.dex == dex) return &s;
  return nullptr;
}

// Rows of one run: kept until a batch is full or a check point comes, at most
// maxRows in all.
template <class Row>
class RowBatcher {
 public:
  static constexpr size_t kBatch = 1024;
  static constexpr int64_t kCheckEvery = 4096;

  RowBatcher(const std::function<void(std::vector<Row>&&)>& sink, size_t maxRows) : sink_(sink), maxRows_(maxRows) {
    batch_.reserve(kBatch);
  }
  // The run's size in the units its check points count.
  static void Begin(RunProgress* p, int64_t total) {
    if (!p) return;
    p->total = static_cast<uint64_t>(total);
    p->done = 0;
  }
  // False when the row is one too many (the run ends, truncated).
  bool Add(const Row& row) {
    if (rows_ == maxRows_) {
      truncated_ = true;
      return false;
    }
    batch_.push_back(row);
    ++rows_;
    if (batch_.size() == kBatch) Flush();
    return true;
  }
  // True when the run is to stop here (after `done` units).
  bool Checkpoint(RunProgress* p, int64_t done) {
    if (done % kCheckEvery != 0) return false;
    Flush();
    stopped_ = ReachedCheckpoint(p, static_cast<uint64_t>(done));
    return stopped_;
  }
  template <class Outcome>
  Outcome Finish() {
    Flush();
    Outcome o;
    o.stopped = stopped_;
    o.truncated = truncated_;
    o.rows = rows_;
    return o;
  }

 private:
  void Flush() {
    if (batch_.empty()) return;
    sink_(std::move(batch_));
    batch_.clear();
    batch_.reserve(kBatch);
  }
  const std::function<void(std::vector<Row>&&)>& sink_;
  std::vector<Row> batch_;
  size_t maxRows_;
  size_t rows_ = 0;
  bool truncated_ = false, stopped_ = false;
};
