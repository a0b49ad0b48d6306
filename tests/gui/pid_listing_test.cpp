// The "pid" page: PIDs from IVs with its recalculating settings, IVs from a
// PID, the IV code arrows, the chain-shiny listing and the edits' check.
#include <QCheckBox>
#include <QComboBox>

#include "core/filters.h"
#include "core/methods.h"
#include "core/values.h"
#include "fixture.h"
#include "pidcalc/pidcalc.h"

namespace {

class PidPage : public WindowTest {
 protected:
  std::vector<std::string> Memo() {
    std::vector<std::string> v;
    for (const QString& l : MemoLines("CheckMemo")) v.push_back(l.toStdString());
    return v;
  }
  // Types six IVs given in storage order into the edits.
  void TypeIVs(uint32_t composite) {
    const cIVs v(composite);
    const char* edits[6] = {"GIVHP", "GIVAtk", "GIVDef", "GIVAgi", "GIVSAtk", "GIVSDef"};
    for (int i = 0; i < 6; ++i) Type(edits[i], std::to_string(v.iv[i]));
  }
  // Body lines of the listing: all but the header.
  std::vector<std::string> Body() {
    auto m = Memo();
    return std::vector<std::string>(m.begin() + 1, m.end());
  }
};

// The default PID of the form is the Normal D/P creature of origin 3332356152.
constexpr uint32_t kOrigin = 3332356152u;

}  // namespace

