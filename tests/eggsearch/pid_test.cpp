// The PID part against the egg PID list, the egg's species and gender, and
// the filters.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "core/mt.h"
#include "core/species.h"
#include "lists/eggpid.h"
#include "platform/cp932.h"
#include "platform/sink.h"
#include "search_fixture.h"

namespace {

// Draw number (1-based) -> PID of the egg list's lines.
std::map<int, uint32_t> EggListPids(uint32_t seed, uint32_t tid, uint32_t sid, bool masuda) {
  EggListRequest r;
  r.seed = seed;
  r.tid = tid;
  r.sid = sid;
  r.reroll = masuda;
  r.genderBelow = 256;  // every gender value
  StringSink sink;
  EXPECT_TRUE(WriteEggPidList(sink, r));
  std::map<int, uint32_t> pids;
  std::istringstream in(cp932::ToUtf8(sink.text));
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line) && pids.size() < 300) {
    const int n = std::stoi(line.substr(0, 5));
    pids[n] = static_cast<uint32_t>(std::stoul(line.substr(line.find(',') + 1, 8), nullptr, 16));
  }
  return pids;
}

TEST(EggPidPart, GivesTheEggListsPidsAtTheSameSeedWithAndWithoutMasuda) {
  std::mt19937 pick(77);
  for (int trial = 0; trial < 12; ++trial) {
    const DateTime t{2000 + static_cast<int>(pick() % 100), 1 + static_cast<int>(pick() % 12),
                     1 + static_cast<int>(pick() % 28),     static_cast<int>(pick() % 24),
                     static_cast<int>(pick() % 60),         static_cast<int>(pick() % 60)};
    const int64_t delay = pick() % 5000;
    const bool masuda = trial % 2;
    BootEggRequest r = OneBoot(EggPart::Pid, t, delay);
    r.masuda = masuda;
    r.tid = pick() & 0xFFFF;
    r.sid = pick() & 0xFFFF;
    // Past the outputs that read only start words too, so both ways are checked.
    r.mtAdvances = trial < 6 ? IntRange{0, 50} : IntRange{200, 260};
    const std::vector<BootEggRow> rows = AllRows(r);
    ASSERT_EQ(rows.size(), static_cast<size_t>(r.mtAdvances.max - r.mtAdvances.min + 1));
    const std::map<int, uint32_t> list = EggListPids(InitialSeed(t, delay), r.tid, r.sid, masuda);
    for (const BootEggRow& row : rows) {
      EXPECT_EQ(row.seed, InitialSeed(t, delay));
      EXPECT_EQ(row.time, t);
      EXPECT_EQ(row.delay, delay);
      EXPECT_EQ(row.pid, list.at(row.mtAdvance + 1)) << "advance " << row.mtAdvance << " masuda " << masuda;
      EXPECT_EQ(row.shiny, IsShinyPID(row.pid, r.tid, r.sid));
    }
  }
}

TEST(MtOutputsAt, MatchesTheFullGeneratorForEveryRangeOfFreshOutputs) {
  std::mt19937 pick(5);
  uint32_t seeds[kMtLanes];
  std::vector<uint32_t> fast(kMtFreshOutputs * kMtLanes), plain(fast.size());
  const IntRange ranges[] = {{0, 0}, {0, 50}, {1, 1}, {17, 90}, {226, 226}, {0, kMtFreshOutputs - 1}};
  for (const IntRange& range : ranges) {
    for (uint32_t& s : seeds) s = pick();
    MtOutputsAt(seeds, range.min, range.max, fast.data());
    MtOutputsAtPlain(seeds, range.min, range.max, plain.data());
    const size_t n = static_cast<size_t>(range.max - range.min + 1) * kMtLanes;
    EXPECT_TRUE(std::equal(fast.begin(), fast.begin() + static_cast<ptrdiff_t>(n), plain.begin()))
        << range.min << "-" << range.max;
  }
}

TEST(EggSpecies, NidoranAndIllumiseEggsTurnIntoTheMaleSpeciesOnPidBit15) {
  struct Case {
    uint16_t mother;
    uint32_t pid;
    uint16_t egg;
    Gender gender;
  };
  const Case cases[] = {
      {29, 0x00000000, 29, Gender::Female},   {29, 0x00008000, 32, Gender::Male},
      {29, 0xFFFF7FFF, 29, Gender::Female},   {314, 0x12348000, 313, Gender::Male},
      {314, 0x12347FFF, 314, Gender::Female}, {133, 0x00008000, 133, Gender::Female},  // Eevee keeps its species
  };
  for (const Case& c : cases) {
    BootEggRequest r;
    r.dex = c.mother;
    BootEggRow row;
    FillEggPid(row, c.pid, r);
    EXPECT_EQ(row.dex, c.egg) << c.mother << " " << std::hex << c.pid;
    EXPECT_EQ(row.gender, static_cast<int8_t>(c.gender)) << c.mother << " " << std::hex << c.pid;
  }
}

