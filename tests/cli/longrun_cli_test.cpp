// Long runs of the command line: rows reach standard output as they are found,
// a stop signal keeps every whole row found so far, and a terminal shows how
// far the run is.
#include <fcntl.h>
#include <pty.h>

#include "cli/cli_run.h"

namespace {

// A search that runs for minutes and finds its first rows within moments.
const std::vector<std::string> kLongSearch = {
    "gba-search", "--game", "E",     "--location", "MAP_ROUTE101", "--kind", "grass", "--shiny",     "yes",    "--tid",
    "12345",      "--sid",  "54321", "--method",   "all",          "--lead", "all",   "--max-frame", "1000000"};

size_t Tabs(const std::string& line) { return static_cast<size_t>(std::count(line.begin(), line.end(), '\t')); }

// Stopped after its first rows, the search has written them whole, says how
// far it got and ends with its own status; what it wrote is what a run
// limited to as many rows writes.
TEST(CliLongRun, SigintAfterTheFirstRowsKeepsThemWhole) {
  CliChild run(kLongSearch);
  ASSERT_TRUE(run.ReadLines(3)) << run.Err();  // the header and two rows, while the search goes on
  ASSERT_EQ(kill(run.Pid(), SIGINT), 0);
  EXPECT_EQ(run.Finish(), 3);
  const std::string err = run.Err();
  EXPECT_NE(err.find("gba-search: SIGINT で中断しました: "), std::string::npos) << err;
  EXPECT_NE(err.find("まで進んだところです。"), std::string::npos) << err;
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '\n');
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_EQ(Tabs(line), Tabs(lines[0])) << line;

  std::vector<std::string> limited = kLongSearch;
  limited.insert(limited.end(), {"--max", std::to_string(lines.size() - 1)});
  const CliResult whole = RunCli(limited);
  EXPECT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(whole.out, run.out);
}

// SIGTERM stops the run the same way.
TEST(CliLongRun, SigtermStopsAtAWholeRow) {
  CliChild run({"static-search", "--version", "Pt", "--template", "56", "--lead", "all", "--max", "1000000"});
  ASSERT_TRUE(run.ReadLines(2)) << run.Err();
  ASSERT_EQ(kill(run.Pid(), SIGTERM), 0);
  EXPECT_EQ(run.Finish(), 3);
  EXPECT_NE(run.Err().find("static-search: SIGTERM で中断しました"), std::string::npos) << run.Err();
  EXPECT_EQ(run.out.back(), '\n');
  const std::vector<std::string> lines = Lines(run.out);
  for (const std::string& line : lines) EXPECT_EQ(Tabs(line), Tabs(lines[0])) << line;
}

// On a terminal the run shows its share, its rate and the lines so far on
// standard error while the rows go elsewhere.
TEST(CliLongRun, ProgressLineOnAPseudoTerminal) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(DPRNG_CLI_PATH)};
    for (const std::string& a : kLongSearch) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(DPRNG_CLI_PATH, argv.data());
    _exit(127);
  }
  std::string seen;
  auto readSome = [&] {
    char buf[1024];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) seen.append(buf, static_cast<size_t>(n));
    return n > 0 || (n < 0 && errno == EINTR);
  };
  // A whole progress line: "\rgba-search <share>% <rate>/秒 <lines> 行".
  auto shown = [&] {
    const size_t at = seen.find("\rgba-search ");
    return at != std::string::npos && seen.find(" 行", at) != std::string::npos;
  };
  while (!shown() && readSome()) {
  }
  ASSERT_TRUE(shown()) << seen;
  const std::string line = seen.substr(seen.find("\rgba-search "));
  EXPECT_NE(line.find("% "), std::string::npos) << line;
  EXPECT_NE(line.find("/秒 "), std::string::npos) << line;
  kill(pid, SIGINT);
  while (readSome()) {
  }
  int st = 0;
  waitpid(pid, &st, 0);
  close(master);
  EXPECT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 3);
  EXPECT_NE(seen.find("SIGINT で中断しました"), std::string::npos) << seen;
}

}  // namespace
