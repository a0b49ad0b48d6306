#pragma once
// Rows leaving an engine run in batches, so that the sink is called once per
// batch and a run with many rows allocates once per batch. The outcome counts
// the rows and says when the limit cut the run short.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/progress.h"

template <class Row, class Outcome, size_t kBatch>
class RowBatch : public HeldRows {
 public:
  using Sink = std::function<void(std::vector<Row>&&)>;
  // With progress, the rows held also leave at a check point of the run when
  // the front end asks for them (RunProgress::rowsWanted).
  RowBatch(const Sink& sink, size_t maxRows, Outcome& out, RunProgress* progress = nullptr)
      : sink_(sink), max_(maxRows), out_(out), progress_(progress) {
    batch_.reserve(kBatch);
    if (progress_) progress_->held = this;
  }
  ~RowBatch() {
    if (progress_ && progress_->held == this) progress_->held = nullptr;
  }
  RowBatch(const RowBatch&) = delete;
  RowBatch& operator=(const RowBatch&) = delete;
  void HandOver() override { Flush(); }
  // False once the run may give no more rows (the limit was already reached).
  bool Add(const Row& row) {
    if (out_.rows == max_) {
      out_.truncated = true;
      return false;
    }
    batch_.push_back(row);
    ++out_.rows;
    if (batch_.size() == kBatch) Flush();
    return true;
  }
  void Flush() {
    if (batch_.empty()) return;
    sink_(std::move(batch_));
    batch_.clear();
    batch_.reserve(kBatch);
  }

 private:
  const Sink& sink_;
  size_t max_;
  Outcome& out_;
  RunProgress* progress_;
  std::vector<Row> batch_;
};
