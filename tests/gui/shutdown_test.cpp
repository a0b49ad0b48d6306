// The ways out of the program: a signal closes the window as its close box
// does, and the next start clears what a killed save left behind.
#include <signal.h>

#include "app/quitsignals.h"
#include "app/settings.h"
#include "fixture.h"

namespace {

using ShutdownTest = WindowTest;

TEST_F(ShutdownTest, TermAndInterruptCloseTheWindowAndTheSettingsAreSaved) {
  for (const int sig : {SIGTERM, SIGINT}) {
    form_->show();
    const std::string tid = std::to_string(1000 + sig);
    Type("ListTID", tid);
    {
      QuitOnSignals quit(form_.get());
      ASSERT_EQ(::raise(sig), 0);
      QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), 5000);
    }
    // What the program does once the window is closed: the window goes.
    form_.reset();
    EXPECT_NE(ReadFile(SettingsPath()).find("TID=" + tid + "\r\n"), std::string::npos) << sig;
    form_ = std::make_unique<TForm1>(&desktop_);
    EXPECT_EQ(Txt("ListTID"), tid) << sig;
  }
}

TEST_F(ShutdownTest, ASignalDuringASweetScentRunStopsIt) {
  form_->show();
  Type("L2Counter", "2147483647");
  QuitOnSignals quit(form_.get());
  Click("Button29");
  QTRY_COMPARE(Txt("Button29"), std::string("中断"));
  ASSERT_EQ(::raise(SIGTERM), 0);
  QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), 5000);
  form_.reset();  // joins the run
  EXPECT_NE(ReadFile(SettingsPath()).find("L2Counter=2147483647\r\n"), std::string::npos);
}

TEST_F(ShutdownTest, StartRemovesTheTemporaryFileOfAKilledSaveAndKeepsTheOldFile) {
  form_.reset();  // saves
  const std::filesystem::path ini(SettingsPath());
  const std::string saved = ReadFile(ini.string());
  ASSERT_FALSE(saved.empty());
  const auto beside = [&](const char* name) { return ini.parent_path() / name; };
  for (const char* name : {".settei.ini.a1B2c3", ".settei.ini.abc1234", "settei.ini.bak"})
    std::ofstream(beside(name)) << "[Common]\nTID=";
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_FALSE(std::filesystem::exists(beside(".settei.ini.a1B2c3")));
  EXPECT_TRUE(std::filesystem::exists(beside(".settei.ini.abc1234")));
  EXPECT_TRUE(std::filesystem::exists(beside("settei.ini.bak")));
  EXPECT_EQ(ReadFile(ini.string()), saved);
  EXPECT_TRUE(desktop_.messages.empty());
}

}  // namespace
