#include "cli/cli.h"

void RegisterListsCommands(std::vector<Command>&) {}
