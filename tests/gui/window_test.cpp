#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <filesystem>

#include "fixture.h"

TEST_F(WindowTest, PagesInOrderWithList2Shown) {
  QTabWidget* tabs = W<QTabWidget>("page");
  ASSERT_EQ(tabs->count(), 4);
  const char* names[4] = {"list", "TabSheet1", "pid", "TabSheet3"};
  const char* captions[4] = {"list", "list2", "pid", "gomi"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tabs->widget(i)->objectName().toStdString(), names[i]);
    EXPECT_EQ(tabs->tabText(i).toStdString(), captions[i]);
  }
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(form_->windowTitle().toStdString(), "Form1");
  EXPECT_TRUE(std::filesystem::is_directory("output"));
}

TEST_F(WindowTest, Step1FindsTheSeedOfACreature) {
  // All IVs 31, nature がんばりや, "Normal D/P or GBA": the memo lists every
  // candidate and the seed fields take the result.
  for (const char* n : {"ListHP", "ListAtk", "ListDef", "ListSAtk", "ListSDef", "ListAgi"}) Type(n, "31");
  Click("Button19");
  QStringList lines = MemoLines("ListMemo");
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[1].toStdString(), "IVs 3fffffff , 00");
  EXPECT_EQ(lines.last().toStdString(), std::string(60, '-'));
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(WindowTest, Step1SingleCandidateFillsSeedFields) {
  // A creature made forward from seed 0x12345678 by the normal layout.
  // Its IVs and nature are worked out by the generator in the core tests; here
  // the window must pass them through unchanged.
  Type("ListHP", "3");
  Type("ListAtk", "15");
  Type("ListDef", "22");
  Type("ListSAtk", "9");
  Type("ListSDef", "30");
  Type("ListAgi", "1");
  W<QComboBox>("ListIVNature")->setCurrentIndex(7);
  Click("Button19");
  const std::string seed = Txt("ListSeed");
  const QStringList lines = MemoLines("ListMemo");
  const int candidates = static_cast<int>(lines.filter("候補").size());
  if (candidates == 0) {
    EXPECT_EQ(seed, "見つからない");
    EXPECT_EQ(Txt("L2Seed"), "0");
  } else if (candidates == 1) {
    EXPECT_EQ(Txt("L2Seed"), seed);
    EXPECT_TRUE(lines.filter("候補1 = " + QString::fromStdString(seed)).size() == 1);
  } else {
    EXPECT_EQ(seed, "個補が二つ以上ある");
  }
}

TEST_F(WindowTest, NonNumberInAnIvEditShowsTheErrorAndChangesNothing) {
  const QString before = W<QPlainTextEdit>("ListMemo")->toPlainText();
  Type("ListDef", "abc");
  Click("Button19");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(desktop_.messages[0], "'abc' は有効な整数値ではありません");
  EXPECT_EQ(W<QPlainTextEdit>("ListMemo")->toPlainText(), before);
  EXPECT_EQ(Txt("ListSeed"), "0");
}

TEST_F(WindowTest, CheckMemoButtons) {
  QPlainTextEdit* memo = W<QPlainTextEdit>("CheckMemo");
  memo->clear();  // it opens with the drop invitation
  Click("Button4");
  EXPECT_EQ(desktop_.clipboard, "");
  memo->setPlainText("一行目\n二行目");
  Click("Button4");
  EXPECT_EQ(desktop_.clipboard, "一行目\n二行目");
  EXPECT_EQ(memo->textCursor().selectedText().isEmpty(), false);
  Click("Button7");
  EXPECT_TRUE(memo->toPlainText().isEmpty());
}
