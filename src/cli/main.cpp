#include <algorithm>
#include <iostream>

#include "cli/cli.h"
#include "platform/convert.h"

namespace {
void Help(std::ostream& out, const std::vector<Command>& table) {
  out << "使い方: dprng-cli <subcommand> [--option value ...]\n\nsubcommands:\n";
  for (const auto& c : table) out << "  " << c.name << "\n      " << c.summary << "\n";
}
bool IsHelp(const std::string& a) { return a == "--help" || a == "-h"; }

// Bad input: nothing of the run reaches standard output.
int Refused(const std::string& name, const char* what) {
  DiscardStdout();
  std::cerr << "dprng-cli " << name << ": " << what << "\n";
  return 2;
}

// Standard output stays the run's own: the files go to standard error.
void TellFilesWritten(const OutputFolderState& before) {
  for (const std::string& path : FilesWritten(before, ReadOutputFolder()))
    std::cerr << "書き込んだファイル: " << path << "\n";
}

// A help text that could not be written is a failed run too.
int Finish(const std::string& name) {
  try {
    FlushStdout();
    return 0;
  } catch (const OutputFailed& e) {
    std::cerr << "dprng-cli " << name << ": " << e.what() << "\n";
    return 1;
  }
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<Command> table;
  RegisterCoreCommands(table);
  RegisterListsCommands(table);
  RegisterListToolsCommands(table);
  RegisterPidcalcCommands(table);
  RegisterSweetScentCommands(table);
  RegisterInheritanceCommands(table);
  RegisterTimingCommands(table);
  RegisterWildCommands(table);
  RegisterIvCalcCommands(table);
  RegisterFixedCommands(table);
  RegisterEggSearchCommands(table);
  RegisterHoneyCommands(table);
  RegisterGbaCommands(table);
  RegisterGbaEggCommands(table);

  // Without a subcommand the usage is an error message.
  if (argc < 2) {
    Help(std::cerr, table);
    return 2;
  }
  if (IsHelp(argv[1]) || std::string(argv[1]) == "help") {
    Help(std::cout, table);
    return Finish("help");
  }
  const std::string name = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const auto& c : table) {
    if (c.name != name) continue;
    // After "--" every word names a file, even "--help".
    if (std::any_of(args.begin(), std::find(args.begin(), args.end(), "--"), IsHelp)) {
      std::cout << c.name << "\n  " << c.summary << "\n";
      return Finish(name);
    }
    OutputFolderState before;
    try {
      const CommandContract* contract = FindContract(c.name);
      if (!contract) throw std::logic_error("no contract for " + c.name);
      bool quiet = false;
      const std::vector<std::string> rest = TakeQuiet(args, quiet);
      SetQuiet(quiet);
      before = ReadOutputFolder();
      const int status = c.run(ApplyContract(*contract, rest));
      FlushStdout();
      TellFilesWritten(before);
      if (StopSignal() != 0) {
        std::cerr << "dprng-cli " << name << ": " << StoppedReport() << "\n";
        return kStoppedStatus;
      }
      return status;
    } catch (const UsageError& e) {
      return Refused(name, e.what());
    } catch (const ConvertError& e) {
      return Refused(name, e.what());
    } catch (const std::exception& e) {
      // What the run printed before it failed still goes out (a search's
      // rows before a file it could not write).
      try {
        FlushStdout();
      } catch (const OutputFailed&) {
      }
      std::cerr << "dprng-cli " << name << ": " << e.what() << "\n";
      TellFilesWritten(before);
      return 1;
    }
  }
  std::cerr << "dprng-cli: 不明なサブコマンド '" << name << "' (--help で一覧)\n";
  return 2;
}
