#pragma once
// Runs dprng-cli with arguments; gives its standard output, standard error and
// exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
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
