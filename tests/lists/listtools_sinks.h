#pragma once
// A sink that fails after taking a given number of writes, as a disk that
// fills up midway.
#include "platform/sink.h"

class FailingSink final : public TextSink {
 public:
  explicit FailingSink(int goodWrites) : left_(goodWrites) {}
  void Write(std::string_view) override {
    ++writes;
    if (left_ > 0)
      --left_;
    else
      failed_ = true;
  }
  bool Ok() const override { return !failed_; }
  int writes = 0;

 private:
  int left_;
  bool failed_ = false;
};
