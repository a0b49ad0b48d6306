#include "app/settings.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "inheritance/gui/inheritancepage.h"
#include "inheritance/inheritance.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/qt/gui.h"

namespace {

std::optional<std::string> g_path;

constexpr const char* kSection = "Common";
// The window's size and place, kept apart from the keys of "Common".
constexpr const char* kWindowSection = "MainWindow";
constexpr const char* kGeometryKey = "Geometry";  // read only: Qt's own record, written before "Place"
constexpr const char* kPlaceKey = "Place";
constexpr const char* kPageKey = "Page";

// Keys read and written as text, with their defaults and edits.
struct TextKey {
  const char* key;
  const char* def;
  const char* edit;
};
constexpr TextKey kAtariKeys[3] = {
    {"Atari01", "0", "ListKujiAtari1"}, {"Atari02", "0", "ListKujiAtari2"}, {"Atari03", "0", "ListKujiAtari3"}};
constexpr TextKey kSweetScentKeys[6] = {{"L2R4LimitMin", "0x256", "L2R4LimitMin"},
                                        {"L2R4LimitMax", "0x1000", "L2R4LimitMax"},
                                        {"L2CountLimit", "1", "L2CountLimit"},
                                        {"L2Counter", "65535", "L2Counter"},
                                        {"L2TID", "0", "L2TID"},
                                        {"L2SID", "0", "L2SID"}};
constexpr const char* kParentEdits[2][6] = {{"PIV00", "PIV01", "PIV02", "PIV03", "PIV04", "PIV05"},
                                            {"PIV10", "PIV11", "PIV12", "PIV13", "PIV14", "PIV15"}};
constexpr const char* kIVKeys[2] = {"List2IV1", "List2IV2"};
constexpr const char* kIVDefaults[2] = {"123456", "78900"};

std::string ReadText(const IniFile& ini, const char* key, const char* def) {
  return cp932::ToUtf8(ini.ReadString(kSection, key, def));
}

// A stored value that is no number counts as if the key were missing.
int64_t ReadInt64(const IniFile& ini, const char* key, const char* def) {
  int64_t v;
  if (TryStrToInt64(ReadText(ini, key, def), v)) return v;
  return StrToInt64(def);
}
int32_t ReadInt32(const IniFile& ini, const char* key, const char* def) {
  int32_t v;
  if (TryStrToInt(ReadText(ini, key, def), v)) return v;
  return StrToInt(def);
}
int32_t ReadLow32(const IniFile& ini, const char* key, const char* def) {
  return static_cast<int32_t>(static_cast<uint32_t>(ReadInt64(ini, key, def)));
}

void WriteText(IniFile& ini, const char* key, const std::string& utf8) {
  ini.WriteString(kSection, key, cp932::FromUtf8(utf8));
}

}  // namespace

std::string ChooseSettingsPath(const std::string& exeDir, const std::string& configDir, bool exeDirWritable) {
  return (exeDirWritable ? exeDir : configDir) + "/settei.ini";
}

bool FolderWritable(const std::string& dir) {
  std::string tmpl = dir + "/.dprng-write-test.XXXXXX";
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(tmpl.c_str());
  return true;
}

std::string SettingsPath() {
  if (g_path) return *g_path;
  const std::string exeDir = QCoreApplication::applicationDirPath().toStdString();
  const std::string configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
  return ChooseSettingsPath(exeDir, configDir, FolderWritable(exeDir));
}

std::string WindowPlaceText(const QWidget* window) {
  // The frame's corner (what move() takes) and the inside's size (what
  // resize() takes), so that a restart puts the window where it was.
  const QPoint at = window->pos();
  const QSize size = window->size();
  return std::to_string(at.x()) + "," + std::to_string(at.y()) + "," + std::to_string(size.width()) + "," +
         std::to_string(size.height());
}

bool PlaceWindow(QWidget* window, const std::string& place) {
  int v[4];
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t comma; (comma = place.find(',', from)) != std::string::npos; from = comma + 1)
    parts.push_back(place.substr(from, comma - from));
  parts.push_back(place.substr(from));
  if (parts.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (!TryStrToInt(parts[i], v[i])) return false;
  if (v[2] < 200 || v[3] < 200) return false;
  QSize size(v[2], v[3]);
  QPoint at(v[0], v[1]);
  // The whole window stays on the screen it was on, its status bar included.
  const QScreen* screen = QGuiApplication::screenAt(at + QPoint(v[2] / 2, 20));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    // Its bottom (the status bar) on the screen when it fits, and some of it
    // across the screen's width.
    const QRect room = screen->availableGeometry();
    const int extraH = window->frameGeometry().height() - window->height();
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height() - extraH)));
    at.setX(std::clamp(at.x(), room.left() - size.width() + 100, room.right() - 100));
  }
  window->resize(size);
  window->move(at);
  return true;
}

