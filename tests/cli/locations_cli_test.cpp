// Choosing a location as a player names it: the list of names and banks, the
// route number, and bank numbers only behind "bank:".
#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "wild/wild.h"

namespace {

TEST(CliLocations, ListsEveryLocationOfAVersionAndKindWithItsBank) {
  for (const char* version : {"D", "P", "Pt"}) {
    for (const char* kind : {"grass", "surf", "super"}) {
      const CliResult r = RunCli({"locations", "--version", version, "--kind", kind});
      ASSERT_EQ(r.status, 0) << r.err;
      const auto lines = Lines(r.out);
      const int v = std::string(version) == "D" ? 0 : std::string(version) == "P" ? 1 : 2;
      const EncounterKind k = std::string(kind) == "grass"  ? EncounterKind::Grass
                              : std::string(kind) == "surf" ? EncounterKind::Surf
                                                            : EncounterKind::SuperRod;
      const std::vector<int> banks = LocationBanks(static_cast<WildVersion>(v), k);
      ASSERT_EQ(lines.size(), banks.size() + 1) << version << kind;
      EXPECT_EQ(lines[0], "名前\t番号");
      for (size_t i = 0; i < banks.size(); ++i)
        EXPECT_EQ(lines[i + 1], std::string(LocationName(banks[i], k)) + "\tbank:" + std::to_string(banks[i]));
    }
  }
}

// "203", "203ばんどうろ" and "bank:142" are one place; a bare number is a
// route, never a bank.
TEST(CliLocations, ARouteNumberAndABankNumberNameTheirPlaces) {
  const auto list = [](const std::string& location) {
    return RunCli({"wild-list", "--version", "D", "--location", location, "--seed", "0x1234", "--count", "5"});
  };
  const CliResult byName = list("203ばんどうろ");
  ASSERT_EQ(byName.status, 0) << byName.err;
  for (const char* same : {"203", "bank:142"}) {
    const CliResult r = list(same);
    EXPECT_EQ(r.status, 0) << same << ": " << r.err;
    EXPECT_EQ(r.out, byName.out) << same;
  }
  const struct {
    const char* location;
    const char* message;
  } refused[] = {
      {"142", "142番の道路はこのバージョン・出現方法にありません"},
      {"204", "204ばんどうろ（コトブキ側）, 204ばんどうろ（ソノオ側）"},
      {"bank:x", "bank: の後は番号です"},
      {"bank:", "bank: の後は番号です"},
  };
  for (const auto& c : refused) {
    const CliResult r = list(c.location);
    EXPECT_EQ(r.status, 2) << c.location;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.location << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.location;
  }
}

}  // namespace
