#include "platform/outfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

bool EnsureOutputDir() {
  if (::mkdir(kOutputDir, 0777) == 0) return true;
  struct stat st;
  return errno == EEXIST && ::stat(kOutputDir, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string OutputPath(std::string_view name) { return std::string(kOutputDir) + "/" + std::string(name); }

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Open(const std::string& path) {
  Close();
  path_ = path;
  failed_ = false;
  used_ = 0;
  lines_ = 0;
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void OutputFile::Put(const char* p, size_t n) {
  if (!file_ || failed_) return;
  if (used_ + n > kBufSize) {
    if (!Flush()) return;
    if (n > kBufSize) {
      if (std::fwrite(p, 1, n, file_) != n) failed_ = true;
      return;
    }
  }
  std::memcpy(buf_ + used_, p, n);
  used_ += n;
}

void OutputFile::Write(std::string_view bytes) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!nl) {
      Put(p, static_cast<size_t>(end - p));
      return;
    }
    Put(p, static_cast<size_t>(nl - p));
    Put("\r\n", 2);
    ++lines_;
    p = nl + 1;
  }
}

bool OutputFile::Flush() {
  if (!file_) return false;
  if (!failed_ && used_ > 0) {
    if (std::fwrite(buf_, 1, used_, file_) != used_) failed_ = true;
  }
  used_ = 0;
  if (!failed_ && std::fflush(file_) != 0) failed_ = true;
  return !failed_;
}

bool OutputFile::Close() {
  if (!file_) return false;
  Flush();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}
