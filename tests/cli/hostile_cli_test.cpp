// Requests that used to run and find nothing or pass an option over: a
// reversed window, an option the rest of the request makes meaningless, a
// species no egg hatches into, a place read another way than elsewhere. Each
// is refused with status 2, the message saying why, and nothing printed.
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_run.h"

namespace {

class CliHostile : public CliFolderTest {};

struct Refusal {
  const char* args;
  const char* message;
};

// Every window of the newer tools goes through one check, with the wild
// search's message for the low digits of date seeds.
TEST_F(CliHostile, AReversedWindowIsRefusedEverywhere) {
  const std::string lowDigits =
      "'0x1000～0x10' は日時シードの下位4桁の範囲 (0x0000～0xFFFF, 小さい方から) ではありません";
  const Refusal cases[] = {
      {"static-search --version Pt --template 56 --iv-min 31,31,31,31,31,31 --low-min 0x1000 --low-max 0x10",
       lowDigits.c_str()},
      {"honey-search --low-min 0x1000 --low-max 0x10", lowDigits.c_str()},
      {"honey-slather --walk-back yes --low-min 0x1000 --low-max 0x10 --count 3", lowDigits.c_str()},
      {"radar-plan --walk-back yes --low-min 0x1000 --low-max 0x10 --count 3", lowDigits.c_str()},
      {"wild-search --location 201 --low-min 0x1000 --low-max 0x10", lowDigits.c_str()},
      {"id-search --tid 1 --delay-min 600 --delay-max 500", "'600～500' は待ち時間の範囲"},
      {"egg-search --part pid --year 2010 --delay-min 600 --delay-max 500", "'600～500' は待ち時間の範囲"},
      {"egg-search --part pid --year 2010 --delay-min 500 --delay-max 600 --advance-min 10 --advance-max 5",
       "'10～5' は消費数の範囲"},
      {"chatot --seed 1 --from 10 --to 5", "'10～5' はフレームの範囲"},
      {"gba-search --game R --location MAP_ROUTE101 --kind grass --clock-from '2000-01-02 00:00' --clock-to "
       "'2000-01-01 00:00'",
       "'2000-01-02 00:00～2000-01-01 00:00' は時刻の範囲 (小さい方から"},
  };
  for (const Refusal& c : cases) {
    EXPECT_EQ(RunHere(c.args), 2) << c.args;
    EXPECT_NE(err_.find(c.message), std::string::npos) << c.args << ": " << err_;
    EXPECT_EQ(out_, "") << c.args;
  }
}

// An option the rest of the request passes over is refused with the reason;
// a species no Day-Care egg hatches into is refused.
TEST_F(CliHostile, OptionsThatWouldBePassedOverAreRefused) {
  const Refusal cases[] = {
      {"radar-patch-creature --location 201 --species abc", "--species は --chain-kept yes"},
      {"radar-patch-creature --location 201 --level 20", "--level は --chain-kept yes"},
      {"radar-patch-creature --chain-kept yes --species ムックル --location 201", "--location は連鎖の最初の草むら"},
      {"radar-patch-creature --chain-kept yes --species ムックル --shake hard", "--shake は連鎖の最初の草むら"},
      {"gba-list --game E --location MAP_ROUTE101 --kind grass --seed 0 --lead none --sync-nature 1e3",
       "--sync-nature はシンクロの性格です。--lead sync のときだけ"},
      {"gba-search --game E --location MAP_ROUTE101 --kind grass --lead static --sync-nature おくびょう",
       "--lead に sync があるときだけ"},
      {"honey-slather --low-min 0x100", "--low-min は日時シードまでさかのぼるとき (--walk-back yes) だけ"},
      {"radar-plan --even-only no", "--even-only は日時シードまでさかのぼるとき"},
      {"egg-search --part pid --year 2010 --delay-min 500 --delay-max 600 --species ルギア",
       "'ルギア' はタマゴから生まれません"},
      {"egg-search --part pid --year 2010 --delay-min 500 --delay-max 600 --species ミュウツー",
       "'ミュウツー' はタマゴから生まれません"},
      {"egg-search --part pid --year 2010 --delay-min 500 --delay-max 600 --species ピカチュウ",
       "'ピカチュウ' はタマゴから生まれません"},
      {"egg-search --part pid --year 2010 --delay-min 500 --delay-max 600 --species マナフィ",
       "'マナフィ' はタマゴから生まれません"},
      // Where a player passes a harmless option, its value is still checked.
      {"wild-list --location 201 --lead none --sync-nature 1e3", "'1e3' は性格ではありません"},
  };
  for (const Refusal& c : cases) {
    EXPECT_EQ(RunHere(c.args), 2) << c.args;
    EXPECT_NE(err_.find(c.message), std::string::npos) << c.args << ": " << err_;
    EXPECT_EQ(out_, "") << c.args;
  }
  // The species that do hatch still run: a baby, both Nidoran, Phione.
  for (const char* species : {"ピチュー", "ニドラン♀", "ニドラン♂", "フィオネ", "ソーナンス"}) {
    EXPECT_EQ(RunHere(std::string("egg-search --part pid --year 2010 --delay-min 600 --delay-max 601 "
                                  "--advance-max 2 --species ") +
                      species),
              0)
        << species << ": " << err_;
  }
}

// A place is read one way everywhere: a bare number is the route a player
// knows, "bank:N" the bank.
TEST_F(CliHostile, PlacesAreReadAsTheWildToolsReadThem) {
  ASSERT_EQ(RunHere("radar-patch-creature --location 201 --count 3"), 0) << err_;
  const std::string byRoute = out_;
  ASSERT_EQ(RunHere("radar-patch-creature --location 201ばんどうろ --count 3"), 0) << err_;
  EXPECT_EQ(out_, byRoute);
  EXPECT_NE(byRoute.find("ムックル"), std::string::npos) << byRoute;
  EXPECT_EQ(RunHere("radar-patch-creature --location 999 --count 3"), 2);
  EXPECT_NE(err_.find("999番の道路はこのバージョン・出現方法にありません"), std::string::npos) << err_;
}

}  // namespace
