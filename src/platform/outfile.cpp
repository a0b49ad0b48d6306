#include "platform/outfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

bool EnsureOutputDir() {
  if (::mkdir(kOutputDir, 0777) == 0) return true;
  struct stat st;
  return errno == EEXIST && ::stat(kOutputDir, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string OutputPath(std::string_view name) { return std::string(kOutputDir) + "/" + std::string(name); }

std::string PartialPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  const size_t at =
      dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1 ? path.size() : dot;
  return path.substr(0, at) + "_途中" + path.substr(at);
}

// The thread that writes a file's full buffers in the order they come, while
// the caller fills the next. A few buffers are in flight: the caller waits
// only when all of them are. After a failed write the rest is dropped unwritten.
class OutputFile::Background {
 public:
  static constexpr size_t kBufSize = 1 << 18;
  static constexpr int kBuffers = 4;

  // `truncate`: the file's old text is dropped by the thread before it writes,
  // so that dropping a long file's text does not hold up the caller.
  Background(std::FILE* file, bool truncate)
      : file_(file), truncate_(truncate), storage_(new char[kBufSize * kBuffers]) {
    for (int i = 0; i < kBuffers; ++i) free_[i] = storage_.get() + kBufSize * i;
    freeCount_ = kBuffers;
    thread_ = std::thread([this] { Loop(); });
  }
  ~Background() {
    {
      std::lock_guard<std::mutex> lock(m_);
      quit_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  // A buffer to fill, once one is free.
  char* Take() {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [this] { return freeCount_ > 0; });
    return free_[--freeCount_];
  }
  // Queues a filled buffer for the disk.
  void Hand(char* buf, size_t used) {
    {
      std::lock_guard<std::mutex> lock(m_);
      queue_[(head_ + queued_) % kBuffers] = {buf, used};
      ++queued_;
    }
    cv_.notify_all();
  }
  // Waits until everything queued is written; false once a write failed.
  bool Drain() {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [this] { return queued_ == 0 && !busy_; });
    return !Failed();
  }
  bool Failed() const { return failed_.load(std::memory_order_relaxed); }
  // The system's error of the failed write (read once Failed()).
  int Error() const { return error_.load(std::memory_order_acquire); }

 private:
  void Loop() {
    if (truncate_ && ::ftruncate(::fileno(file_), 0) != 0) Fail();
    std::unique_lock<std::mutex> lock(m_);
    busy_ = false;  // the old text is gone: Drain may return
    cv_.notify_all();
    for (;;) {
      cv_.wait(lock, [this] { return queued_ > 0 || quit_; });
      if (queued_ == 0) return;
      const Filled f = queue_[head_];
      head_ = (head_ + 1) % kBuffers;
      --queued_;
      busy_ = true;
      lock.unlock();
      if (!Failed() && std::fwrite(f.data, 1, f.used, file_) != f.used) Fail();
      lock.lock();
      busy_ = false;
      free_[freeCount_++] = f.data;
      cv_.notify_all();
    }
  }

  struct Filled {
    char* data;
    size_t used;
  };
  std::FILE* const file_;
  const bool truncate_;
  const std::unique_ptr<char[]> storage_;
  std::mutex m_;
  std::condition_variable cv_;
  char* free_[kBuffers];
  int freeCount_ = 0;
  Filled queue_[kBuffers] = {};
  int head_ = 0;
  int queued_ = 0;
  bool busy_ = true;  // writing, or dropping the old text
  bool quit_ = false;
  std::atomic<bool> failed_{false};
  std::atomic<int> error_{0};
  void Fail() {
    error_.store(errno, std::memory_order_release);
    failed_.store(true);
  }
  std::thread thread_;
};

OutputFile::OutputFile() = default;

OutputFile::OutputFile(const std::string& path, Writing writing) { Open(path, writing); }

OutputFile::~OutputFile() { Close(); }

std::FILE* OutputFile::OpenTarget(bool inPlace, bool& truncate) {
  truncate = false;
  temp_.clear();
  struct stat st;
  const bool exists = ::stat(path_.c_str(), &st) == 0;
  int fd = -1;
  if (inPlace || (exists && !S_ISREG(st.st_mode))) {
    // Created, or opened as it is: a device or a pipe takes the text directly.
    fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  } else {
    const size_t slash = path_.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    std::string name = dir + "." + base + ".XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
      temp_ = name;
      const mode_t mask = ::umask(0);
      ::umask(mask);
      if (::fchmod(fd, 0666 & ~mask) != 0) {
        // The file keeps the owner's permissions only.
      }
    }
  }
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    ::close(fd);
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    return nullptr;
  }
  truncate = temp_.empty() && exists && S_ISREG(st.st_mode) && st.st_size > 0;
  return f;
}

