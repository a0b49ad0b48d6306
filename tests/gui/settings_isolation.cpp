// Every test of this program starts without a settings file: the settings
// point at a fresh temporary folder for the length of each test, never at the
// file beside the test program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/settings.h"

namespace {

class FreshSettingsFile : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    char tmpl[] = "/tmp/dprng_settings.XXXXXX";
    if (::mkdtemp(tmpl))
      dir_ = tmpl;
    else
      dir_ = std::filesystem::temp_directory_path() / "dprng_settings_unavailable";
    SetSettingsPath((dir_ / "settei.ini").string());
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsFile);
  return true;
}();

}  // namespace
