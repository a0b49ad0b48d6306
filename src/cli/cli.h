#pragma once
// dprng-cli: subcommands on the same engines as the window. Each subcommand
// takes --name value options with the texts a user would type into the window.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/freespace.h"
#include "platform/progress.h"

// Bad input: the message goes to standard error and the exit status is 2.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& m) : std::runtime_error(m) {}
};

class Options {
 public:
  // known: option names without "--", each with its default text. Words that
  // are no option are refused unless the subcommand takes them (files).
  Options(const std::vector<std::string>& args, std::map<std::string, std::string> known, bool takesPositional = false);
  const std::string& Get(const std::string& name) const;
  bool Given(const std::string& name) const { return given_.count(name) != 0; }
  const std::vector<std::string>& Positional() const { return positional_; }

 private:
  std::map<std::string, std::string> values_;
  std::map<std::string, bool> given_;
  std::vector<std::string> positional_;
};

// What the command line accepts of each subcommand: its options (every other
// option is refused), the range of each number the command line takes (the
// window may take more), and whether words that are no option name files.
// Options take a value ("--name value" or "--name=value"), except flags, which
// stand alone and read "yes" when given. "--" ends the options: every later
// word names a file.
struct OptionRule {
  enum Kind { kText, kNumber, kIVs, kFlag };
  const char* name;
  Kind kind = kText;
  int64_t min = 0;  // kNumber and each value of kIVs
  int64_t max = 0;
  bool repeatable = false;  // may be given more than once (each value kept)
};
struct CommandContract {
  const char* command;
  std::vector<OptionRule> options;
  bool takesFiles = false;  // file names exclude every option
};
const std::vector<CommandContract>& CommandContracts();
const CommandContract* FindContract(const std::string& command);

// Checks args against the subcommand's contract and gives them back with each
// flag written as "--name=yes"; UsageError names what is refused.
std::vector<std::string> ApplyContract(const CommandContract& contract, const std::vector<std::string>& args);

// Reads through the window's conversions; the message names the option.
int64_t OptInt64(const Options& o, const std::string& name);
int32_t OptInt(const Options& o, const std::string& name);
// "H,A,B,C,D,S" in display order -> six values in storage order.
void OptIVs(const Options& o, const std::string& name, int32_t storage[6]);
// Index of text in items, or UsageError.
int OptChoice(const Options& o, const std::string& name, const std::vector<std::string>& items);
bool OptYesNo(const Options& o, const std::string& name);
// "H,A,B,C,D,S" as six texts in display order.
std::array<std::string, 6> OptIVTexts(const Options& o, const std::string& name);
// Refuses a run whose output will not fit into the output folder, unless the
// subcommand's flag --force is given.
void RequireOutputSpace(const Options& o, const OutputEstimate& e);

struct Command {
  std::string name;
  std::string summary;  // one line for --help; lists the options
  std::function<int(const std::vector<std::string>& args)> run;
};

// Each engine registers its subcommands (cmd_<module>.cpp).
void RegisterCoreCommands(std::vector<Command>& table);
void RegisterListsCommands(std::vector<Command>& table);  // frame lists
void RegisterListToolsCommands(
    std::vector<Command>& table);  // inverse list, date seed, encounter check, eggs, secret ID
void RegisterPidcalcCommands(std::vector<Command>& table);
void RegisterSweetScentCommands(std::vector<Command>& table);
void RegisterInheritanceCommands(std::vector<Command>& table);
void RegisterTimingCommands(std::vector<Command>& table);  // the "time" page's tools
void RegisterWildCommands(std::vector<Command>& table);    // the "wild" page's tools
void RegisterIvCalcCommands(std::vector<Command>& table);  // the IV calculator
// identify with --iv-sets: the seeds of every combination of IV sets.
int RunIdentifyRanges(const std::vector<std::string>& args);
// Whether an option is among args (before "--").
bool GivesOption(const std::vector<std::string>& args, const std::string& name);
void RegisterFixedCommands(std::vector<Command>& table);      // the "static" page's tools
void RegisterEggSearchCommands(std::vector<Command>& table);  // the egg search
void RegisterHoneyCommands(std::vector<Command>& table);      // honey trees and the Poké Radar
void RegisterGbaCommands(std::vector<Command>& table);        // the GBA games' encounters
void RegisterGbaEggCommands(std::vector<Command>& table);     // the GBA games' eggs and trainer IDs

// Prints one UTF-8 line to standard output. Lines are held back until the
// run has passed its checks (a LongRun began), so that a refused run prints
// nothing; from then on they go out as they come, at least every second.
// Every write is checked.
void PrintLine(const std::string& utf8);

// Standard output that takes no more text (a full disk, a closed stream): the
// run ends with status 1 and the message.
class OutputFailed : public std::runtime_error {
 public:
  explicit OutputFailed(const std::string& m) : std::runtime_error(m) {}
};
std::string StdoutFailedMessage(const std::string& why);
// Hands the held lines to the system; OutputFailed when they do not all go.
void FlushStdout();
// Drops the held lines (a refused run).
void DiscardStdout();

// The regular files of the output folder with what tells a rewritten one
// (inode, modification time, size); the files a run wrote are those that
// differ afterwards. Every subcommand names them on standard error.
struct FileStamp {
  uint64_t inode = 0;
  int64_t sec = 0, nsec = 0;
  uint64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};
using OutputFolderState = std::map<std::string, FileStamp>;
OutputFolderState ReadOutputFolder();
std::vector<std::string> FilesWritten(const OutputFolderState& before, const OutputFolderState& after);

// "--quiet", taken by every subcommand: no progress line. Removes it from args
// (before "--"); UsageError when it is given twice.
std::vector<std::string> TakeQuiet(const std::vector<std::string>& args, bool& quiet);
void SetQuiet(bool quiet);
// True when standard error is a terminal and the run is not quiet.
bool ShowsProgress();

// The exit status of a run a stop signal (SIGINT, SIGTERM) ended early: what
// it printed is whole, and standard error says how far it got.
constexpr int kStoppedStatus = 3;

// The part of a subcommand's run after its checks, while the engine works.
// While it lives: the lines printed reach standard output at least every
// second (the engine hands over the rows it holds when asked through
// Control().rowsWanted); SIGINT and SIGTERM set Control().stop, so the engine
// ends at its next check point with whole rows (a second signal ends the
// process at once); and on a terminal standard error shows the share done,
// the rate and the lines printed so far. The share is done of total, or of
// the total the engine stores when total is 0.
class LongRun {
 public:
  explicit LongRun(std::string what, uint64_t total = 0);
  ~LongRun();
  LongRun(const LongRun&) = delete;
  LongRun& operator=(const LongRun&) = delete;
  // The one control record of the process's run.
  RunProgress& Control();

 private:
  struct Shared;
  void Loop();
  std::unique_ptr<Shared> shared_;
  std::thread thread_;
};

// After the run: the signal that stopped it (0 when none came), and the line
// for standard error that says how far it got.
int StopSignal();
std::string StoppedReport();