TEST_F(PidPage, ListingFollowsEverySettingOfItsGroup) {
  Click("IVToPIDButton");
  auto memo = Memo();
  ASSERT_GT(memo.size(), 1u);
  EXPECT_EQ(memo[0], "個体値 = 3FFFFFFF, HP 31, 攻撃 31, 防御 31, 特攻 31, 特防 31, 素早さ 31 ");
  const Generated g = GenerateForward(kOrigin, GenMethod::NormalDPorGBA);
  ASSERT_EQ(g.ivComposite, 0x3FFFFFFFu);
  const std::string seedLabel = "Normal D/P or GBA - シード " + std::to_string(kOrigin) + " ";
  auto hasSeedLine = [&] {
    for (const auto& l : Memo())
      if (l.find(std::to_string(g.pid)) != std::string::npos && l.find(seedLabel) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(hasSeedLine());

  // Each control reruns the listing at once.
  W<QComboBox>("NatureList")->setCurrentIndex(1 + g.pid % 25);
  EXPECT_TRUE(hasSeedLine());
  for (const auto& l : Body()) EXPECT_NE(l.find(NatureText(g.pid, 0)), std::string::npos) << l;
  W<QComboBox>("NatureList")->setCurrentIndex(0);
  W<QComboBox>("AblityList")->setCurrentIndex(2);
  for (const auto& l : Body()) EXPECT_NE(l.find("特性２"), std::string::npos) << l;
  W<QComboBox>("AblityList")->setCurrentIndex(0);
  Type("GenderValue", "200");
  for (const auto& l : Body()) EXPECT_GE(std::stoi(l.substr(l.find("性別値:") + 10, 3)), 200) << l;
  Type("GenderValue", "0");
  Click("Check1");
  EXPECT_FALSE(hasSeedLine());
  for (const auto& l : Body()) EXPECT_EQ(l.find("Normal D/P or GBA"), std::string::npos) << l;
  Click("Check1");
  EXPECT_TRUE(hasSeedLine());
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(PidPage, EachChangeIsOneRunAndAllBoxesOnlyOne) {
  // With an IV edit that holds no number every run shows the conversion error
  // once, so the messages count the runs.
  Type("GIVDef", "abc");
  Click("Check4");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(desktop_.messages[0], "'abc' は有効な整数値ではありません");
  EXPECT_TRUE(W<QPlainTextEdit>("CheckMemo")->toPlainText().isEmpty());  // cleared before the read
  Click("Button3");
  EXPECT_EQ(desktop_.messages.size(), 2u);
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(W<QCheckBox>(("Check" + std::to_string(i)).c_str())->isChecked());
  QTest::keyClicks(W<QLineEdit>("GenderValue"), "12");
  EXPECT_EQ(desktop_.messages.size(), 4u);
  W<QComboBox>("NatureList")->setCurrentIndex(3);
  W<QComboBox>("AblityList")->setCurrentIndex(1);
  EXPECT_EQ(desktop_.messages.size(), 6u);
}

TEST_F(PidPage, PIDToIVsListsTheCreaturesIVs) {
  Click("Button9");
  auto memo = Memo();
  ASSERT_GT(memo.size(), 1u);
  EXPECT_EQ(memo[0], PIDHeaderLine(2034429810u));
  EXPECT_NE(std::find(memo.begin(), memo.end(),
                      "HP 31 攻撃 31 防御 31 特攻 31 特防 31 素早さ 31 , めざめるパワー:あく 70 , Normal GBA/DP"),
            memo.end());
  Type("GPID", "123.9");
  Click("Button9");
  EXPECT_EQ(Memo()[0], PIDHeaderLine(123));
  Type("GPID", "0x10");
  Click("Button9");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_NE(desktop_.messages[0].find("'0x10'"), std::string::npos);
  EXPECT_TRUE(W<QPlainTextEdit>("CheckMemo")->toPlainText().isEmpty());
}

TEST_F(PidPage, IVCodeArrows) {
  Type("GIVAgi", "5");
  Click("Button15");
  EXPECT_EQ(Txt("Edit1"), "0x3FF2FFFF");
  Type("Edit1", "0");
  Click("Button1");
  for (const char* e : {"GIVHP", "GIVAtk", "GIVDef", "GIVSAtk", "GIVSDef", "GIVAgi"}) EXPECT_EQ(Txt(e), "0") << e;
  Type("Edit1", "0x3FF2FFFF");
  Click("Button1");
  EXPECT_EQ(Txt("GIVAgi"), "5");
  EXPECT_EQ(Txt("GIVSDef"), "31");
  EXPECT_EQ(Txt("CheckMemo"), "pkmファイルを放り込むとチェックします");  // arrows leave the memo alone
  Type("Edit1", "x");
  Click("Button1");
  EXPECT_EQ(desktop_.messages.size(), 1u);
  // The IV edits are read HP, Attack, Defense, Speed, Sp. Attack, Sp. Defense:
  // with two bad texts the Speed edit's is the one quoted.
  Type("GIVSAtk", "y");
  Type("GIVAgi", "z");
  Click("checkIV");
  ASSERT_EQ(desktop_.messages.size(), 2u);
  EXPECT_EQ(desktop_.messages[1], "'z' は有効な整数値ではありません");
}

TEST_F(PidPage, ChainShinyListingAndTheEditsCheck) {
  const Generated chain = GenerateChainShiny(0x13579BDFu, 1000, 2000);
  TypeIVs(chain.ivComposite);
  Type("TIDEdit", "1000");
  Type("SIDEdit", "2000");
  Click("z");
  auto memo = Memo();
  char line[160];
  std::snprintf(line, sizeof line, "性格値:%010u , 性格:%s , %s , 性別値:%03u , Chain Shiny", chain.pid,
                NatureText(chain.pid, 0).c_str(), AbilityText(chain.pid).c_str(), chain.pid & 0xFF);
  EXPECT_NE(std::find(memo.begin(), memo.end(), line), memo.end());
  EXPECT_NE(memo[0].find("ID:03E8  裏ID:07D0"), std::string::npos);

  // The same PID through the edits' check: the chain verdict, memo kept.
  Type("GPID", std::to_string(chain.pid));
  Click("checkIV");
  memo = Memo();
  ASSERT_GE(memo.size(), 2u);
  char shown[64];
  std::snprintf(shown, sizeof shown, "個体値 = %08X , 性格値 = %08X", chain.ivComposite, chain.pid);
  EXPECT_EQ(memo[memo.size() - 2], shown);
  EXPECT_EQ(memo.back(), "Chain Shiny");
  EXPECT_NE(std::find(memo.begin(), memo.end(), line), memo.end());  // the listing is still there

  // A Normal D/P creature, its PID typed in hexadecimal.
  const Generated g = GenerateForward(0xCAFEu, GenMethod::NormalDPorGBA);
  TypeIVs(g.ivComposite);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", g.pid);
  Type("GPID", hex);
  Click("checkIV");
  EXPECT_EQ(Memo().back(), " Normal GBA/DP");

  Type("TIDEdit", "");
  Click("z");
  EXPECT_NE(Memo()[0].find("ID:0001"), std::string::npos);
  EXPECT_TRUE(desktop_.messages.empty());
}
