#pragma once
// The wild page's filter options (--slots … --sid), shared by the subcommands
// that filter encounters the same way.
#include <map>
#include <string>

#include "cli/cli.h"
#include "wild/form.h"

// The --location text as the wild page's reader takes it: "bank:N" names a
// bank (N), a bare number the route a player knows ("203" is 203ばんどうろ),
// anything else a location's name as the page lists it.
std::string WildLocationText(const std::string& text, WildVersion version, EncounterKind kind);

// Each filter option with its default text.
const std::map<std::string, std::string>& WildFilterOptionDefaults();
// The filter options as the wild page's form.
WildFilterForm WildFilterOptions(const Options& o);
