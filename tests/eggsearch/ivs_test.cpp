// The IV part against the continuous inheritance list, the IV filters and the
// two parts from one boot.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/eggpid.h"
#include "core/species.h"
#include "inheritance/inheritance.h"
#include "platform/cp932.h"
#include "platform/sink.h"
#include "search_fixture.h"

namespace {

constexpr std::array<int32_t, 12> kParents = {31, 2, 31, 17, 0, 25, 4, 31, 9, 31, 31, 12};
constexpr char kStatLetter[6] = {'H', 'A', 'B', 'S', 'C', 'D'};  // storage order

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream ss(line);
  for (std::string p; std::getline(ss, p, ',');) f.push_back(p);
  return f;
}

DateTime RandomTime(std::mt19937& pick) {
  return {2000 + static_cast<int>(pick() % 100), 1 + static_cast<int>(pick() % 12), 1 + static_cast<int>(pick() % 28),
          static_cast<int>(pick() % 24),         static_cast<int>(pick() % 60),     static_cast<int>(pick() % 60)};
}

TEST(EggIvPart, GivesTheContinuousListsEggsAtTheSameSeed) {
  std::mt19937 pick(91);
  for (int trial = 0; trial < 6; ++trial) {
    const DateTime t = RandomTime(pick);
    const int64_t delay = pick() % 5000;
    BootEggRequest r = OneBoot(EggPart::Ivs, t, delay);
    r.parentIVs = kParents;
    r.lcgAdvances = trial % 2 ? IntRange{0, 50} : IntRange{30, 120};
    const std::vector<BootEggRow> rows = AllRows(r);
    ASSERT_EQ(rows.size(), static_cast<size_t>(r.lcgAdvances.max - r.lcgAdvances.min + 1));
    StringSink sink;
    WriteEggIVList(InitialSeed(t, delay), kParents.data(), r.lcgAdvances.max + 1, sink);
    std::vector<std::string> lines;
    std::istringstream in(cp932::ToUtf8(sink.text));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    for (const BootEggRow& row : rows) {
      const std::vector<std::string> f = Fields(lines.at(static_cast<size_t>(row.lcgAdvance)));
      ASSERT_GE(f.size(), 13u);
      EXPECT_EQ(row.ivSeed, std::stoul(f[1], nullptr, 16)) << row.lcgAdvance;
      for (size_t d = 0; d < 6; ++d)
        EXPECT_EQ(static_cast<int>((row.ivs >> (5 * kDisplayToStorage[d])) & 31), std::stoi(f[2 + d]))
            << row.lcgAdvance << " " << d;
      for (int i = 0; i < 3; ++i) {
        const std::string label = std::string(row.parents[i] ? "後" : "先") + "-" + kStatLetter[row.stats[i]];
        EXPECT_EQ(label, f[static_cast<size_t>(10 + i)]) << row.lcgAdvance;
      }
    }
  }
}

TEST(EggIvFilters, KeepExactlyTheUnfilteredRowsThatPass) {
  BootEggRequest all = OneBoot(EggPart::Ivs, {2025, 2, 1, 0, 0, 0}, 500);
  all.delayMax = 560;
  all.date.hour = {0, 23};
  all.parentIVs = kParents;
  const std::vector<BootEggRow> unfiltered = AllRows(all);
  ASSERT_EQ(unfiltered.size(), 61u * 24 * 51);
  struct Case {
    const char* name;
    void (*set)(EggIvFilter&);
    bool (*passes)(const cIVs&);
  };
  const Case cases[] = {
      // HP and Defense 31 come from the parents or from the random IVs.
      {"ivs", [](EggIvFilter& f) { f.ivMin[0] = f.ivMin[2] = 31; },
       [](const cIVs& v) { return v.iv[0] == 31 && v.iv[2] == 31; }},
      {"iv max", [](EggIvFilter& f) { f.ivMax[1] = 3; }, [](const cIVs& v) { return v.iv[1] <= 3; }},
      {"hp type", [](EggIvFilter& f) { f.hpType = 13; }, [](const cIVs& v) { return v.HiddenPowerType() == 13; }},
      {"hp power", [](EggIvFilter& f) { f.hpMinPower = 68; }, [](const cIVs& v) { return v.HiddenPowerPower() >= 68; }},
  };
  for (const Case& c : cases) {
    BootEggRequest r = all;
    c.set(r.ivFilter);
    std::vector<std::pair<uint32_t, int>> got, want;
    for (const BootEggRow& w : AllRows(r)) got.push_back({w.seed, w.lcgAdvance});
    for (const BootEggRow& w : unfiltered)
      if (c.passes(cIVs(w.ivs))) want.push_back({w.seed, w.lcgAdvance});
    EXPECT_EQ(got, want) << c.name;
    EXPECT_FALSE(want.empty()) << c.name;
  }
}

