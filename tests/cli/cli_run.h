#pragma once
// Runs dprng-cli with arguments; gives its standard output, standard error and
// exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

inline CliResult RunCli(const std::vector<std::string>& args) {
  std::string cmd = ShellQuote(DPRNG_CLI_PATH);
  for (const auto& a : args) cmd += " " + ShellQuote(a);
  char errPath[] = "/tmp/dprng_cli_errXXXXXX";
  const int fd = mkstemp(errPath);
  if (fd >= 0) close(fd);
  cmd += " 2>" + ShellQuote(errPath);
  CliResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  if (FILE* e = fopen(errPath, "r")) {
    while ((n = fread(buf.data(), 1, buf.size(), e)) > 0) r.err.append(buf.data(), n);
    fclose(e);
  }
  remove(errPath);
  return r;
}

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