void SetSettingsPath(std::optional<std::string> path) { g_path = std::move(path); }

LoadedSettings LoadSettings() {
  RemoveStaleSaveFiles(SettingsPath());
  const IniFile ini(SettingsPath());
  LoadedSettings s;
  s.tid = ReadInt32(ini, "TID", "0");
  s.sid = ReadInt32(ini, "SID", "0");
  s.count = ReadLow32(ini, "Count", "65000");
  DateSeedState() = static_cast<uint32_t>(ReadInt64(ini, "myseed", "0"));
  s.r4Range = ReadLow32(ini, "List2R4Range", "9472");
  s.iv1 = ReadLow32(ini, "List2IV1", "123456");
  s.iv2 = ReadLow32(ini, "List2IV2", "78900");
  s.limit1 = ReadLow32(ini, "List2Limit1", "1");
  s.limit2 = ReadLow32(ini, "List2Limit2", "99999");
  s.min = ReadLow32(ini, "List2Min", "4");
  s.max = ReadLow32(ini, "List2Max", "4");

  // The clock, so that the date seeds differ from run to run.
  const LocalDateTime now = Now();
  DateSeedState() += 12u * static_cast<uint32_t>(now.year);
  DateSeedState() += 123u * static_cast<uint32_t>(now.minute);
  DateSeedState() += 1234u * static_cast<uint32_t>(now.second);

  for (const TextKey& k : kAtariKeys) SetText(k.edit, IntToStr(ReadInt64(ini, k.key, k.def)));
  for (const TextKey& k : kSweetScentKeys) SetText(k.edit, ReadText(ini, k.key, k.def));
  s.windowGeometry = ini.ReadString(kWindowSection, kGeometryKey, "");
  s.windowPlace = ini.ReadString(kWindowSection, kPlaceKey, "");
  s.page = ini.ReadString(kWindowSection, kPageKey, "");
  return s;
}

void SaveSettings() {
  IniFile ini(SettingsPath());
  WriteText(ini, "TID", Text("ListTID"));
  WriteText(ini, "SID", Text("ListSID"));
  WriteText(ini, "Count", Text("ListCount"));
  WriteText(ini, "myseed", std::to_string(DateSeedState()));
  for (int p = 0; p < 2; ++p) {
    // A parent edit that holds no number leaves this key as the file had it
    // (or at its default); the keys after it are saved all the same.
    try {
      int32_t ivs[6];
      for (int k = 0; k < 6; ++k) ivs[k] = StrToInt(Text(kParentEdits[p][k]));
      WriteText(ini, kIVKeys[p], std::to_string(cIVs::Pack(ivs)));
    } catch (const ConvertError& e) {
      GetDesktop().ShowMessage(e.what());
      if (!ini.Find(kSection, kIVKeys[p])) WriteText(ini, kIVKeys[p], kIVDefaults[p]);
    }
  }
  WriteText(ini, "List2R4Range", Text("R4Range"));
  WriteText(ini, "List2Limit1", Text("List2Limit"));
  WriteText(ini, "List2Limit2", Text("List2Limit2"));
  WriteText(ini, "List2Min", Text("List2Min"));
  WriteText(ini, "List2Max", Text("List2Max"));
  for (const TextKey& k : kAtariKeys) WriteText(ini, k.key, Text(k.edit));
  for (const TextKey& k : kSweetScentKeys) WriteText(ini, k.key, Text(k.edit));
  if (Form()) {
    ini.WriteString(kWindowSection, kPlaceKey, WindowPlaceText(Form()));
    if (auto* tabs = Form()->findChild<QTabWidget*>("page"); tabs && tabs->currentWidget())
      ini.WriteString(kWindowSection, kPageKey, S(tabs->currentWidget()->objectName()));
  }
  // The configuration folder may not exist before the first save.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(ini.Path()).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (!ini.Save()) GetDesktop().ShowMessage(SettingsNotSavedMessage(ini.Error()));
}
