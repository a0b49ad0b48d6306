// PIDs from IVs, IVs from a PID, the IV code and the radar-chain search.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "core/filters.h"
#include "core/methods.h"
#include "core/prng.h"
#include "core/values.h"
#include "pidcalc/pidcalc.h"
#include "platform/convert.h"

namespace {

// The listing's settings as the form fills them.
strFilterRecord listingFilter;

constexpr std::array<bool, 8> kAllOn{true, true, true, true, true, true, true, true};

// The filter record is shared by the tests and keeps the last settings, so a test that expects
// full lists calls this first.
void Unfiltered() {
  listingFilter = {};
  FillListingFilter(listingFilter, kAnyChoice, kAnyChoice, "0", kAllOn);
}

// The part of a line that follows from the PID alone; the label comes after it. The gender value
// is the PID's low byte, so 0x12345680 shows 128.
std::string LineStart(uint32_t pid) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "性格値:%010u , 性格:%s , %s , 性別値:%03u , ", pid, NatureText(pid, 0).c_str(),
                AbilityText(pid).c_str(), pid & 0xFF);
  return buf;
}

bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// Holds the fast seed scan against the literal one on the same filter and IVs, so the expected
// lines come from the literal scan rather than from fixed text.
TEST(IVsToPIDListing, FastEqualsLiteralOnRandomIVsAndSettings) {
  std::mt19937 rng(4);
  const char* natures[] = {"指定無し", "ようき", "がんばりや", "よう"};
  const char* abilities[] = {"指定無し", "特性１", "特性２"};
  for (int t = 0; t < 24; ++t) {
    std::array<bool, 8> methods = kAllOn;
    // The remainders of t switch the settings on separately: t = 2 varies the methods, 3 the
    // nature, 4 the ability, 5 both the gender and, as 5 % 3 is 2, the methods.
    if (t % 3 == 2)
      for (auto& m : methods) m = rng() & 1;
    FillListingFilter(listingFilter, natures[t % 4 == 3 ? rng() % 4 : 0], abilities[t % 5 == 4 ? rng() % 3 : 0],
                      t % 6 == 5 ? std::to_string(rng() % 300) : "0", methods);
    // Mostly real IV sets; some out of range, which carry into the next field.
    uint32_t composite = rng() & 0x3FFFFFFF;
    // The first three rounds pin the edges: all IVs 31, all 0, and a set bit above the 30 that six
    // IVs take.
    if (t == 0) composite = 0x3FFFFFFF;
    if (t == 1) composite = 0;
    if (t == 2) composite = 0x7FFFFFFF;  // second IV word beyond 15 bits
    const Lines fast = ListPIDsFromIVs(listingFilter, composite);
    EXPECT_EQ(fast, ListPIDsFromIVs(listingFilter, composite, SeedScan::Literal)) << std::hex << composite;
  }
}

// Round trip: a creature is generated from a known origin, then the search is given nothing but
// its IVs and must list the same PID under the label of the method that made it.
TEST(IVsToPIDListing, EveryLayoutFindsBackACreatureMadeForward) {
  Unfiltered();
  std::mt19937 rng(7);
  for (int m = 0; m < kGenMethodCount; ++m) {
    const GenMethodInfo& info = MethodInfo(m);
    for (int l = 0; l < info.layoutCount; ++l) {
      for (int rep = 0; rep < 3; ++rep) {
        const uint32_t origin = rng();
        const Generated g = GenerateForward(origin, info.reversed, info.layouts[l]);
        const Lines lines = ListPIDsFromIVs(listingFilter, g.ivComposite);
        std::string label = info.listLabel;
        // The first method's lines also carry the seed, so here the search must find the very
        // origin, not just the PID.
        if (m == 0) label += " - シード " + std::to_string(origin) + " ";
        // Of the reversed layouts, the one with gaps 1 and 0 is printed without the suffix.
        const bool suffixed = info.reversed && !(info.layouts[l].gap1 == 1 && info.layouts[l].gap2 == 0);
        if (suffixed) label += RestrictedSuffix(origin);
        EXPECT_TRUE(Has(lines, LineStart(g.pid) + label)) << info.caption << " layout " << l << " origin " << origin;
      }
    }
  }
}

