#include "cli/cli.h"

void RegisterPidcalcCommands(std::vector<Command>&) {}
