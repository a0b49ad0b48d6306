#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QWheelEvent>
#include <filesystem>

#include "core/identify.h"
#include "core/prng.h"
#include "core/values.h"
#include "fixture.h"
#include "lists/gui/listpage.h"
#include "platform/convert.h"

TEST_F(WindowTest, PagesInOrderWithList2Shown) {
  QTabWidget* tabs = W<QTabWidget>("page");
  const char* names[] = {"list",         "TabSheet1",      "pid",         "TabSheet3",   "TabSheetTime",
                         "TabSheetWild", "TabSheetStatic", "TabSheetEgg", "TabSheetGba", "TabSheetHoney",
                         "TabSheetIv"};
  const char* captions[] = {"list", "list2", "pid", "gomi", "time", "wild", "static", "egg", "GBA", "honey", "iv"};
  static_assert(std::size(names) == std::size(captions));
  ASSERT_EQ(tabs->count(), static_cast<int>(std::size(names)));
  for (int i = 0; i < tabs->count(); ++i) {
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

TEST_F(WindowTest, Step1FindsACreatureMadeFromAKnownSeed) {
  // Made forward by the normal layout: PID low, PID high, IV word 1, IV word 2.
  // Seeds are tried until one gives a single candidate, so every field is set.
  for (uint32_t x = 0x12345678;; x += 0x01010101) {
    cPRNG r(x);
    const uint32_t low = r.Draw(), high = r.Draw();
    const cIVs ivs(r.DrawIVs());
    const uint32_t pid = (high << 16) | low;
    if (IdentifyCurrentSeed(ivs.composite, static_cast<int32_t>(pid % 25), ListPattern::NormalDPorGBA)
            .candidates.size() != 1)
      continue;
    const char* edits[6] = {"ListHP", "ListAtk", "ListDef", "ListSAtk", "ListSDef", "ListAgi"};
    const uint32_t shown[6] = {ivs.HP(), ivs.Atk(), ivs.Def(), ivs.SpA(), ivs.SpD(), ivs.Spe()};
    for (int i = 0; i < 6; ++i) Type(edits[i], std::to_string(shown[i]));
    W<QComboBox>("ListIVNature")->setCurrentIndex(static_cast<int>(pid % 25));
    Click("Button19");
    const std::string seed = HexSeed(Advance(x, 6));
    EXPECT_EQ(Txt("ListSeed"), seed);
    EXPECT_EQ(Txt("L2Seed"), seed);
    EXPECT_EQ(Txt("ListShinyPID"), HexSeed(pid));
    const QStringList lines = MemoLines("ListMemo");
    ASSERT_EQ(lines.size(), 4);  // the memo's first text, "IVs", the candidate, the rule
    EXPECT_TRUE(lines[2].startsWith(QString::fromStdString("候補1 = " + seed + " , PID = " + HexSeed(pid))));
    // A second click appends below, numbering from 1 again.
    Click("Button19");
    EXPECT_EQ(MemoLines("ListMemo").size(), 7);
    EXPECT_TRUE(MemoLines("ListMemo")[5].startsWith(QString::fromUtf8("候補1 = ")));
    break;
  }
}

TEST_F(WindowTest, Step1PatternSelectorSteersTheSearch) {
  // Made by "Normal GBA" (a skipped draw between the IV words): found only with
  // that pattern selected; the current seed is six steps on.
  const uint32_t x = 0x0BADF00D;
  cPRNG r(x);
  const uint32_t low = r.Draw(), high = r.Draw();
  const uint32_t w1 = r.Draw() & 0x7FFF;
  r.Skip();
  const cIVs ivs(w1 | ((r.Draw() & 0x7FFF) << 15));
  const uint32_t pid = (high << 16) | low;
  const char* edits[6] = {"ListHP", "ListAtk", "ListDef", "ListSAtk", "ListSDef", "ListAgi"};
  const uint32_t shown[6] = {ivs.HP(), ivs.Atk(), ivs.Def(), ivs.SpA(), ivs.SpD(), ivs.Spe()};
  for (int i = 0; i < 6; ++i) Type(edits[i], std::to_string(shown[i]));
  W<QComboBox>("ListIVNature")->setCurrentIndex(static_cast<int>(pid % 25));
  W<QComboBox>("ListMethod")->setCurrentIndex(2);
  EXPECT_FALSE(ListMethodSetting().dpRules);
  EXPECT_EQ(ListMethodSetting().iv2Extra, 1);
  Click("Button19");
  const QString want = QString::fromStdString(HexSeed(Advance(x, 6)) + " , PID = " + HexSeed(pid));
  EXPECT_EQ(MemoLines("ListMemo").filter(want).size(), 1);
  W<QComboBox>("ListMethod")->setCurrentIndex(0);
  Click("Button19");
  EXPECT_EQ(MemoLines("ListMemo").filter(want).size(), 1);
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

TEST_F(WindowTest, FileDragsOnAnyEditOrMemoGoToTheWindow) {
  EXPECT_TRUE(form_->acceptDrops());
  for (QLineEdit* e : form_->findChildren<QLineEdit*>())
    EXPECT_FALSE(e->acceptDrops()) << e->objectName().toStdString();
  for (QPlainTextEdit* m : form_->findChildren<QPlainTextEdit*>())
    EXPECT_FALSE(m->viewport()->acceptDrops()) << m->objectName().toStdString();
}

TEST_F(WindowTest, WheelOverAComboThatHasNoFocusLeavesItsChoice) {
  // Scrolling a page past a combo box must not change what it holds.
  const ListMethodSettingRecord setting = ListMethodSetting();
  for (const char* name : {"ListIVNature", "ListMethod"}) {
    QComboBox* c = W<QComboBox>(name);
    ASSERT_FALSE(c->hasFocus());
    const int before = c->currentIndex();
    for (int delta : {-120, 120, -120}) {
      QWheelEvent e(QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(c, &e);
    }
    EXPECT_EQ(c->currentIndex(), before) << name;
  }
  EXPECT_EQ(ListMethodSetting().iv2Extra, setting.iv2Extra);
  EXPECT_EQ(ListMethodSetting().dpRules, setting.dpRules);
}

TEST_F(WindowTest, ResultTablesTakeTheSpaceTheWindowGives) {
  // A tall window gives its height to the tables, not to empty space around
  // the inputs: on every page the visible table grows with the window.
  form_->show();
  QTabWidget* tabs = W<QTabWidget>("page");
  for (const char* page : {"TabSheetWild", "TabSheetStatic", "TabSheetGba", "TabSheetEgg", "TabSheetIv"}) {
    tabs->setCurrentWidget(W<QWidget>(page));
    form_->resize(1200, 800);
    QCoreApplication::processEvents();
    int small = 0;
    for (ResultTable* t : tabs->currentWidget()->findChildren<ResultTable*>())
      if (t->isVisible()) small = std::max(small, t->height());
    form_->resize(1200, 1400);
    QCoreApplication::processEvents();
    int tall = 0;
    for (ResultTable* t : tabs->currentWidget()->findChildren<ResultTable*>())
      if (t->isVisible()) tall = std::max(tall, t->height());
    EXPECT_GT(small, 0) << page;
    EXPECT_GE(tall - small, 400) << page << ": " << small << " -> " << tall;
  }
}
