#pragma once
// Where an engine writes its text: a file, a string (tests) or nowhere
// (benchmarks). Text is written as cp932 bytes with '\n' line ends; a file
// turns each '\n' into CR LF on disk.
#include <string>
#include <string_view>

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // False once any write has failed.
  virtual bool Ok() const = 0;
};

class StringSink final : public TextSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  bool Ok() const override { return true; }
  std::string text;
};

class DiscardSink final : public TextSink {
 public:
  void Write(std::string_view bytes) override { count += bytes.size(); }
  bool Ok() const override { return true; }
  unsigned long long count = 0;
};
