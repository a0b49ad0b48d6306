#pragma once
// The wild page's filter options (--slots … --sid), shared by the subcommands
// that filter encounters the same way.
#include <map>
#include <string>

#include "cli/cli.h"
#include "wild/form.h"

// Each filter option with its default text.
const std::map<std::string, std::string>& WildFilterOptionDefaults();
// The filter options as the wild page's form.
WildFilterForm WildFilterOptions(const Options& o);
