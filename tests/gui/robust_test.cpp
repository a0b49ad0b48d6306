// The window under hostile conditions: a settings file that claims a huge
// number of profiles, a signal while the settings cannot be saved, a CSV save
// onto a disk that fills up.
#include <sys/resource.h>

#include <QAction>
#include <QComboBox>
#include <csignal>
#include <fstream>

#include "app/profiles.h"
#include "app/quitsignals.h"
#include "app/settings.h"
#include "fixture.h"

namespace {

class RobustWindowTest : public WindowTest {};

// Count=2147483647 used to allocate until the start failed: the first
// kMaxProfiles are read, the user is told, and saving writes them back with
// the claimed rest gone.
TEST_F(RobustWindowTest, AHostileProfileCountIsBoundedAndSavedBack) {
  form_.reset();
  {
    std::ofstream f(SettingsPath(), std::ios::binary);
    f << "[Profiles]\r\nCount=2147483647\r\nCurrent=1\r\nName1=a\r\nTID1=1\r\nName2=b\r\nTID2=2\r\n"
      << "Name1500=far\r\nTID1500=7\r\n[Other]\r\nKeep=1\r\n";
  }
  form_ = std::make_unique<TForm1>(&desktop_);
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(desktop_.messages[0], DroppedProfilesMessage(2147483647ll - kMaxProfiles));
  QComboBox* list = W<QComboBox>("ProfileList");
  ASSERT_EQ(list->count(), kMaxProfiles);
  EXPECT_EQ(list->itemText(1).toStdString(), "b");
  Click("ProfileSave");
  const std::string file = ReadFile(SettingsPath());
  EXPECT_NE(file.find("Count=1000\r\n"), std::string::npos);
  EXPECT_NE(file.find("Name1000="), std::string::npos);
  EXPECT_EQ(file.find("Name1500"), std::string::npos);
  EXPECT_EQ(file.find("TID1500"), std::string::npos);
  EXPECT_NE(file.find("[Other]\r\nKeep=1"), std::string::npos);
  // Read back: the same profiles and nothing dropped.
  const ProfileSet again = ReadProfiles(IniFile(SettingsPath()));
  EXPECT_EQ(again.profiles.size(), static_cast<size_t>(kMaxProfiles));
  EXPECT_EQ(again.dropped, 0);
  EXPECT_EQ(again.current, 1);
}

// SIGTERM while the settings cannot be saved: the window closes without a
// box to click, and the failure goes to standard error.
TEST_F(RobustWindowTest, ASignalCloseNeverWaitsOnABox) {
  const std::string saved = SettingsPath();
  SetSettingsPath("/dev/null/settei.ini");  // a folder that cannot exist
  {
    QuitOnSignals quit(form_.get());
    form_->show();
    std::raise(SIGTERM);
    ASSERT_TRUE(WaitUntil([&] { return !form_->isVisible(); }, 10000));
  }
  testing::internal::CaptureStderr();
  form_.reset();
  const std::string err = testing::internal::GetCapturedStderr();
  SetSettingsPath(saved);
  EXPECT_TRUE(desktop_.messages.empty()) << desktop_.messages[0];
  EXPECT_NE(err.find("設定を保存できませんでした"), std::string::npos) << err;
}

struct Rec {
  int value;
};

// A CSV save that runs out of room (a file size limit stands in for a full
// disk) leaves the old file and says where the part written is.
TEST(RobustCsvSave, AFailedSaveKeepsTheOldFileAndSaysSo) {
  RecordingDesktop desktop;
  SetDesktop(&desktop);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.path().toStdString() + "/table.csv";
  std::ofstream(path, std::ios::binary) << "old\r\n";
  ResultTable table(nullptr, "R", "table.csv");
  auto* model = new ResultModel<Rec>({{"値", [](const Rec& r) { return std::to_string(r.value); }}});
  table.SetModel(model);
  std::vector<Rec> rows(20000);
  for (int i = 0; i < 20000; ++i) rows[static_cast<size_t>(i)].value = 1000000 + i;
  model->Append(std::move(rows));
  struct rlimit limits;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limits), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = limits;
  small.rlim_cur = 50000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  desktop.SetNextSavePath(path);
  const bool savedOk = table.SaveCsv();
  setrlimit(RLIMIT_FSIZE, &limits);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(savedOk);
  EXPECT_EQ(ReadFileBytes(path), "old\r\n");
  const std::string partial = dir.path().toStdString() + "/table_途中.csv";
  EXPECT_EQ(std::filesystem::file_size(partial), 50000u);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_NE(desktop.messages[0].find("途中まで書き込んだ内容は " + partial + " にあります"), std::string::npos)
      << desktop.messages[0];
  SetDesktop(nullptr);
}

}  // namespace
