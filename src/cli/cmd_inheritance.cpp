#include "cli/cli.h"

void RegisterInheritanceCommands(std::vector<Command>&) {}
