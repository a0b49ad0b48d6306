// Standard output and standard error of a run: lines held back until the run
// has passed its checks, every write checked, and the progress line of a long
// run on a terminal.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "cli/cli.h"
#include "platform/messages.h"
#include "platform/outfile.h"

namespace {

// What a run has printed and not yet handed to the system. Held back in
// memory until the run ends, so that a refused run prints nothing; a long
// run's output goes out each time this much is held.
constexpr size_t kHeldBytes = 1 << 20;

struct StdoutState {
  std::string held;
  bool failed = false;
  bool quiet = false;
};

StdoutState& State() {
  static StdoutState s;
  return s;
}

void WriteAll(const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(STDOUT_FILENO, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      State().failed = true;
      throw OutputFailed(StdoutFailedMessage(w < 0 ? std::strerror(errno) : "0 bytes"));
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

}  // namespace

std::string StdoutFailedMessage(const std::string& why) {
  return std::string(kIncompleteWriteMessage) + ": 標準出力 (" + why + ")";
}

void PrintLine(const std::string& utf8) {
  StdoutState& s = State();
  if (s.failed) return;
  s.held += utf8;
  s.held += '\n';
  if (s.held.size() >= kHeldBytes) FlushStdout();
}

void FlushStdout() {
  StdoutState& s = State();
  if (s.failed) throw OutputFailed(StdoutFailedMessage("書き込みに失敗しました"));
  std::string out;
  out.swap(s.held);
  WriteAll(out.data(), out.size());
  // The standard stream (help texts) shares the descriptor.
  std::cout.flush();
  if (!std::cout) {
    s.failed = true;
    throw OutputFailed(StdoutFailedMessage("書き込みに失敗しました"));
  }
}

void DiscardStdout() { State().held.clear(); }

void SetQuiet(bool quiet) { State().quiet = quiet; }

bool ShowsProgress() { return !State().quiet && ::isatty(STDERR_FILENO) == 1; }

std::vector<std::string> TakeQuiet(const std::vector<std::string>& args, bool& quiet) {
  std::vector<std::string> rest;
  quiet = false;
  bool optionsEnded = false;
  for (const std::string& a : args) {
    if (!optionsEnded && a == "--") optionsEnded = true;
    if (!optionsEnded && a == "--quiet") {
      if (quiet) throw UsageError("--quiet が2回指定されています");
      quiet = true;
      continue;
    }
    rest.push_back(a);
  }
  return rest;
}

// ---- Files written -------------------------------------------------------------

OutputFolderState ReadOutputFolder() {
  OutputFolderState state;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(kOutputDir, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st;
    const std::string path = it->path().string();
    if (it->path().filename().string().rfind('.', 0) == 0) continue;  // a run's temporary file
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    state[path] = {static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_mtim.tv_sec),
                   static_cast<int64_t>(st.st_mtim.tv_nsec), static_cast<uint64_t>(st.st_size)};
  }
  return state;
}

std::vector<std::string> FilesWritten(const OutputFolderState& before, const OutputFolderState& after) {
  std::vector<std::string> written;
  for (const auto& [path, stamp] : after) {
    const auto it = before.find(path);
    if (it == before.end() || it->second != stamp) written.push_back(path);
  }
  return written;
}

// ---- Progress line ------------------------------------------------------------

struct ProgressLine::Shared {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
};

ProgressLine::ProgressLine(std::string what, std::function<double()> share)
    : what_(std::move(what)), share_(std::move(share)) {
  if (!ShowsProgress()) return;
  shared_ = std::make_unique<Shared>();
  thread_ = std::thread([this] { Loop(); });
}

ProgressLine::~ProgressLine() {
  if (!shared_) return;
  {
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->done = true;
  }
  shared_->cv.notify_all();
  thread_.join();
}

void ProgressLine::Loop() {
  using namespace std::chrono_literals;
  std::unique_lock<std::mutex> lock(shared_->m);
  bool shown = false;
  // A run that ends within the first second shows nothing.
  while (!shared_->cv.wait_for(lock, shown ? 500ms : 1000ms, [this] { return shared_->done; })) {
    const double share = share_();
    const int permille = share <= 0 ? 0 : share >= 1 ? 1000 : static_cast<int>(share * 1000);
    std::cerr << "\r" << what_ << " " << permille / 10 << "." << permille % 10 << "% " << std::flush;
    shown = true;
  }
  if (shown) std::cerr << "\r" << std::string(what_.size() + 12, ' ') << "\r" << std::flush;
}
