// Bad input in every field a button reads: no crash, no hang, at most one
// message, which for a field that must hold a number quotes the text, and no
// file written earlier is lost by a click that fails while it reads its fields.
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"
#include "pidcalc/pidcalc.h"

namespace {

// How a field is read.
enum class Read {
  Int,      // an integer; anything else is refused with the conversion error
  Float,    // a decimal number; hexadecimal and out-of-range text are refused
  Lenient,  // never refused: a default, the low bits, or a text comparison
};

// What a refused click leaves of the button's file from the run before.
enum class Keeps {
  File,    // every field is read before the file is touched: byte for byte
  Header,  // the field is read after the header: the header alone, not opened
};

struct Hostile {
  std::string text;
  bool isInt;  // 32-bit and 64-bit reads agree on every text here
  bool isFloat;
};

const std::vector<Hostile>& Texts() {
  static const std::vector<Hostile> texts = {
      {"", false, false},
      {"abc", false, false},
      {"1.5", false, true},
      {"-1", true, true},
      {"0xFFFFFFFF", true, false},
      {"2147483647", true, true},
      {"99999999999999999999", false, false},  // beyond 64 bits
      {"\u3000", false, false},                // ideographic space
      {std::string(64, '7'), false, false},
  };
  return texts;
}

// A button, the file it opens when it works and the file checked after a
// refused click (below output/), and the memo it promises to keep.
struct Button {
  const char* name;
  const char* opens = nullptr;
  const char* checks = nullptr;
  const char* keptMemo = nullptr;
};

const Button kButtons[] = {
    {"Button19"},
    {"Button16", "フィルタ.txt", "補正無しリスト.txt"},
    {"Button17", "逆算リスト.txt", "逆算リスト.txt"},
    {"Button14", nullptr, nullptr, "ListMemo"},
    {"ListEggList", "egg.txt", "egg.txt"},
    {"ListGetSID"},
    {"Button11"},
    {"Button29", "filter2.txt", "filter2.txt"},
    {"Button32", "filter3.txt", "filter3.txt"},
    {"IVToPIDButton"},
    {"Button15"},
    {"Button1"},
    {"Button9"},
    {"z"},
    {"checkIV"},
    {"Button5"},
    {"Button8"},
    {"Button21", "idenlist.txt", "idenlist.txt"},
    {"Button28", "idenlist 連続.txt", "idenlist 連続.txt"},
};

const Button& ButtonNamed(const std::string& name) {
  for (const Button& b : kButtons)
    if (name == b.name) return b;
  throw std::logic_error("no button " + name);
}

struct Field {
  const char* name;
  Read read;
  std::vector<const char*> buttons;
  Keeps keeps = Keeps::File;
  // Numbers this field takes as real requests too long for a test run.
  std::vector<std::string> tooLong = {};
  // A start point checked while the field is swept.
  const char* startPoint = nullptr;
};

const std::vector<Field>& Fields() {
  using R = Read;
  static const std::vector<const char*> kList2 = {"Button29", "Button32"};
  static const std::vector<const char*> kIVTools = {"IVToPIDButton", "Button15", "z", "checkIV"};
  static const std::vector<const char*> kSearches = {"Button5", "Button8"};
  static const std::vector<Field> fields = {
      // list page
      {"ListHP", R::Int, {"Button19"}},
      {"ListAtk", R::Int, {"Button19"}},
      {"ListDef", R::Int, {"Button19"}},
      {"ListSAtk", R::Int, {"Button19"}},
      {"ListSDef", R::Int, {"Button19"}},
      {"ListAgi", R::Int, {"Button19"}},
      {"ListSeed", R::Int, {"Button16", "Button17"}},
      {"ListCount", R::Int, {"Button16"}, Keeps::File, {"2147483647"}},
      {"ListCount", R::Int, {"Button17"}, Keeps::File, {"0xFFFFFFFF", "2147483647"}},
      {"ListOffsetB", R::Int, {"Button16"}},
      {"ListTID", R::Int, {"Button16"}},
      {"ListSID", R::Int, {"Button16"}},
      {"ListGenderFilter", R::Lenient, {"Button16"}},
      {"ListIVHPFilter", R::Lenient, {"Button16"}},
      {"ListIVAtkFilter", R::Lenient, {"Button16"}},
      {"ListIVDefFilter", R::Lenient, {"Button16"}},
      {"ListIVSAtkFilter", R::Lenient, {"Button16"}},
      {"ListIVSDefFilter", R::Lenient, {"Button16"}},
      {"ListIVAgiFilter", R::Lenient, {"Button16"}},
      {"ListHiddenValueFilter", R::Lenient, {"Button16"}},
      {"ListInvR4Limit", R::Int, {"Button17"}},
      {"ListInvHour", R::Int, {"Button17"}},
      {"ListEncountTarget", R::Int, {"Button14"}},
      {"ListEncountSeed", R::Int, {"Button14"}},
      {"ListEncountValue1", R::Int, {"Button14"}},
      {"ListEncountValue2", R::Int, {"Button14"}},
      {"ListEncounttemoti", R::Int, {"Button14"}},
      {"ListEggGenderFilter", R::Int, {"ListEggList"}},
      {"ListEggSID", R::Int, {"ListEggList"}},
      {"ListEggTID", R::Int, {"ListEggList"}},
      {"ListEggSeed", R::Int, {"ListEggList"}},
      {"ListShinyTID", R::Int, {"ListGetSID"}},
      {"ListShinyPID", R::Int, {"ListGetSID"}},
      // list2 page
      {"L2Seed", R::Int, kList2},
      {"L2Counter", R::Int, kList2, Keeps::File, {"2147483647"}},
      {"L2IV0Min", R::Int, kList2},
      {"L2IV1Min", R::Int, kList2},
      {"L2IV2Min", R::Int, kList2},
      {"L2IV3Min", R::Int, kList2},
      {"L2IV4Min", R::Int, kList2},
      {"L2IV5Min", R::Int, kList2},
      {"L2IV0Max", R::Int, kList2},
      {"L2IV1Max", R::Int, kList2},
      {"L2IV2Max", R::Int, kList2},
      {"L2IV3Max", R::Int, kList2},
      {"L2IV4Max", R::Int, kList2},
      {"L2IV5Max", R::Int, kList2},
      {"L2HPV", R::Int, kList2},
      {"L2GenderValue", R::Int, kList2},
      {"L2TID", R::Int, kList2},
      {"L2SID", R::Int, kList2},
      {"L2Offset", R::Int, kList2},
      // Billions of discarded draws before each frame's PID end as soon as a few.
      {"L2Offset", R::Int, kList2, Keeps::File, {}, "L2Start03"},
      {"L2R4LimitMin", R::Int, {"Button32"}, Keeps::Header},
      {"L2R4LimitMax", R::Int, {"Button32"}, Keeps::Header},
      {"L2CountLimit", R::Int, {"Button32"}, Keeps::Header, {"2147483647"}},
      // pid page
      {"GIVHP", R::Int, kIVTools},
      {"GIVAtk", R::Int, kIVTools},
      {"GIVDef", R::Int, kIVTools},
      {"GIVSAtk", R::Int, kIVTools},
      {"GIVSDef", R::Int, kIVTools},
      {"GIVAgi", R::Int, kIVTools},
      {"Edit1", R::Int, {"Button1"}},
      {"GPID", R::Float, {"Button9"}},
      {"GPID", R::Int, {"checkIV"}},
      {"TIDEdit", R::Lenient, {"z", "checkIV", "Button5"}},
      {"SIDEdit", R::Lenient, {"z", "checkIV", "Button5"}},
      {"GenderValue", R::Lenient, {"IVToPIDButton"}},
      {"ShinyGenderFilter", R::Lenient, kSearches},
      {"ShinyIVHPFilter", R::Lenient, kSearches},
      {"ShinyIVAtkFilter", R::Lenient, kSearches},
      {"ShinyIVDefFilter", R::Lenient, kSearches},
      {"ShinyIVSAtkFilter", R::Lenient, kSearches},
      {"ShinyIVSDefFilter", R::Lenient, kSearches},
      {"ShinyIVAgiFilter", R::Lenient, kSearches},
      {"ShinyIVHiddenPowerValueFilter", R::Lenient, kSearches},
      // gomi page
      {"Edityy", R::Lenient, {"Button11"}},
      {"Editmm", R::Lenient, {"Button11"}},
      {"Editdd", R::Lenient, {"Button11"}},
      {"Edithh", R::Lenient, {"Button11"}},
      {"Editnn", R::Lenient, {"Button11"}},
      {"Editss", R::Lenient, {"Button11"}},
      {"r4value", R::Lenient, {"Button11"}},
      {"List2Min", R::Int, {"Button21"}, Keeps::Header},
      {"List2Max", R::Int, {"Button21"}, Keeps::Header},
      {"R4Range", R::Int, {"Button21"}, Keeps::Header},
      {"IFIV0", R::Int, {"Button21"}, Keeps::Header},
      {"IFIV1", R::Int, {"Button21"}, Keeps::Header},
      {"IFIV2", R::Int, {"Button21"}, Keeps::Header},
      {"IFIV3", R::Int, {"Button21"}, Keeps::Header},
      {"IFIV4", R::Int, {"Button21"}, Keeps::Header},
      {"IFIV5", R::Int, {"Button21"}, Keeps::Header},
      {"IFHPV", R::Int, {"Button21"}, Keeps::Header},
      {"List2Limit", R::Int, {"Button21"}, Keeps::Header},
      {"List2Limit2", R::Int, {"Button21"}, Keeps::Header},
      {"PIV00", R::Lenient, {"Button21", "Button28"}},
      {"PIV15", R::Lenient, {"Button21", "Button28"}},
      {"List2ZureSeed", R::Int, {"Button28"}, Keeps::Header},
  };
  return fields;
}

// Editable combo boxes and the buttons that read them.
struct Combo {
  const char* name;
  std::vector<const char*> buttons;
};

const std::vector<Combo>& Combos() {
  static const std::vector<const char*> kList2 = {"Button29", "Button32"};
  static const std::vector<const char*> kSearches = {"Button5", "Button8"};
  static const std::vector<Combo> combos = {
      {"ListMethod", {"Button19", "Button16"}},
      {"ListIVNature", {"Button19"}},
      {"ListType", {"Button16"}},
      {"ListSync", {"Button16"}},
      {"ListNatureFilter", {"Button16"}},
      {"ListAbilityFilter", {"Button16"}},
      {"ListHiddenTypeFilter", {"Button16"}},
      {"ListEncountType", {"Button14"}},
      {"NatureList", {"IVToPIDButton"}},
      {"AblityList", {"IVToPIDButton"}},
      {"ShinyNatureFilter", kSearches},
      {"ShinyAbilityFilter", kSearches},
      {"ShinyIVHiddenPowerTypeFilter", kSearches},
      {"L2EncountType", kList2},
      {"L2MapList", kList2},
      {"L2MapListWater", kList2},
      {"L2AbiList", kList2},
      {"L2AbiSyncList", kList2},
      {"L2Nature", kList2},
      {"L2Ability", kList2},
      {"L2HPT", kList2},
      {"IFHPT", {"Button21"}},
  };
  return combos;
}

class RobustnessTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Tame();
  }

  // Small counts and limits, so that every run the sweep starts is short, and a
  // list seed of date-seed shape (any hour), so that the inverse list has a line.
  void Tame() {
    const std::pair<const char*, const char*> small[] = {
        {"ListSeed", "0x100"}, {"ListInvHour", "254"}, {"ListCount", "3"}, {"ListEncountTarget", "100"},
        {"L2Counter", "5"},    {"L2CountLimit", "1"},  {"List2Min", "4"},  {"List2Max", "4"},
        {"List2Limit", "1"},   {"List2Limit2", "3"},
    };
    for (const auto& [name, value] : small) W<QLineEdit>(name)->setText(QString::fromUtf8(value));
  }

  // Types text as a user would; a character beyond ASCII comes as the text of
  // one key event, the way an input method commits it.
  void Enter(const char* name, const std::string& text) {
    QLineEdit* e = W<QLineEdit>(name);
    e->clear();
    for (QChar c : QString::fromStdString(text)) {
      if (c.unicode() < 0x80)
        QTest::keyClick(e, c.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    ASSERT_EQ(Txt(name), text);
  }

  // Clicks a button; a search's question is answered with Cancel unless it
  // may run, and a run on a worker thread is waited for (and stopped when it
  // lasts too long).
  void Press(const char* button, bool run = false) {
    desktop_.answers.clear();
    if (!run) desktop_.SetNextAnswer(false);
    Click(button);
    desktop_.answers.clear();
    const auto ended = [&] { return Txt(button) != "中断"; };
    EXPECT_TRUE(WaitUntil(ended, 10000)) << button << " still running";
    if (!ended()) {
      Click(button);
      ASSERT_TRUE(WaitUntil(ended, 10000)) << button << " does not stop";
    }
  }

  std::string Output(const char* name) { return ReadFile(std::string("output/") + name); }
  static std::string FirstLine(const std::string& bytes) { return bytes.substr(0, bytes.find("\r\n") + 2); }
};

TEST_F(RobustnessTest, FieldsThatHoldNoNumberAreRefusedByNameAndLoseNothing) {
  for (const Field& f : Fields()) {
    Tame();
    if (f.startPoint) W<QAbstractButton>(f.startPoint)->setChecked(true);
    const std::string original = Txt(f.name);
    for (const Hostile& h : Texts()) {
      if (std::find(f.tooLong.begin(), f.tooLong.end(), h.text) != f.tooLong.end()) continue;
      const bool ok = f.read == Read::Lenient || (f.read == Read::Int ? h.isInt : h.isFloat);
      for (const char* name : f.buttons) {
        SCOPED_TRACE(std::string(f.name) + " = '" + h.text.substr(0, 24) + "', " + name);
        const Button& b = ButtonNamed(name);
        if (!ok && b.checks && (f.keeps == Keeps::Header || Output(b.checks).empty())) {
          // A run with the field as it was writes the file a refused click must not lose.
          W<QLineEdit>(f.name)->setText(QString::fromStdString(original));
          desktop_.messages.clear();
          Press(name);
          ASSERT_TRUE(desktop_.messages.empty()) << desktop_.messages.front();
        }
        const std::string before = b.checks ? Output(b.checks) : "";
        const QStringList memoBefore = b.keptMemo ? MemoLines(b.keptMemo) : QStringList();
        Enter(f.name, h.text);
        desktop_.messages.clear();
        desktop_.opened.clear();
        Press(name);
        if (ok) {
          EXPECT_TRUE(desktop_.messages.empty()) << desktop_.messages.front();
          if (b.opens) {
            EXPECT_EQ(desktop_.opened, std::vector<std::string>{std::string("output/") + b.opens});
          }
          continue;
        }
        ASSERT_EQ(desktop_.messages.size(), 1u);
        if (f.read == Read::Int) {
          EXPECT_EQ(desktop_.messages[0], "'" + h.text + "' は有効な整数値ではありません");
        } else {
          EXPECT_EQ(desktop_.messages[0].rfind("'" + h.text + "' は有効な", 0), 0u) << desktop_.messages[0];
        }
        EXPECT_TRUE(desktop_.opened.empty());
        if (b.checks) {
          EXPECT_FALSE(before.empty());
          EXPECT_EQ(Output(b.checks), f.keeps == Keeps::File ? before : FirstLine(before));
        }
        if (b.keptMemo) {
          EXPECT_EQ(MemoLines(b.keptMemo), memoBefore);
        }
      }
    }
    W<QLineEdit>(f.name)->setText(QString::fromStdString(original));
    W<QAbstractButton>("L2Start01")->setChecked(true);
  }
}

TEST_F(RobustnessTest, EditedComboTextsThatAreNoItemRunWithoutMessage) {
  for (const Combo& c : Combos()) {
    QComboBox* box = W<QComboBox>(c.name);
    ASSERT_TRUE(box->isEditable()) << c.name;
    const int index = box->currentIndex();
    for (const char* text : {"abc", "", "\u3000"}) {
      box->setEditText(QString::fromUtf8(text));
      for (const char* b : c.buttons) {
        SCOPED_TRACE(std::string(c.name) + " = '" + text + "', " + b);
        Tame();  // the seed identification may have left a text in ListSeed
        desktop_.messages.clear();
        // The Restricted search is short enough to run to its end.
        const bool restricted = std::string(b) == "Button8";
        Press(b, restricted);
        EXPECT_TRUE(desktop_.messages.empty()) << desktop_.messages.front();
        if (restricted) {
          EXPECT_EQ(Txt("CheckMemo"), kRestrictedDoneLine);
        }
      }
    }
    box->setEditText(box->itemText(index));
    box->setCurrentIndex(index);
  }
}

// The time and wild pages: each hostile text in every field a button reads
// ends as a result or one message, never a crash or a hang; a message about a
// text that holds no number quotes it.
TEST_F(RobustnessTest, TimeAndWildFieldsTakeHostileTexts) {
  struct PageField {
    std::string name;
    std::vector<const char*> buttons;
  };
  const std::vector<const char*> kChatot = {"ChatotRun", "ChatotFind"};
  const std::vector<const char*> kWild = {"WildListRun", "WildSearchRun"};
  std::vector<PageField> fields = {
      {"TimeSeed", {"TimeSeedToTime"}},
      {"TimeYear", {"TimeSeedToTime"}},
      {"TimeMonth", {"TimeSeedToTime"}},
      {"TimeDay", {"TimeSeedToTime"}},
      {"TimeSecond", {"TimeSeedToTime"}},
      {"CalYear", {"CalRun"}},
      {"CalMonth", {"CalRun"}},
      {"CalDay", {"CalRun"}},
      {"CalHour", {"CalRun"}},
      {"CalMinute", {"CalRun"}},
      {"CalSecond", {"CalRun"}},
      {"CalDelay", {"CalRun"}},
      {"CalSecondRange", {"CalRun"}},
      {"CalDelayRange", {"CalRun"}},
      {"CalFlips", {"CalByFlips"}},
      {"CalHitSeed", {"CalBySeed"}},
      {"ChatotSeed", kChatot},
      {"ChatotFrom", kChatot},
      {"ChatotTo", kChatot},
      {"ChatotBands", {"ChatotFind"}},
      {"IdYear", {"IdRun"}},
      {"IdDelayMin", {"IdRun"}},
      {"IdDelayMax", {"IdRun"}},
      {"IdTID", {"IdRun"}},
      {"IdSID", {"IdRun"}},
      {"IdShinyPID", {"IdRun"}},
      {"WildTID", kWild},
      {"WildSID", kWild},
      {"WildHPPower", kWild},
      {"WildSeed", {"WildListRun"}},
      {"WildFirst", {"WildListRun"}},
      {"WildCount", {"WildListRun"}},
      {"WildLowMin", {"WildSearchRun"}},
      {"WildLowMax", {"WildSearchRun"}},
      {"WildMax", {"WildSearchRun"}},
  };
  for (int k = 0; k < 6; ++k) {
    fields.push_back({"WildIVMin" + std::to_string(k), kWild});
    fields.push_back({"WildIVMax" + std::to_string(k), kWild});
  }
  // Short runs: one delay, ten frames, one IV combination, one row.
  std::vector<std::pair<std::string, std::string>> tame = {
      {"IdDelayMin", "0"}, {"IdDelayMax", "0"}, {"IdTID", "1"}, {"WildCount", "10"}, {"WildMax", "1"}};
  for (int k = 0; k < 6; ++k) tame.push_back({"WildIVMin" + std::to_string(k), "31"});
  for (const PageField& f : fields) {
    const std::string original = Txt(f.name.c_str());
    for (const Hostile& h : Texts()) {
      for (const char* button : f.buttons) {
        SCOPED_TRACE(f.name + " = '" + h.text.substr(0, 24) + "', " + button);
        for (const auto& [name, value] : tame) W<QLineEdit>(name.c_str())->setText(QString::fromStdString(value));
        Enter(f.name.c_str(), h.text);
        desktop_.messages.clear();
        Press(button, true);
        ASSERT_LE(desktop_.messages.size(), 1u) << desktop_.messages.front();
        if (!desktop_.messages.empty() && desktop_.messages[0].find("は有効な") != std::string::npos) {
          EXPECT_NE(desktop_.messages[0].find("'" + h.text + "'"), std::string::npos) << desktop_.messages[0];
        }
      }
    }
    W<QLineEdit>(f.name.c_str())->setText(QString::fromStdString(original));
  }
}

}  // namespace
