#pragma once
// Output files: created anew under the working directory, written through a
// buffer, '\n' written as CR LF. Every failure (cannot create, a failed write,
// a failed close) is reported to the caller.
//
// A file is written under a temporary name in its folder and renamed over the
// old one when it is complete, so two runs writing the same file never mix
// their lines and a failed write leaves the old file as it was. The text of a
// failed write is kept beside it under PartialPath(path). A path that names
// no regular file (a device, a pipe) is written directly.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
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

// Where the text of a failed write is kept: "output/a.txt" -> "output/a_途中.txt".
std::string PartialPath(const std::string& path);

// A file a run could not write: its path, where its text was kept (empty when
// it could not be created; the path itself when written in place) and the
// system's reason.
struct FileFailure {
  std::string path, kept, reason;
  bool operator==(const FileFailure&) const = default;
};

// One line for a failed file: a file that could not be created, or one
// written only in part (and where its text was kept), with the path and the
// system's reason.
std::string FileFailureMessage(const FileFailure& f);

// The output folder held by a run that writes several files as one set, so
// that two runs at once never leave a set mixed of both: an advisory lock
// (flock) on output/.lock, held while this lives. A run that finds the folder
// held is told who holds it (`waiting` gets the holder's line: its process
// and what it runs) and waits for it. A folder where the lock file cannot be
// made is not held (its files cannot be written either).
class OutputFolderLock {
 public:
  OutputFolderLock(const std::string& what, const std::function<void(const std::string& holder)>& waiting);
  ~OutputFolderLock();
  OutputFolderLock(const OutputFolderLock&) = delete;
  OutputFolderLock& operator=(const OutputFolderLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

class OutputFile final : public TextSink {
 public:
  // Who writes to the disk: the caller, as its buffer fills, or a thread of
  // the file's own, so that a long list is computed while its text before is
  // written; that thread also drops the old text of a file written over,
  // which for a long file takes a while. In the background a failed write is
  // known to the caller at a later Write (by Ok), at the latest once the
  // buffers in flight (about a megabyte) are full, and at Flush and Close.
  // InPlace: the caller writes the file under its own name as it grows, for
  // a long search whose file is read while it runs (what was flushed is on
  // disk under that name); a failed write then leaves the file partial.
  enum class Writing { InCaller, InBackground, InPlace };

  OutputFile();
  explicit OutputFile(const std::string& path, Writing writing = Writing::InCaller);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates (truncates) the file; false when it cannot be created.
  bool Open(const std::string& path, Writing writing = Writing::InCaller);
  bool IsOpen() const { return file_ != nullptr; }
  void Write(std::string_view bytes) override;  // '\n' becomes "\r\n"
  bool Ok() const override;
  bool StoresCrLf() const override { return true; }
  void WriteStored(std::string_view bytes, uint64_t lines) override;  // CR LF already
  // Pushes buffered text to the disk; false on failure.
  bool Flush();
  // Flushes and closes; true when the whole file was written.
  bool Close();
  const std::string& Path() const { return path_; }
  // Where the text is once closed: Path() when complete (or written directly),
  // PartialPath(Path()) after a failed write.
  const std::string& KeptPath() const { return kept_; }
  // Lines written since Open: each '\n' given to Write, and the line ends
  // WriteStored was told of.
  uint64_t Lines() const { return lines_; }
  // After a failed Open, write or Close: the system's reason (strerror).
  std::string Reason() const;
  // What a failed file gives its message.
  FileFailure Failure() const;

 private:
  void Fail();  // records errno with the first failure
  void FailedInBackground();
  class Background;
  void Put(const char* p, size_t n);
  // The full buffer goes to the disk (or to the background thread).
  bool Spill();

  // Opens a temporary file beside path_ (temp_), or path_ itself when it is
  // no regular file or is to be written in place; null when neither can be had.
  std::FILE* OpenTarget(bool inPlace, bool& truncate);
  // Puts the closed temporary file in place, or under PartialPath on failure.
  void PlaceTemporary();

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temp_;  // empty when writing path_ directly
  std::string kept_;
  bool failed_ = false;
  int error_ = 0;
  static constexpr size_t kBufSize = 1 << 16;
  std::unique_ptr<char[]> own_;  // the buffer when the caller writes
  char* buf_ = nullptr;
  size_t size_ = 0;
  size_t used_ = 0;
  uint64_t lines_ = 0;
  std::unique_ptr<Background> background_;
};
