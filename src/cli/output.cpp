// Standard output and standard error of a run: lines held back until the run
// has passed its checks, every write checked, and the progress line of a long
// run on a terminal.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "cli/cli.h"
#include "platform/messages.h"
#include "platform/outfile.h"

namespace {

// What a run has printed and not yet handed to the system. Before the run's
// checks have passed it is held back in memory (so that a refused run prints
// nothing; a megabyte goes out regardless); afterwards it goes out at least
// every second, or at once when this much is held.
constexpr size_t kHeldBytes = 1 << 20;
constexpr size_t kStreamedBytes = 1 << 16;

struct StdoutState {
  std::mutex m;  // the run's thread prints, the LongRun's thread hands over
  std::string held;
  bool failed = false;
  bool quiet = false;
  bool streaming = false;      // the run has passed its checks
  bool progressShown = false;  // a progress line stands on standard error
  uint64_t lines = 0;          // lines printed
};

StdoutState& State() {
  static StdoutState s;
  return s;
}

// The run's control record and the signal that stopped it: a signal handler
// reaches them, so they live at namespace scope (lock-free atomics).
RunProgress gControl;
volatile std::sig_atomic_t gSignal = 0;
// How far the run got when its LongRun ended, for the report.
struct RunReach {
  std::string what;
  uint64_t done = 0, total = 0;
};
RunReach& Reach() {
  static RunReach r;
  return r;
}

void WriteFd(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (fd == STDOUT_FILENO) {
        State().failed = true;
        // The engine has nothing more to print for: it stops at its next check.
        gControl.stop.store(true, std::memory_order_relaxed);
        throw OutputFailed(StdoutFailedMessage(w < 0 ? std::strerror(errno) : "0 bytes"));
      }
      return;  // a progress line that does not go out is no failure
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void ClearProgressLocked(StdoutState& s) {
  if (!s.progressShown) return;
  static const std::string blank = "\r" + std::string(78, ' ') + "\r";
  WriteFd(STDERR_FILENO, blank.data(), blank.size());
  s.progressShown = false;
}

// Hands the held lines to the system; the caller holds the lock.
void FlushLocked(StdoutState& s) {
  if (s.failed) throw OutputFailed(StdoutFailedMessage("書き込みに失敗しました"));
  if (s.held.empty()) return;
  // Rows and a progress line on one terminal: the rows start on a clean line.
  static const bool rowsOnTerminal = ::isatty(STDOUT_FILENO) == 1;
  if (rowsOnTerminal) ClearProgressLocked(s);
  std::string out;
  out.swap(s.held);
  WriteFd(STDOUT_FILENO, out.data(), out.size());
}

extern "C" void OnStopSignal(int sig) {
  gSignal = sig;
  gControl.stop.store(true, std::memory_order_relaxed);
}

std::string Percent(uint64_t done, uint64_t total) {
  if (total == 0) return "";
  const uint64_t permille =
      done >= total ? 1000 : static_cast<uint64_t>(static_cast<double>(done) * 1000.0 / static_cast<double>(total));
  return std::to_string(permille / 10) + "." + std::to_string(permille % 10) + "%";
}

}  // namespace

std::string StdoutFailedMessage(const std::string& why) {
  return std::string(kIncompleteWriteMessage) + ": 標準出力 (" + why + ")";
}

void PrintLine(const std::string& utf8) {
  StdoutState& s = State();
  std::lock_guard<std::mutex> lock(s.m);
  if (s.failed) return;
  s.held += utf8;
  s.held += '\n';
  ++s.lines;
  if (s.held.size() >= (s.streaming ? kStreamedBytes : kHeldBytes)) FlushLocked(s);
}

void FlushStdout() {
  StdoutState& s = State();
  {
    std::lock_guard<std::mutex> lock(s.m);
    FlushLocked(s);
  }
  // The standard stream (help texts) shares the descriptor.
  std::cout.flush();
  if (!std::cout) {
    s.failed = true;
    throw OutputFailed(StdoutFailedMessage("書き込みに失敗しました"));
  }
}

void DiscardStdout() {
  std::lock_guard<std::mutex> lock(State().m);
  State().held.clear();
}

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

// ---- The run past its checks -------------------------------------------------

struct LongRun::Shared {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  std::string what;
  uint64_t total = 0;
};

LongRun::LongRun(std::string what, uint64_t total) : shared_(std::make_unique<Shared>()) {
  shared_->what = std::move(what);
  shared_->total = total;
  Reach() = {shared_->what, 0, total};
  {
    std::lock_guard<std::mutex> lock(State().m);
    State().streaming = true;
  }
  // One signal stops the engine at a whole row; a second ends the process.
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sa.sa_flags = SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);
  thread_ = std::thread([this] { Loop(); });
}

LongRun::~LongRun() {
  {
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->done = true;
  }
  shared_->cv.notify_all();
  thread_.join();
  Reach().done = gControl.done.load();
  if (Reach().total == 0) Reach().total = gControl.total.load();
  std::lock_guard<std::mutex> lock(State().m);
  ClearProgressLocked(State());
}

RunProgress& LongRun::Control() { return gControl; }

void LongRun::Loop() {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  std::unique_lock<std::mutex> lock(shared_->m);
  const bool showing = ShowsProgress();
  // Twice a second: the engine hands over its rows at its next check point,
  // and what was printed goes out.
  while (!shared_->cv.wait_for(lock, milliseconds(250), [this] { return shared_->done; })) {
    gControl.rowsWanted.store(true, std::memory_order_relaxed);
    StdoutState& s = State();
    std::lock_guard<std::mutex> out(s.m);
    try {
      FlushLocked(s);
    } catch (const OutputFailed&) {
      // The run's thread meets the failure at its next line or at the end.
    }
    const double seconds = duration<double>(steady_clock::now() - start).count();
    // A run that ends within the first second shows nothing.
    if (!showing || seconds < 1.0) continue;
    const uint64_t done = gControl.done.load();
    const uint64_t total = shared_->total ? shared_->total : gControl.total.load();
    std::string line = "\r" + shared_->what + " " + Percent(done, total) + " " +
                       std::to_string(static_cast<uint64_t>(static_cast<double>(done) / seconds)) + "/秒 " +
                       std::to_string(s.lines) + " 行  ";
    WriteFd(STDERR_FILENO, line.data(), line.size());
    s.progressShown = true;
  }
}

int StopSignal() { return gSignal; }

std::string StoppedReport() {
  const RunReach& r = Reach();
  const char* name = gSignal == SIGINT ? "SIGINT" : gSignal == SIGTERM ? "SIGTERM" : "シグナル";
  std::string where = std::to_string(r.done);
  if (r.total) where += " / " + std::to_string(r.total) + " (" + Percent(r.done, r.total) + ")";
  uint64_t lines;
  {
    std::lock_guard<std::mutex> lock(State().m);
    lines = State().lines;
  }
  return std::string(name) + " で中断しました: " + where + " まで進んだところです。それまでに見つけた行は" +
         "すべて標準出力にあります (" + std::to_string(lines) + " 行)";
}
