// Every location of a version and kind has a name of its own, so that a name
// chooses exactly one bank.
#include <gtest/gtest.h>

#include <map>

#include "wild/wild.h"

TEST(WildLocations, NoTwoLocationsOfAVersionAndKindShareAName) {
  for (int version = 0; version < kVersionCount; ++version) {
    for (int k = 0; k < kKindCount; ++k) {
      const auto kind = static_cast<EncounterKind>(k);
      std::map<std::string, int> seen;
      for (int bank : LocationBanks(static_cast<WildVersion>(version), kind)) {
        const std::string name = LocationName(bank, kind);
        EXPECT_FALSE(name.empty()) << version << " " << k << " bank " << bank;
        const auto [at, fresh] = seen.emplace(name, bank);
        EXPECT_TRUE(fresh) << name << ": banks " << at->second << " and " << bank;
        EXPECT_EQ(FindLocation(name, static_cast<WildVersion>(version), kind), bank) << name;
      }
    }
  }
}
