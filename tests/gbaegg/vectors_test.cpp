// The shared table of eggs and trainer IDs (tests/gbaegg/data, copied from
// the data folder's gen3_eggs_ids): every row made again from its inputs.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/values.h"
#include "gbaegg/gbaegg.h"

namespace {

using Row = std::map<std::string, std::string>;

std::vector<Row> ReadTsv(const std::string& name) {
  std::ifstream in(std::string(DPRNG_TEST_DATA) + "/" + name);
  std::vector<Row> rows;
  std::string line;
  std::vector<std::string> head;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    for (std::string c; std::getline(ss, c, '\t');) cells.push_back(c);
    if (head.empty()) {
      head = cells;
      continue;
    }
    Row r;
    for (size_t i = 0; i < head.size() && i < cells.size(); ++i) r[head[i]] = cells[i];
    rows.push_back(r);
  }
  return rows;
}

// "HP/Atk/Def/SpA/SpD/Spe" → storage order.
std::array<uint8_t, 6> Storage(const std::string& text) {
  std::array<uint8_t, 6> out{};
  std::stringstream ss(text);
  std::string p;
  for (size_t d = 0; d < 6 && std::getline(ss, p, '/'); ++d)
    out[static_cast<size_t>(kDisplayToStorage[d])] = static_cast<uint8_t>(std::stoi(p));
  return out;
}

std::string Display(const std::array<uint8_t, 6>& storage) {
  std::string s;
  for (size_t d = 0; d < 6; ++d)
    s += (d ? "/" : "") + std::to_string(storage[static_cast<size_t>(kDisplayToStorage[d])]);
  return s;
}

uint32_t Hex(const std::string& t) { return static_cast<uint32_t>(std::stoul(t, nullptr, 16)); }

EggTiming TimingOf(const std::string& t) {
  if (t.find("Split") != std::string::npos) return EggTiming::Split;
  if (t.find("Alternate") != std::string::npos) return EggTiming::Alternate;
  if (t.find("Mixed") != std::string::npos) return EggTiming::Mixed;
  return EggTiming::Normal;
}

EggSetup SetupOf(const Row& r) {
  EggSetup s;
  s.family = r.at("game") == "Emerald" ? GbaFamily::Emerald : GbaFamily::RubySapphire;
  s.compat = std::stoi(r.at("compat"));
  s.dex = static_cast<uint16_t>(std::stoi(r.at("mother_species")));
  s.parents = {Storage(r.at("p0_ivs")), Storage(r.at("p1_ivs"))};
  s.tid = static_cast<uint32_t>(std::stoi(r.at("tid")));
  s.sid = static_cast<uint32_t>(std::stoi(r.at("sid")));
  // The nature parent: the female, or the Ditto.
  for (const char* p : {"p0", "p1"}) {
    const std::string g = r.at(std::string(p) + "_gender");
    if ((g == "F" || g == "Ditto") && r.at(std::string(p) + "_item") == "everstone")
      s.everstoneNature = std::stoi(r.at(std::string(p) + "_nature"));
  }
  return s;
}

TEST(GbaEggVectors, EveryEggOfTheSharedTable) {
  const std::vector<Row> rows = ReadTsv("egg_vectors.tsv");
  ASSERT_EQ(rows.size(), 350u);
  for (const Row& r : rows) {
    const EggSetup s = SetupOf(r);
    const EggTiming timing = TimingOf(r.at("timing"));
    const int64_t held = std::stoll(r.at("held_adv"));
    const bool emerald = s.family == GbaFamily::Emerald;
    const uint32_t frameSeed = emerald ? Hex(r.at("rng2_seed")) : 0;
    EmeraldFrames f;
    f.calibration = static_cast<int>((held + 1 - frameSeed) & 0xFFFF);
    const std::optional<GbaEggRow> egg =
        GbaEggAt(s, Hex(r.at("held_seed")), held, f, Hex(r.at("pickup_seed")), std::stoll(r.at("pickup_adv")), timing);
    ASSERT_TRUE(egg) << r.at("id");
    if (emerald) EXPECT_EQ(egg->frameSeed, frameSeed) << r.at("id");
    EXPECT_EQ(egg->pid, Hex(r.at("pid"))) << r.at("id");
    EXPECT_EQ(std::to_string(egg->dex), r.at("species")) << r.at("id");
    EXPECT_EQ(egg->gender == 0 ? "M" : egg->gender == 1 ? "F" : "-", r.at("gender")) << r.at("id");
    EXPECT_EQ(std::to_string(egg->pid & 1), r.at("ability_bit")) << r.at("id");
    EXPECT_EQ(std::to_string(egg->pid % 25), r.at("nature")) << r.at("id");
    std::array<uint8_t, 6> ivs{};
    for (size_t i = 0; i < 6; ++i) ivs[i] = static_cast<uint8_t>((egg->ivs >> (5 * i)) & 31);
    EXPECT_EQ(Display(ivs), r.at("ivs")) << r.at("id");
    EXPECT_EQ(Display(egg->from), r.at("inherit_from")) << r.at("id");
    EXPECT_EQ(std::to_string(egg->shiny), r.at("shiny")) << r.at("id");
  }
}

// The table lists every egg of held advances 0-9 the peer accepts; the code
// makes the same ones, and one more whose Everstone loop needs 37 passes
// (the peer drops eggs past 16 passes).
TEST(GbaEggVectors, HeldAdvancesWithAnEggAreTheTables) {
  std::map<std::string, std::pair<Row, std::set<int64_t>>> cases;
  for (const Row& r : ReadTsv("egg_vectors.tsv")) {
    auto& c = cases[r.at("game") + r.at("timing") + r.at("mother_species")];
    c.first = r;
    c.second.insert(std::stoll(r.at("held_adv")));
  }
  ASSERT_EQ(cases.size(), 6u);
  int longLoops = 0;
  for (const auto& [key, c] : cases) {
    const Row& r = c.first;
    const EggSetup s = SetupOf(r);
    EmeraldFrames f;
    if (s.family == GbaFamily::Emerald)
      f.calibration = static_cast<int>((std::stoll(r.at("held_adv")) + 1 - Hex(r.at("rng2_seed"))) & 0xFFFF);
    std::set<int64_t> made;
    for (int64_t held = 0; held < 10; ++held) {
      const std::optional<GbaEggRow> egg = GbaEggAt(s, 0, held, f, 0, 0, EggTiming::Normal);
      if (egg && egg->passes > 16) {
        ++longLoops;
        continue;
      }
      if (egg) made.insert(held);
    }
    EXPECT_EQ(made, c.second) << key;
  }
  EXPECT_EQ(longLoops, 1);
}

TEST(GbaIdVectors, EveryIdOfTheSharedTable) {
  const std::vector<Row> rows = ReadTsv("id_vectors.tsv");
  ASSERT_EQ(rows.size(), 80u);
  for (const Row& r : rows) {
    const GbaFamily f = r.at("family") == "RS" ? GbaFamily::RubySapphire : GbaFamily::Emerald;
    const GbaIdRow id = GbaIdAt(f, static_cast<uint16_t>(Hex(r.at("seed"))), std::stoll(r.at("advances")));
    EXPECT_EQ(std::to_string(id.tid), r.at("tid")) << r.at("id");
    EXPECT_EQ(std::to_string(id.sid), r.at("sid")) << r.at("id");
    EXPECT_EQ(std::to_string((id.tid ^ id.sid) >> 3), r.at("tsv")) << r.at("id");
  }
}

}  // namespace
