#include "cli/cli.h"

void RegisterSweetScentCommands(std::vector<Command>&) {}
