// The "pid" page: the shiny and Restricted searches, their questions and
// files, and the file drop on the window.
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

#include "core/filters.h"
#include "core/methods.h"
#include "fixture.h"
#include "pidcalc/gui/pidpage.h"
#include "pidcalc/pidcalc.h"
#include "platform/cp932.h"

namespace {

// The settings the searches of this file run with, as the search form fills
// them.
strShinyFilterRecord searchFilter;

std::string Crlf(const std::string& text) {
  std::string r;
  for (char c : text) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

std::string Header() { return Crlf(cp932::FromUtf8(kShinyCsvHeader) + "\n"); }

}  // namespace

TEST_F(WindowTest, ShinySearchWritesTheRowsOfTheFormsSettings) {
  Type("TIDEdit", "34132");
  Type("SIDEdit", "20589");
  Type("ShinyIVHPFilter", "20");
  ClickAndWait("Button5");
  ASSERT_EQ(desktop_.confirmations.size(), 1u);
  EXPECT_EQ(desktop_.confirmations[0],
            "ID:34132 裏ID:20589で処理を開始します。\nかなりの時間がかかりますが処理を開始しますか？");
  EXPECT_EQ(Txt("CheckMemo"), kShinyDoneLine);
  // The same search through the engine, settings as on the form.
  ShinySearchSettings s;
  s.ivMinText[0] = "20";
  FillShinySearchFilter(searchFilter, s, false);
  StringSink rows;
  ShinySearchLoop(searchFilter, 34132 ^ 20589, rows, nullptr);
  const std::string file = ReadFile("output/out.csv");
  EXPECT_TRUE(file == Header() + Crlf(rows.text));
  // Every Normal D/P row replays from its origin seed.
  std::istringstream in(rows.text);
  int replayed = 0;
  for (std::string row; std::getline(in, row);) {
    if (row.find(" Normal GBA/DP,") == std::string::npos) continue;
    const Generated g =
        GenerateForward(static_cast<uint32_t>(std::stoul(row.substr(row.rfind(',') + 1))), GenMethod::NormalDPorGBA);
    EXPECT_EQ(std::stoul(row.substr(0, 10)), g.pid);
    EXPECT_GE(g.ivComposite & 31, 20u);
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

TEST_F(WindowTest, CancelledSearchesLeaveHeaderOrEmptyFile) {
  const QString memo = W<QPlainTextEdit>("CheckMemo")->toPlainText();
  desktop_.SetNextAnswer(false);
  ClickAndWait("Button5");
  EXPECT_EQ(ReadFile("output/out.csv"), Header());
  desktop_.SetNextAnswer(false);
  ClickAndWait("Button8");
  ASSERT_EQ(desktop_.confirmations.size(), 2u);
  EXPECT_EQ(desktop_.confirmations[1].rfind("Restricted個体値検索処理を開始します\n", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists("output/Restricted.csv"));
  EXPECT_EQ(ReadFile("output/Restricted.csv"), "");
  EXPECT_EQ(W<QPlainTextEdit>("CheckMemo")->toPlainText(), memo);
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(WindowTest, RestrictedSearchKeepsOnlyEventPatterns) {
  Click("Button2");  // every pattern box, the normal ones included
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(W<QCheckBox>(("ShinyCheck" + std::to_string(i)).c_str())->isChecked());
  for (const char* e : {"ShinyIVHPFilter", "ShinyIVAtkFilter", "ShinyIVDefFilter", "ShinyIVSAtkFilter",
                        "ShinyIVSDefFilter", "ShinyIVAgiFilter"})
    Type(e, "10");
  ClickAndWait("Button8");
  EXPECT_EQ(Txt("CheckMemo"), kRestrictedDoneLine);
  const std::string file = ReadFile("output/Restricted.csv");
  ASSERT_EQ(file.rfind(Header(), 0), 0u);
  std::istringstream in(file.substr(Header().size()));
  int rows = 0;
  for (std::string row; std::getline(in, row); ++rows) {
    EXPECT_NE(row.find(" GBA Event,Restricted\r"), std::string::npos) << row;
  }
  EXPECT_GT(rows, 0);
}

TEST_F(WindowTest, SearchWithoutOutputFolderAndTheWarning) {
  std::filesystem::remove_all("output");
  std::ofstream("output") << "a file where the folder should be";
  ClickAndWait("Button5");
  ClickAndWait("Button8");
  ASSERT_EQ(desktop_.messages.size(), 2u);
  EXPECT_EQ(desktop_.messages[0], kCannotCreateMessage);
  EXPECT_EQ(desktop_.messages[1], kCannotCreateMessage);
  EXPECT_TRUE(desktop_.confirmations.empty());
  Click("Button6");
  ASSERT_EQ(desktop_.messages.size(), 3u);
  EXPECT_EQ(desktop_.messages[2].rfind("性格を「指定無し」にしていると", 0), 0u);
}

TEST_F(WindowTest, FilesDroppedOnAnotherPageAreCheckedInOrder) {
  W<QTabWidget>("page")->setCurrentIndex(0);  // the "list" page
  const Generated g = GenerateForward(0x1111u, GenMethod::NormalDPorGBA);
  std::string record(136, '\0');
  for (int i = 0; i < 4; ++i) {
    record[i] = static_cast<char>(g.pid >> (8 * i));
    record[0x38 + i] = static_cast<char>(g.ivComposite >> (8 * i));
  }
  const std::string dir = std::filesystem::current_path().string();
  std::ofstream(dir + "/a.pkm", std::ios::binary) << record;
  std::ofstream(dir + "/empty.pkm", std::ios::binary).flush();
  std::filesystem::create_directory(dir + "/folder");

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir + "/a.pkm")),
                QUrl::fromLocalFile(QString::fromStdString(dir + "/gone.pkm")),
                QUrl::fromLocalFile(QString::fromStdString(dir + "/folder")),
                QUrl::fromLocalFile(QString::fromStdString(dir + "/empty.pkm"))});
  // As a drag from a file manager arrives: enter (which makes the window the
  // drop target), then the drop.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_.get(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_.get(), &drop);

  char shown[64];
  std::snprintf(shown, sizeof shown, "個体値 = %08X , 性格値 = %08X", g.ivComposite, g.pid);
  const QStringList lines = MemoLines("CheckMemo");
  const std::vector<std::string> want = {"pkmファイルを放り込むとチェックします",
                                         dir + "/a.pkm",
                                         shown,
                                         " Normal GBA/DP",
                                         dir + "/gone.pkm",
                                         "ファイルを開けませんでした（見つかりません）",
                                         dir + "/folder",
                                         "ファイルを開けませんでした（フォルダです）",
                                         dir + "/empty.pkm",
                                         "個体値 = FFFFFFFF , 性格値 = FFFFFFFF",
                                         CheckRecordBytes("")[1]};
  ASSERT_EQ(lines.size(), static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[static_cast<int>(i)].toStdString(), want[i]);
  // A file manager's drag that also carries the path as text, dropped on the
  // memo itself, is still a file drop.
  QMimeData withText;
  withText.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir + "/a.pkm"))});
  withText.setText(QString::fromStdString(dir + "/a.pkm"));
  QWidget* memoView = W<QPlainTextEdit>("CheckMemo")->viewport();
  QDragEnterEvent enter2(QPoint(5, 5), Qt::CopyAction, &withText, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(memoView, &enter2);
  QDropEvent drop2(QPointF(5, 5), Qt::CopyAction, &withText, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(memoView, &drop2);
  EXPECT_EQ(MemoLines("CheckMemo").size(), static_cast<int>(want.size()) + 3);
  EXPECT_EQ(MemoLines("CheckMemo").last().toStdString(), " Normal GBA/DP");
  // The drop path taken directly gives the same lines again.
  DropFiles({dir + "/a.pkm"});
  EXPECT_EQ(MemoLines("CheckMemo").last().toStdString(), " Normal GBA/DP");
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(WindowTest, ShinySearchIntoAFileThatTakesNoWritesSaysSo) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", "output/out.csv");
  Type("SIDEdit", "20589");
  Type("TIDEdit", "abc");  // no number: the ID counts as 1
  ClickAndWait("Button5");
  ASSERT_EQ(desktop_.confirmations.size(), 1u);
  EXPECT_EQ(desktop_.confirmations[0].rfind("ID:00001 裏ID:20589で", 0), 0u);
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(desktop_.messages[0], WriteFailedMessage("out.csv"));
  EXPECT_EQ(Txt("CheckMemo"), WriteFailedMessage("out.csv"));
}