TEST(EggBothParts, PairEveryPassingPidWithEveryPassingEggOfTheSameBoot) {
  BootEggRequest r = OneBoot(EggPart::Both, {2024, 2, 29, 23, 59, 59}, 900);
  r.delayMax = 930;
  r.parentIVs = kParents;
  r.pidFilter.natures = 1u << 10;
  r.ivFilter.ivMin[0] = 31;
  BootEggRequest pidOnly = r, ivOnly = r;
  pidOnly.part = EggPart::Pid;
  ivOnly.part = EggPart::Ivs;
  std::vector<std::tuple<uint32_t, int, uint32_t, int, uint32_t>> want, got;
  const std::vector<BootEggRow> pids = AllRows(pidOnly), ivs = AllRows(ivOnly);
  for (const BootEggRow& p : pids)
    for (const BootEggRow& v : ivs)
      if (p.seed == v.seed) want.push_back({p.seed, p.mtAdvance, p.pid, v.lcgAdvance, v.ivs});
  for (const BootEggRow& w : AllRows(r)) got.push_back({w.seed, w.mtAdvance, w.pid, w.lcgAdvance, w.ivs});
  EXPECT_EQ(got, want);
  EXPECT_FALSE(want.empty());
}

TEST(EggIvSearch, FindsAPlantedEgg) {
  const DateTime t{2031, 11, 3, 7, 15, 48};
  const int64_t delay = 4321;
  const uint32_t seed = InitialSeed(t, delay);
  cInheritance egg;
  egg.Run(JumpAhead(seed, 37), kParents.data());
  const cIVs child(egg.GetResult().childComposite);
  BootEggRequest r;
  r.part = EggPart::Ivs;
  r.date.year = 2031;
  r.delayMin = 4300;
  r.delayMax = 4330;
  r.parentIVs = kParents;
  for (size_t k = 0; k < 6; ++k) r.ivFilter.ivMin[k] = r.ivFilter.ivMax[k] = static_cast<int>(child.iv[k]);
  const std::vector<BootEggRow> rows = AllRows(r);
  const auto it =
      std::find_if(rows.begin(), rows.end(), [&](const BootEggRow& w) { return w.seed == seed && w.lcgAdvance == 37; });
  ASSERT_NE(it, rows.end());
  EXPECT_EQ(it->ivs, child.composite);
  EXPECT_EQ(it->ivSeed, JumpAhead(seed, 37));
  EXPECT_EQ(it->delay, delay);
  EXPECT_EQ(InitialSeed(it->time, it->delay), seed);
  for (const BootEggRow& w : rows) EXPECT_EQ(w.ivs, child.composite);
}

}  // namespace

namespace {

// Every row of a filtered year search, replayed with a full std::mt19937 and
// the inheritance list's model, gives back its PID and IVs.
TEST(EggBothParts, EveryRowOfAYearSearchReplaysToItsPidAndIvs) {
  BootEggRequest r;
  r.part = EggPart::Both;
  r.date.year = 2027;
  r.date.second = {10, 40};
  r.delayMin = 1200;
  r.delayMax = 1215;
  r.masuda = true;
  r.dex = 314;
  r.tid = 777;
  r.sid = 31337;
  r.parentIVs = kParents;
  r.pidFilter.natures = (1u << 3) | (1u << 15) | (1u << 20);
  r.pidFilter.gender = static_cast<int>(Gender::Male);
  r.ivFilter.ivMin[2] = 31;
  r.ivFilter.ivMin[3] = 31;
  const std::vector<BootEggRow> rows = AllRows(r);
  ASSERT_GT(rows.size(), 100u);
  for (const BootEggRow& w : rows) {
    ASSERT_EQ(InitialSeed(w.time, w.delay), w.seed);
    EXPECT_GE(w.time.second, 10);
    EXPECT_LE(w.time.second, 40);
    std::mt19937 mt(w.seed);
    mt.discard(static_cast<unsigned long long>(w.mtAdvance));
    EXPECT_EQ(w.pid, EggPidFromDraw(static_cast<uint32_t>(mt()), r.tid, r.sid, true));
    EXPECT_EQ(w.dex, 313);
    cInheritance egg;
    egg.Run(JumpAhead(w.seed, static_cast<uint32_t>(w.lcgAdvance)), kParents.data());
    EXPECT_EQ(w.ivs, egg.GetResult().childComposite);
    EXPECT_EQ(w.ivSeed, JumpAhead(w.seed, static_cast<uint32_t>(w.lcgAdvance)));
  }
}

}  // namespace