TEST(EggGender, FollowsTheSpeciesRatioAgainstTheLowByte) {
  struct Case {
    uint16_t dex;
    uint32_t pid;
    int8_t gender;
  };
  const Case cases[] = {
      {133, 0x1E, static_cast<int8_t>(Gender::Female)},  // Eevee, ratio 31
      {133, 0x1F, static_cast<int8_t>(Gender::Male)},
      {28, 0x7E, static_cast<int8_t>(Gender::Female)},  // Sandslash, ratio 127
      {28, 0x7F, static_cast<int8_t>(Gender::Male)},
      {132, 0x00, static_cast<int8_t>(Gender::Genderless)},  // Ditto
      {0, 0x00, kNoGender},                                  // no species chosen
  };
  for (const Case& c : cases) {
    BootEggRequest r;
    r.dex = c.dex;
    BootEggRow row;
    FillEggPid(row, c.pid, r);
    EXPECT_EQ(row.gender, c.gender) << c.dex << " " << c.pid;
  }
}

TEST(EggShiny, ComesFromTheTrainersIds) {
  BootEggRequest r;
  r.tid = 12345;
  r.sid = 54321;
  BootEggRow row;
  const uint32_t high = 0xABCD, low = high ^ 12345 ^ 54321;
  for (uint32_t x = 0; x < 16; ++x) {
    FillEggPid(row, (high << 16) | (low ^ x), r);
    EXPECT_EQ(row.shiny, x < 8) << x;
  }
}

// Each filter keeps exactly the rows of the unfiltered run that pass it.
TEST(EggPidFilters, KeepExactlyTheUnfilteredRowsThatPass) {
  BootEggRequest all = OneBoot(EggPart::Pid, {2026, 3, 14, 15, 9, 26}, 700);
  all.delayMax = 760;
  all.date.hour = {0, 23};
  all.dex = 29;
  all.masuda = true;
  all.tid = 1000;
  all.sid = 2000;
  const std::vector<BootEggRow> unfiltered = AllRows(all);
  ASSERT_EQ(unfiltered.size(), 61u * 24 * 51);
  struct Case {
    const char* name;
    void (*set)(EggPidFilter&);
    bool (*passes)(const BootEggRow&);
  };
  const Case cases[] = {
      {"natures", [](EggPidFilter& f) { f.natures = (1u << 15) | (1u << 3); },
       [](const BootEggRow& w) { return w.pid % 25 == 15 || w.pid % 25 == 3; }},
      {"ability", [](EggPidFilter& f) { f.ability = 1; }, [](const BootEggRow& w) { return (w.pid & 1) == 1; }},
      {"gender", [](EggPidFilter& f) { f.gender = static_cast<int>(Gender::Male); },
       [](const BootEggRow& w) { return w.dex == 32; }},
      {"shiny", [](EggPidFilter& f) { f.shinyOnly = true; }, [](const BootEggRow& w) { return w.shiny; }},
  };
  for (const Case& c : cases) {
    BootEggRequest r = all;
    c.set(r.pidFilter);
    const std::vector<BootEggRow> rows = AllRows(r);
    std::vector<std::pair<uint32_t, int>> got, want;
    for (const BootEggRow& w : rows) got.push_back({w.seed, w.mtAdvance});
    for (const BootEggRow& w : unfiltered)
      if (c.passes(w)) want.push_back({w.seed, w.mtAdvance});
    EXPECT_EQ(got, want) << c.name;
    EXPECT_FALSE(want.empty()) << c.name;
  }
}

// An egg made from a date, a time and a delay by hand is found by a search
// over the whole year.
TEST(EggPidSearch, FindsAPlantedShinyEgg) {
  const DateTime t{2026, 5, 17, 13, 42, 9};
  const int64_t delay = 650;
  const uint32_t seed = InitialSeed(t, delay);
  std::mt19937 mt(seed);
  mt.discard(23);
  const uint32_t pid = static_cast<uint32_t>(mt());
  BootEggRequest r;
  r.date.year = 2026;
  r.delayMin = 600;
  r.delayMax = 700;
  r.dex = 133;
  r.tid = 4321;
  r.sid = (pid >> 16) ^ (pid & 0xFFFF) ^ r.tid;
  r.pidFilter.natures = 1u << (pid % 25);
  r.pidFilter.ability = static_cast<int>(pid & 1);
  r.pidFilter.gender = static_cast<int>(GenderOf(31, pid));
  r.pidFilter.shinyOnly = true;
  const std::vector<BootEggRow> rows = AllRows(r);
  const auto it =
      std::find_if(rows.begin(), rows.end(), [&](const BootEggRow& w) { return w.seed == seed && w.mtAdvance == 23; });
  ASSERT_NE(it, rows.end());
  EXPECT_EQ(it->pid, pid);
  EXPECT_EQ(it->delay, delay);
  EXPECT_TRUE(it->shiny);
  EXPECT_EQ(InitialSeed(it->time, it->delay), seed);
  EXPECT_EQ(it->time.hour, 13);
  for (const BootEggRow& w : rows) {
    EXPECT_TRUE(IsShinyPID(w.pid, r.tid, r.sid));
    EXPECT_EQ(w.pid % 25, pid % 25);
    EXPECT_EQ(InitialSeed(w.time, w.delay), w.seed);
  }
}

}  // namespace
