#include "cli/cli.h"

void RegisterListToolsCommands(std::vector<Command>&) {}
