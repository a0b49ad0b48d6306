#pragma once
// Output files: created anew under the working directory, written through a
// buffer, '\n' written as CR LF. Every failure (cannot create, a failed write,
// a failed close) is reported to the caller.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/messages.h"
#include "platform/sink.h"

// The folder every output file goes into, relative to the working directory.
inline constexpr const char* kOutputDir = "output";

// Creates the output folder if it is missing; false when it cannot be made.
bool EnsureOutputDir();

// "output/" + name (name in UTF-8).
std::string OutputPath(std::string_view name);

class OutputFile final : public TextSink {
 public:
  OutputFile() = default;
  explicit OutputFile(const std::string& path) { Open(path); }
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates (truncates) the file; false when it cannot be created.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  void Write(std::string_view bytes) override;  // '\n' becomes "\r\n"
  bool Ok() const override { return file_ != nullptr && !failed_; }
  // Pushes buffered text to the disk; false on failure.
  bool Flush();
  // Flushes and closes; true when the whole file was written.
  bool Close();
  const std::string& Path() const { return path_; }
  // Lines handed to Write since Open (each '\n').
  uint64_t Lines() const { return lines_; }

 private:
  void Put(const char* p, size_t n);
  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
  static constexpr size_t kBufSize = 1 << 16;
  char buf_[kBufSize];
  size_t used_ = 0;
  uint64_t lines_ = 0;
};
