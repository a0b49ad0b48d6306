// The window under hostile conditions: a settings file that claims a huge
// number of profiles, a signal while the settings cannot be saved, a CSV save
// onto a disk that fills up.
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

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
  // The file holds three profiles, one of them beyond what is read.
  EXPECT_EQ(desktop_.messages[0], DroppedProfilesMessage(3, 1));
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

// The warning says what the file holds, not what it claims: 1,199 profiles
// found, 199 of them beyond what is read.
TEST_F(RobustWindowTest, TheProfileWarningCountsWhatTheFileHolds) {
  form_.reset();
  {
    std::ofstream f(SettingsPath(), std::ios::binary);
    f << "[Profiles]\r\nCount=2147483647\r\n";
    for (int i = 1; i <= 1199; ++i) f << "Name" << i << "=t" << i << "\r\nTID" << i << "=" << i << "\r\n";
  }
  form_ = std::make_unique<TForm1>(&desktop_);
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(
      desktop_.messages[0],
      "設定ファイルのトレーナーが多すぎるため、最初の 1000 件だけを読み込みました (ファイルにあった 1199 件のうち "
      "199 件は読み込んでいません)");
}

// Closing saves every page's section with one write of settei.ini, however
// many pages there are (a large file used to be read and written once per
// page).
TEST_F(RobustWindowTest, ClosingWritesTheSettingsOnce) {
  form_.reset();
  const std::filesystem::path file = SettingsPath();
  {
    std::ofstream f(file, std::ios::binary);
    f << "[Junk]\r\n";
    for (int i = 0; i < 20000; ++i) f << "Key" << i << "=value\r\n";
  }
  form_ = std::make_unique<TForm1>(&desktop_);
  const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, file.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
  form_.reset();
  int written = 0;
  alignas(inotify_event) char buf[8192];
  for (ssize_t n; (n = read(watch, buf, sizeof buf)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
      if ((e->mask & IN_MOVED_TO) && e->len > 0 && file.filename() == e->name) ++written;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  close(watch);
  EXPECT_EQ(written, 1);
  const std::string text = ReadFile(file.string());
  EXPECT_NE(text.find("Key19999=value\r\n"), std::string::npos);
  EXPECT_NE(text.find("[Common]"), std::string::npos);
  EXPECT_NE(text.find("[MainWindow]"), std::string::npos);
}

// A desktop whose message box gets a signal while it is shown, as the
// profile warning does while the window is being built.
class SignalledDesktop final : public Desktop {
 public:
  void ShowMessage(const std::string& utf8) override {
    messages.push_back(utf8);
    std::raise(SIGTERM);
    QCoreApplication::processEvents();  // the box's own event loop
  }
  bool Confirm(const std::string&) override { return false; }
  void OpenFile(const std::string&) override {}
  void SetClipboardText(const std::string&) override {}
  std::string ChooseSaveFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> AskText(const std::string&, const std::string&) override { return std::nullopt; }
  std::vector<std::string> messages;
};

// The handlers are in place before the first message: SIGTERM while the
// profile warning is up closes the window the usual way and saves.
TEST_F(RobustWindowTest, ASignalDuringTheStartWarningClosesAndSaves) {
  form_.reset();
  {
    std::ofstream f(SettingsPath(), std::ios::binary);
    f << "[Profiles]\r\nCount=2147483647\r\nName1=a\r\nTID1=1\r\n";
  }
  SignalledDesktop desktop;
  {
    QuitOnSignals quit;
    form_ = std::make_unique<TForm1>(&desktop);
    quit.Watch(form_.get());
    form_->show();
    ASSERT_EQ(desktop.messages.size(), 1u);
    ASSERT_TRUE(WaitUntil([&] { return !form_->isVisible(); }, 10000));
  }
  testing::internal::CaptureStderr();
  form_.reset();
  testing::internal::GetCapturedStderr();
  const std::string text = ReadFile(SettingsPath());
  EXPECT_NE(text.find("[Common]"), std::string::npos) << text;
  EXPECT_NE(text.find("myseed="), std::string::npos) << text;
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
