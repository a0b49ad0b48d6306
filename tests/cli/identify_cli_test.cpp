/*
 * Tests the identify command from both sides: a creature built from a known seed must be found
 * again, and malformed command lines must be refused without leaving files. The first test
 * compares the printed memo with IdentifyCurrentSeed and then checks that the engine's candidates
 * include the creature itself. The second works in a temporary folder, because a stray output
 * folder would show up relative to the current directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cli_run.h"
#include "core/identify.h"
#include "core/prng.h"
#include "core/values.h"

TEST(CliIdentify, PrintsTheMemoLinesAndTheSeedField) {
  // A creature made by the "Normal GBA" layout from a known seed.
  cPRNG r(0x0BADF00D);
  // The order of draws is the layout: low half of the PID, high half, first IV word, one skipped,
  // second IV word. Declarators in one statement are evaluated left to right, so low is drawn
  // before high.
  const uint32_t low = r.Draw(), high = r.Draw();
  const uint32_t w1 = r.Draw() & 0x7FFF;
  r.Skip();
  const uint32_t w2 = r.Draw() & 0x7FFF;
  // Each word carries three 5-bit IVs in its low 15 bits; the second goes above the first to make
  // a 30-bit composite.
  const cIVs ivs(w1 | (w2 << 15));
  const uint32_t pid = (high << 16) | low;
  const std::string ivText = std::to_string(ivs.HP()) + "," + std::to_string(ivs.Atk()) + "," +
                             std::to_string(ivs.Def()) + "," + std::to_string(ivs.SpA()) + "," +
                             std::to_string(ivs.SpD()) + "," + std::to_string(ivs.Spe());
  const CliResult res =
      RunCli({"identify", "--ivs", ivText, "--nature", kNatureNames[pid % 25], "--method", "Normal GBA"});
  ASSERT_EQ(res.status, 0) << res.err;
  const auto lines = Lines(res.out);
  const IdentifyResult want =
      IdentifyCurrentSeed(ivs.composite, static_cast<int32_t>(pid % 25), ListPattern::NormalGBA);
  // Two lines surround the memo: a header before it and the ListSeed field after it, hence the
  // offset of 1 in the loop.
  ASSERT_EQ(lines.size(), want.memoLines.size() + 2);
  EXPECT_EQ(lines[0], IdentifyHeaderLine(ivs.composite, static_cast<int32_t>(pid % 25)));
  for (size_t i = 0; i < want.memoLines.size(); ++i) EXPECT_EQ(lines[i + 1], want.memoLines[i]);
  EXPECT_EQ(lines.back(), "ListSeed=" + want.listSeedText);
  bool found = false;
  // The PID alone could match by another route, so the state is required too, six steps on from
  // the starting seed.
  for (const auto& c : want.candidates) found |= c.pid == pid && c.currentSeed == Advance(0x0BADF00D, 6);
  EXPECT_TRUE(found);
}

TEST(CliIdentify, BadInputExitsWithStatus2AndWritesNothing) {
  // Run in a fresh folder: a refused command leaves no output folder behind.
  char tmpl[] = "/tmp/identifycliXXXXXX";
  // mkdtemp writes the final name into its argument, which is why the template is a writable
  // array.
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(tmpl);
  const std::vector<std::vector<std::string>> cases = {
      {"identify", "--ivs", "1,2,3"},
      {"identify", "--ivs", "1,2,x,4,5,6"},
      {"identify", "--ivs", "1,2,3,4,5,6,"},
      {"identify", "--nature", "つよき"},
      {"identify", "--method", "Normal GBA "},
      {"identify", "--bogus", "1"},
      {"identify", "31,31,31,31,31,31"},
      {"frame-list", "--count", "10", "stray"},
      {"egg-iv-list", "0x1234"},
      {"no-such-command"},
      {},
  };
  for (const auto& args : cases) {
    const CliResult r = RunCli(args);
    // The last case has no words at all, and back() on an empty vector is undefined.
    const std::string what = args.empty() ? "(none)" : args.back();
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_TRUE(r.out.empty()) << what;
    EXPECT_FALSE(r.err.empty()) << what;
    EXPECT_FALSE(std::filesystem::exists("output")) << what;
  }
  // The checks in the loop are EXPECT, which carry on after a failure, so the old directory is
  // restored before the temporary one is deleted.
  std::filesystem::current_path(old);
  std::filesystem::remove_all(tmpl);

  const CliResult help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("identify"), std::string::npos);
  // A subcommand's help also answers after other options.
  const CliResult sub = RunCli({"identify", "--ivs", "1,2,3,4,5,6", "--help"});
  EXPECT_EQ(sub.status, 0);
  EXPECT_NE(sub.out.find("--method"), std::string::npos);
}