TEST(IVsToPIDListing, RestrictedEndsAtOriginF000) {
  Unfiltered();
  // The two origins on either side of the limit: 0xEFFF is the last restricted one, 0xF000 the
  // first that is not.
  for (uint32_t origin : {0xEFFFu, 0xF000u}) {
    const Generated g = GenerateForward(origin, GenMethod::UncommonGBAEvent);
    const std::string want =
        LineStart(g.pid) + "UncommonGBAEvent" + (origin == 0xEFFF ? " : Restricted" : " : UnRestricted");
    EXPECT_TRUE(Has(ListPIDsFromIVs(listingFilter, g.ivComposite), want)) << origin;
  }
}

TEST(IVsToPIDListing, NormalSeedReplaysToPIDAndIVs) {
  Unfiltered();
  const Lines lines = ListPIDsFromIVs(listingFilter, 0x3FFFFFFF);
  int seen = 0;
  for (const std::string& line : lines) {
    const size_t at = line.find("Normal D/P or GBA - シード ");
    if (at == std::string::npos) continue;
    const uint32_t seed =
        static_cast<uint32_t>(std::stoul(line.substr(at + std::string("Normal D/P or GBA - シード ").size())));
    const Generated g = GenerateForward(seed, GenMethod::NormalDPorGBA);
    EXPECT_EQ(g.ivComposite, 0x3FFFFFFFu);
    EXPECT_EQ(line.substr(0, LineStart(g.pid).size()), LineStart(g.pid));
    ++seen;
  }
  // Without this the test would pass when no line carries the label, since the loop would check
  // nothing.
  EXPECT_GT(seen, 0);
}

// Each row gives settings and a predicate that the remaining lines must meet. someLines is set
// where the list must not be empty; in the other rows an empty list passes too.
TEST(IVsToPIDListing, SettingsNarrowTheLines) {
  // IVs of a creature made by each event layout, so that every label occurs.
  const uint32_t composite = GenerateForward(0x1234u, MethodInfo(GenMethod::RareGBAEvent).reversed, {1, 0}).ivComposite;
  struct Case {
    const char* nature;
    const char* ability;
    const char* gender;
    std::array<bool, 8> methods;
    std::function<bool(const std::string&)> keeps;
    bool someLines;
  };
  // Named by position counted from one: only7 sets index 6, only4 index 3.
  const std::array<bool, 8> only7{false, false, false, false, false, false, true, false};
  const std::array<bool, 8> only4{false, false, false, true, false, false, false, false};
  const Case cases[] = {
      {"指定無し", "指定無し", "0", {}, [](const std::string&) { return false; }, false},
      {"指定無し", "指定無し", "0", only7,
       [](const std::string& l) { return l.find(", UncommonGBAEvent : ") != std::string::npos; }, false},
      {"指定無し", "指定無し", "0", only4,
       [](const std::string& l) { return l.find(", Rare-GBA-Event") != std::string::npos; }, true},
      {"ようき", "指定無し", "0", kAllOn,
       [](const std::string& l) { return l.find("0D(ようき)") != std::string::npos; }, false},
      {"指定無し", "特性２", "0", kAllOn, [](const std::string& l) { return l.find("特性２") != std::string::npos; },
       true},
      {"指定無し", "指定無し", "128", kAllOn,
       [](const std::string& l) { return std::stoi(l.substr(l.find("性別値:") + 10, 3)) >= 128; }, false},
  };
  for (const Case& c : cases) {
    FillListingFilter(listingFilter, c.nature, c.ability, c.gender, c.methods);
    const Lines lines = ListPIDsFromIVs(listingFilter, composite);
    if (c.someLines) {
      EXPECT_FALSE(lines.empty()) << c.nature << c.ability << c.gender;
    }
    for (const auto& l : lines) EXPECT_TRUE(c.keeps(l)) << l;
  }
  // Layout (1, 0) of the event pattern carries no suffix.
  FillListingFilter(listingFilter, kAnyChoice, kAnyChoice, "0", only4);
  const Generated g = GenerateForward(0x1234u, true, {1, 0});
  EXPECT_TRUE(Has(ListPIDsFromIVs(listingFilter, composite), LineStart(g.pid) + "Rare-GBA-Event"));
  // A gender value of 256 or text that is no number counts as 0.
  FillListingFilter(listingFilter, kAnyChoice, kAnyChoice, "0", kAllOn);
  const Lines all = ListPIDsFromIVs(listingFilter, composite);
  for (const char* text : {"256", "abc", ""}) {
    FillListingFilter(listingFilter, kAnyChoice, kAnyChoice, text, kAllOn);
    EXPECT_EQ(ListPIDsFromIVs(listingFilter, composite), all) << text;
  }
}

