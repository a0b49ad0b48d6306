#pragma once
// Runs dprng-cli with arguments; gives its standard output, standard error and
// exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/readfile.h"

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

// Runs a shell command line; standard error goes to a file outside any test
// folder, so that a run that must write nothing leaves its folder empty.
inline CliResult RunShell(const std::string& command) {
  char errPath[] = "/tmp/dprng_cli_errXXXXXX";
  const int fd = mkstemp(errPath);
  if (fd >= 0) close(fd);
  const std::string cmd = command + " 2>" + ShellQuote(errPath);
  CliResult r;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  r.err = ReadFileBytes(errPath);
  remove(errPath);
  return r;
}

inline CliResult RunCli(const std::vector<std::string>& args) {
  std::string cmd = ShellQuote(DPRNG_CLI_PATH);
  for (const auto& a : args) cmd += " " + ShellQuote(a);
  return RunShell(cmd);
}

// Runs dprng-cli inside dir with args written as shell words.
inline CliResult RunCliIn(const std::filesystem::path& dir, const std::string& shellArgs) {
  return RunShell("cd " + ShellQuote(dir.string()) + " && " + ShellQuote(DPRNG_CLI_PATH) + " " + shellArgs);
}

// A fresh folder per test, removed afterwards.
class CliFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dprng_cli_testXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Runs dprng-cli in the folder; keeps out_ and err_ and gives the status.
  int RunHere(const std::string& shellArgs) {
    const CliResult r = RunCliIn(dir_, shellArgs);
    out_ = r.out;
    err_ = r.err;
    return r.status;
  }
  std::string Read(const std::filesystem::path& relative) const { return ReadFileBytes(dir_ / relative); }

  std::filesystem::path dir_;
  std::string out_, err_;
};

inline std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> v;
  size_t b = 0;
  while (b < s.size()) {
    size_t e = s.find('\n', b);
    if (e == std::string::npos) e = s.size();
    v.push_back(s.substr(b, e - b));
    b = e + 1;
  }
  return v;
}

// dprng-cli started in the background with its standard output on a pipe the
// test reads as it comes; standard error goes to a file read at the end, or
// into the same pipe.
class CliChild {
 public:
  explicit CliChild(const std::vector<std::string>& args, const std::filesystem::path& dir = "/tmp",
                    bool errToPipe = false) {
    char errPath[] = "/tmp/dprng_cli_errXXXXXX";
    const int errFd = mkstemp(errPath);
    errPath_ = errPath;
    int fds[2];
    if (errFd < 0 || pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      dup2(errToPipe ? fds[1] : errFd, STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      if (chdir(dir.c_str()) != 0) _exit(127);
      std::vector<char*> argv{const_cast<char*>(DPRNG_CLI_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(DPRNG_CLI_PATH, argv.data());
      _exit(127);
    }
    close(fds[1]);
    close(errFd);
    out_ = fds[0];
  }
  ~CliChild() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (out_ >= 0) close(out_);
    remove(errPath_.c_str());
  }
  CliChild(const CliChild&) = delete;
  CliChild& operator=(const CliChild&) = delete;

  pid_t Pid() const { return pid_; }
  // Reads standard output until it holds `lines` whole lines; false at its end.
  bool ReadLines(size_t lines) {
    while (std::count(out.begin(), out.end(), '\n') < static_cast<std::ptrdiff_t>(lines))
      if (!ReadSome()) return false;
    return true;
  }
  // Reads standard output to its end and waits for the exit status.
  int Finish() {
    while (ReadSome()) {
    }
    return Wait();
  }
  std::string Err() const { return ReadFileBytes(errPath_); }

  std::string out;

 private:
  bool ReadSome() {
    char buf[4096];
    for (;;) {
      const ssize_t n = read(out_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      out.append(buf, static_cast<size_t>(n));
      return true;
    }
  }
  int Wait() {
    int st = 0;
    while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
    }
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return status_;
  }
  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = -1;
  std::string errPath_;
};
