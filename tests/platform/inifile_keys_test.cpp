// Many keys written in one pass give the file that writing them one by one
// gives, on random files.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/inifile.h"

namespace {

// A file of a few sections, each with some keys "K<n>" of distinct numbers,
// comments and blank lines, in random order.
std::string RandomFile(std::mt19937& rng) {
  std::string text;
  const char* sections[] = {"A", "Profiles", "B"};
  for (const char* section : sections) {
    // A section is left out in one of four draws, so "Profiles" may be missing altogether and both
    // ways have to cope with that.
    if (rng() % 4 == 0) continue;
    text += std::string("[") + section + "]\r\n";
    std::set<int> used;
    for (int i = 0, n = static_cast<int>(rng() % 8); i < n; ++i) {
      const int what = static_cast<int>(rng() % 5);
      const int k = static_cast<int>(rng() % 12);
      if (what == 0) {
        text += "; note\r\n";
      } else if (what == 1) {
        text += "\r\n";
      } else if (used.insert(k).second) {
        text += (rng() % 2 ? "K" : "k") + std::to_string(k) + "=v" + std::to_string(rng() % 100) + "\r\n";
      }
    }
  }
  return text;
}

TEST(IniFileWriteKeys, GivesTheFileOfOneWriteStringPerKey) {
  std::mt19937 rng(20261216);
  for (int round = 0; round < 500; ++round) {
    char tmpl[] = "/tmp/inikeysXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string path = std::string(tmpl) + "/a.ini";
    FILE* f = std::fopen(path.c_str(), "wb");
    const std::string text = RandomFile(rng);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);

    std::vector<std::pair<std::string, std::string>> keys;
    std::set<int> written;
    for (int i = 0, n = static_cast<int>(rng() % 8); i < n; ++i) {
      const int k = static_cast<int>(rng() % 12);
      // Numbers are distinct here too. Each value holds a line break, so both ways must also treat
      // that alike.
      if (written.insert(k).second) keys.emplace_back("K" + std::to_string(k), "w\n" + std::to_string(i));
    }
    const int removeFrom = static_cast<int>(rng() % 12);
    const auto remove = [&](std::string_view key) {
      // The length test comes first because stoi throws on an empty text. Every key made here is
      // one letter followed by digits.
      return key.size() > 1 && std::stoi(std::string(key.substr(1))) >= removeFrom;
    };

    // Both objects are built from the same file before either is changed.
    IniFile one(path), many(path);
    for (const auto& [k, v] : keys) one.WriteString("Profiles", k, v);
    for (int k = removeFrom; k < 12; ++k)
      if (!written.count(k)) one.RemoveKey("Profiles", "K" + std::to_string(k));
    many.WriteKeys("Profiles", keys, remove);
    EXPECT_EQ(many.Text(), one.Text()) << "round " << round << "\n" << text;
    std::remove(path.c_str());
    // rmdir only removes an empty folder, so the file has to be deleted first.
    rmdir(tmpl);
  }
}

}  // namespace