TEST(IVsToPIDListing, HeaderShowsCompositeAndDisplayOrder) {
  const int32_t all31[6] = {31, 31, 31, 31, 31, 31};
  EXPECT_EQ(ListingHeaderLine(all31), "個体値 = 3FFFFFFF, HP 31, 攻撃 31, 防御 31, 特攻 31, 特防 31, 素早さ 31 ");
  const int32_t speedOnly[6] = {1, 2, 3, 4, 5, 6};  // storage order: Speed is 4
  // Storage order packs from the lowest bits: 1 + (2 << 5) + (3 << 10) + (4 << 15) + (5 << 20) +
  // (6 << 25) is 0x0C520C41, while the text shows the 4 of Speed last.
  EXPECT_EQ(ListingHeaderLine(speedOnly), "個体値 = 0C520C41, HP 1, 攻撃 2, 防御 3, 特攻 5, 特防 6, 素早さ 4 ");
}

TEST(PIDToIVs, FastEqualsLiteralOnRandomAndMadePIDs) {
  std::mt19937 rng(11);
  for (int t = 0; t < 24; ++t) {
    uint32_t pid = rng();
    // Even rounds keep the raw random PID, which may have no matching IVs; odd rounds alternate
    // between two methods whose PIDs are known to have an origin.
    if (t % 2) pid = GenerateForward(rng(), t % 4 == 1 ? GenMethod::NormalDPorGBA : GenMethod::UncommonGBAEvent).pid;
    EXPECT_EQ(ListIVsFromPID(pid), ListIVsFromPID(pid, SeedScan::Literal)) << pid;
  }
}

TEST(PIDToIVs, CreatureMadeForwardIsListedWithItsPattern) {
  std::mt19937 rng(12);
  for (GenMethod m : {GenMethod::NormalDPorGBA, GenMethod::UncommonGBAEvent}) {
    for (uint32_t origin : {static_cast<uint32_t>(rng()), 0x0100u, 0xF000u}) {
      const Generated g = GenerateForward(origin, m);
      const cIVs ivs(g.ivComposite);
      std::string label = m == GenMethod::NormalDPorGBA ? "Normal GBA/DP"
                          : origin < 0xF000             ? "Uncommon GBA Event(Restricted)"
                                                        : "Uncommon GBA Event(UnRestricted)";
      char want[200];
      std::snprintf(want, sizeof want,
                    "HP %02u 攻撃 %02u 防御 %02u 特攻 %02u 特防 %02u 素早さ %02u , めざめるパワー:%s %d , %s", ivs.HP(),
                    ivs.Atk(), ivs.Def(), ivs.SpA(), ivs.SpD(), ivs.Spe(), ivs.HiddenPowerTypeName(),
                    ivs.HiddenPowerPower(), label.c_str());
      EXPECT_TRUE(Has(ListIVsFromPID(g.pid), want)) << want;
    }
  }
  // The nature number is in hex: 4294967295 % 25 is 20, shown as 14.
  EXPECT_EQ(PIDHeaderLine(0xFFFFFFFFu), "性格値 4294967295 , 14(おだやか)  ,特性２ , 性別値 255");
}

TEST(PIDToIVs, PIDTextIsReadAsATruncatedNumber) {
  struct Case {
    const char* text;
    uint32_t pid;
  };
  // The fraction is dropped and the rest is cut to 32 bits, so -0.5 gives 0, -1 wraps to
  // 0xFFFFFFFF and 4294967296, which is 2^32, gives 0.
  for (const Case& c : {Case{"123.9", 123}, Case{"-1", 0xFFFFFFFFu}, Case{"4294967296", 0},
                        Case{"2034429810", 2034429810u}, Case{"-0.5", 0}, Case{"1e3", 1000}}) {
    EXPECT_EQ(PIDFromFloatText(c.text), c.pid) << c.text;
  }
  // Hex is refused here, and so are 1e30 and -1e19, which lie outside the signed 64-bit range.
  for (const char* bad : {"0x10", "abc", "", "1e30", "-1e19"}) {
    EXPECT_THROW(PIDFromFloatText(bad), ConvertError) << bad;
  }
}

