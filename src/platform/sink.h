#pragma once
// Where an engine writes its text: a file, a string (tests) or nowhere
// (benchmarks). Text is written as cp932 bytes with '\n' line ends; a file
// turns each '\n' into CR LF on disk, or takes lines a writer already ended
// so (WriteStored).
#include <cstdint>
#include <string>
#include <string_view>

class TextSink {
 public:
  virtual ~TextSink() = default;
  // Text whose lines end in '\n'.
  virtual void Write(std::string_view bytes) = 0;
  // False once any write has failed.
  virtual bool Ok() const = 0;
  // True for a sink that stores each line end as CR LF and takes such text
  // as it is through WriteStored: a writer that ends its lines that way spares
  // the sink its translation.
  virtual bool StoresCrLf() const { return false; }
  // Text whose lines already end as the sink stores them (CR LF where
  // StoresCrLf, '\n' elsewhere), holding `lines` line ends.
  virtual void WriteStored(std::string_view bytes, uint64_t /*lines*/) { Write(bytes); }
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