bool OutputFile::Open(const std::string& path, Writing writing) {
  Close();
  path_ = path;
  kept_ = path;
  failed_ = false;
  error_ = 0;
  used_ = 0;
  lines_ = 0;
  bool truncate = false;
  file_ = OpenTarget(writing == Writing::InPlace, truncate);
  if (!file_) {
    error_ = errno;
    return false;
  }
  if (writing == Writing::InBackground) {
    std::setvbuf(file_, nullptr, _IONBF, 0);  // the buffers are the thread's
    try {
      background_ = std::make_unique<Background>(file_, truncate);
      buf_ = background_->Take();
      size_ = Background::kBufSize;
      return true;
    } catch (const std::exception&) {
      // No thread or buffers to be had: the caller writes.
      background_.reset();
    }
  }
  if (truncate && ::ftruncate(::fileno(file_), 0) != 0) Fail();
  if (!own_) own_.reset(new char[kBufSize]);
  buf_ = own_.get();
  size_ = kBufSize;
  return true;
}

void OutputFile::Fail() {
  if (!failed_) error_ = errno;
  failed_ = true;
}

void OutputFile::FailedInBackground() {
  if (!failed_) error_ = background_->Error();
  failed_ = true;
}

std::string OutputFile::Reason() const { return error_ ? std::strerror(error_) : "理由は不明です"; }

FileFailure OutputFile::Failure() const { return {path_, file_ || failed_ ? kept_ : std::string(), Reason()}; }

OutputFolderLock::OutputFolderLock(const std::string& what,
                                   const std::function<void(const std::string& holder)>& waiting) {
  const std::string path = OutputPath(".lock");
  bool told = false;
  // The holder removes the lock file as it lets go: a lock won on a file no
  // longer in the folder is tried again on the new one.
  for (;;) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (!told) {
        char holder[256] = {};
        const ssize_t n = ::pread(fd_, holder, sizeof holder - 1, 0);
        // Empty for the moment between a holder's lock and its name.
        waiting(n > 0 ? std::string(holder, static_cast<size_t>(n)) : std::string("始まったばかりの実行"));
        told = true;
      }
      while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
          ::close(fd_);
          fd_ = -1;
          return;
        }
      }
    }
    struct stat held, named;
    if (::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev)
      break;
    ::close(fd_);
  }
  const std::string me = "pid " + std::to_string(::getpid()) + ": " + what;
  if (::pwrite(fd_, me.data(), me.size(), 0) < 0 || ::ftruncate(fd_, static_cast<off_t>(me.size())) != 0) {
    // The holder's name is a courtesy to the runs that wait.
  }
}

OutputFolderLock::~OutputFolderLock() {
  if (fd_ < 0) return;
  // No lock file stays behind in a folder nobody holds.
  ::unlink(OutputPath(".lock").c_str());
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

std::string FileFailureMessage(const FileFailure& f) {
  if (f.kept.empty()) return "出力用ファイルを作れませんでした: " + f.path + " (" + f.reason + ")";
  return IncompleteWriteMessage(f.path, f.kept) + " 理由: " + f.reason;
}

bool OutputFile::Ok() const { return file_ != nullptr && !failed_ && !(background_ && background_->Failed()); }

bool OutputFile::Spill() {
  if (background_) {
    background_->Hand(buf_, used_);
    used_ = 0;
    buf_ = background_->Take();
    if (background_->Failed()) FailedInBackground();
  } else {
    if (std::fwrite(buf_, 1, used_, file_) != used_) Fail();
    used_ = 0;
  }
  return !failed_;
}

void OutputFile::Put(const char* p, size_t n) {
  if (!file_ || failed_) return;
  while (size_ - used_ < n) {
    const size_t room = size_ - used_;
    std::memcpy(buf_ + used_, p, room);
    used_ = size_;
    p += room;
    n -= room;
    if (!Spill()) return;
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

void OutputFile::WriteStored(std::string_view bytes, uint64_t lines) {
  Put(bytes.data(), bytes.size());
  lines_ += lines;
}

bool OutputFile::Flush() {
  if (!file_) return false;
  if (!failed_ && used_ > 0) Spill();
  used_ = 0;
  if (background_ && !background_->Drain()) FailedInBackground();
  if (!failed_ && std::fflush(file_) != 0) Fail();
  return !failed_;
}

void OutputFile::PlaceTemporary() {
  if (temp_.empty()) return;
  if (!failed_ && std::rename(temp_.c_str(), path_.c_str()) != 0) Fail();
  if (failed_) {
    kept_ = PartialPath(path_);
    if (std::rename(temp_.c_str(), kept_.c_str()) != 0) {
      ::unlink(temp_.c_str());
      kept_ = path_;
    }
  }
  temp_.clear();
}

bool OutputFile::Close() {
  if (!file_) return false;
  Flush();
  background_.reset();
  if (std::fclose(file_) != 0 && !failed_) Fail();
  file_ = nullptr;
  buf_ = nullptr;
  size_ = used_ = 0;
  PlaceTemporary();
  return !failed_;
}