TEST(IVCode, PacksAndSplits) {
  const int32_t all31[6] = {31, 31, 31, 31, 31, 31};
  EXPECT_EQ(IVCodeText(all31), "0x3FFFFFFF");
  // 32 does not fit in five bits; it lands in the lowest bit of the second field, hence 0x20.
  const int32_t carry[6] = {32, 0, 0, 0, 0, 0};  // added, not masked
  EXPECT_EQ(IVCodeText(carry), "0x00000020");
  int32_t ivs[6];
  // The two top bits belong to no IV and must be ignored; 7 sits at bit 15, the start of the
  // fourth field.
  SplitIVCode(0xC0000000u | (7u << 15) | 3u, ivs);
  EXPECT_EQ(std::vector<int32_t>(ivs, ivs + 6), (std::vector<int32_t>{3, 0, 0, 7, 0, 0}));
}

TEST(ChainShiny, ListedPIDIsVerifiedAndShiny) {
  std::mt19937 rng(21);
  for (int t = 0; t < 20; ++t) {
    const int32_t tid = static_cast<int32_t>(rng() & 0xFFFF), sid = static_cast<int32_t>(rng() & 0xFFFF);
    const Generated g = GenerateChainShiny(rng(), static_cast<uint32_t>(tid), static_cast<uint32_t>(sid));
    // Splits the packed IVs into the two 15-bit words the search takes: three IVs in L, three in
    // H.
    const uint32_t L = g.ivComposite & 0x7FFF, H = g.ivComposite >> 15;
    Lines lines;
    // List mode reports through the lines and returns false even when it finds something; Match
    // mode returns the verdict and needs no line buffer.
    EXPECT_FALSE(ChainShinySearch(L, H, tid, sid, 0, ChainMode::List, &lines));
    char want[160];
    std::snprintf(want, sizeof want, "性格値:%010u , 性格:%s , %s , 性別値:%03u , Chain Shiny", g.pid,
                  NatureText(g.pid, 0).c_str(), AbilityText(g.pid).c_str(), g.pid & 0xFF);
    EXPECT_TRUE(Has(lines, want));
    for (const auto& line : lines) {
      const uint32_t pid = static_cast<uint32_t>(std::stoul(line.substr(std::string("性格値:").size(), 10)));
      EXPECT_TRUE(IsShinyPID(pid, static_cast<uint32_t>(tid), static_cast<uint32_t>(sid))) << line;
    }
    EXPECT_TRUE(ChainShinySearch(L, H, tid, sid, g.pid, ChainMode::Match, nullptr));
    // Other IDs (bits 3-15 of their XOR changed) make other PIDs.
    EXPECT_FALSE(ChainShinySearch(L, H, tid ^ 0x0008, sid, g.pid, ChainMode::Match, nullptr));
    EXPECT_EQ(lines, [&] {
      Lines ref;
      ChainShinySearch(L, H, tid, sid, 0, ChainMode::List, &ref, SeedScan::Literal);
      return ref;
    }());
  }
}

TEST(ChainShiny, FastEqualsLiteralOnRandomWords) {
  std::mt19937 rng(22);
  for (int t = 0; t < 16; ++t) {
    // The first round uses a second word with bit 15 set, outside the 15 bits of three IVs.
    const uint32_t L = rng() & 0x7FFF, H = t == 0 ? 0x8000 : rng() & 0x7FFF;
    const int32_t tid = static_cast<int32_t>(rng() & 0xFFFF), sid = static_cast<int32_t>(rng() & 0xFFFF);
    Lines fast, literal;
    ChainShinySearch(L, H, tid, sid, 0, ChainMode::List, &fast);
    ChainShinySearch(L, H, tid, sid, 0, ChainMode::List, &literal, SeedScan::Literal);
    EXPECT_EQ(fast, literal);
    // Ten bytes of UTF-8 precede the number (three characters of three bytes and a colon) and the
    // PID has ten digits. The last listed PID gives Match something to find; with an empty list a
    // random one is used.
    const uint32_t target = fast.empty() ? rng() : static_cast<uint32_t>(std::stoul(fast.back().substr(10, 10)));
    EXPECT_EQ(ChainShinySearch(L, H, tid, sid, target, ChainMode::Match, nullptr),
              ChainShinySearch(L, H, tid, sid, target, ChainMode::Match, nullptr, SeedScan::Literal));
  }
  const int32_t ivs[6] = {31, 31, 31, 31, 31, 31};
  // Both IDs are shown as four hex digits: 20589 is 0x506D.
  EXPECT_EQ(ChainShinyHeaderLine(ivs, 1, 20589),
            "個体値 = 3FFFFFFF, HP 31, 攻撃 31, 防御 31, 特攻 31, 特防 31, 素早さ 31, ID:0001  裏ID:506D");
}
