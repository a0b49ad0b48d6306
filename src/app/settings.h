#pragma once
// settei.ini: the trainer's IDs, the frame count and the inputs of the Sweet
// Scent and inheritance tools, kept between runs in section "Common".
#include <cstdint>
#include <optional>
#include <string>

class QWidget;

// The file beside the executable when that folder can be written (portable
// use), otherwise settei.ini in the user's configuration folder; unless
// SetSettingsPath chose another one.
std::string SettingsPath();
// The rule behind SettingsPath: exeDir/settei.ini when exeDirWritable, else
// configDir/settei.ini.
std::string ChooseSettingsPath(const std::string& exeDir, const std::string& configDir, bool exeDirWritable);
// True when a file can be created in dir (tried with a temporary file that is
// removed at once).
bool FolderWritable(const std::string& dir);
// Points the settings at another file (tests); std::nullopt returns to the
// file beside the executable.
void SetSettingsPath(std::optional<std::string> path);

// The numbers start-up spreads over the pages.
struct LoadedSettings {
  int32_t tid = 0;
  int32_t sid = 0;
  int32_t count = 65000;
  int32_t r4Range = 9472;
  int32_t iv1 = 123456;  // IV composite of the parent deposited first
  int32_t iv2 = 78900;   // and of the second
  int32_t limit1 = 1;
  int32_t limit2 = 99999;
  int32_t min = 4;
  int32_t max = 4;
  std::string windowGeometry;  // the window's last size and place (base64), or empty
  std::string windowPlace;     // "x,y,width,height": the frame's place and the inside's size, or empty
  std::string page;            // the object name of the page last shown, or empty
};

// The window's place as settei.ini keeps it ("x,y,width,height"), and the
// window put back there (inside the screen); false when the text is no place.
std::string WindowPlaceText(const QWidget* window);
bool PlaceWindow(QWidget* window, const std::string& place);

// Reads every key (a missing file, a missing key or a value that is no number
// gives the key's default), writes the text keys and the lottery IDs into
// their edits, sets DateSeedState from "myseed" mixed with the clock, and
// returns the numbers.
LoadedSettings LoadSettings();
// Writes every key from the edits and DateSeedState; a failure is shown in a
// message box and leaves the old file as it was.
void SaveSettings();
