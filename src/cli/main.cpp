#include <iostream>

#include "cli/cli.h"
#include "core/filters.h"
#include "platform/convert.h"

namespace {
void Help(const std::vector<Command>& table) {
  std::cout << "使い方: dprng-cli <subcommand> [--option value ...]\n\nsubcommands:\n";
  for (const auto& c : table) std::cout << "  " << c.name << "\n      " << c.summary << "\n";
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
  InitFilterLabels();

  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h" ||
      std::string(argv[1]) == "help") {
    Help(table);
    return argc < 2 ? 2 : 0;
  }
  const std::string name = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const auto& c : table) {
    if (c.name != name) continue;
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
      std::cout << c.name << "\n  " << c.summary << "\n";
      return 0;
    }
    try {
      return c.run(args);
    } catch (const UsageError& e) {
      std::cerr << "dprng-cli " << name << ": " << e.what() << "\n";
      return 2;
    } catch (const ConvertError& e) {
      std::cerr << "dprng-cli " << name << ": " << e.what() << "\n";
      return 2;
    } catch (const std::exception& e) {
      std::cerr << "dprng-cli " << name << ": " << e.what() << "\n";
      return 1;
    }
  }
  std::cerr << "dprng-cli: 不明なサブコマンド '" << name << "' (--help で一覧)\n";
  return 2;
}
