#include "platform/qt/pagekit.h"

#include <QLabel>

#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/inifile.h"
#include "platform/messages.h"

QLineEdit* SizedEdit(QWidget* parent, const char* name, const char* text, int width) {
  QLineEdit* e = MakeEdit(parent, name, text);
  e->setMaximumWidth(width);
  return e;
}

void LoadPageFields(const std::string& iniPath, const char* section, const std::vector<PageField>& fields) {
  const IniFile ini(iniPath);
  for (const PageField& f : fields) {
    if (auto v = ini.Find(section, f.name)) SetText(f.name, cp932::ToUtf8(*v));
  }
}

void SavePageFields(const std::string& iniPath, const char* section, const std::vector<PageField>& fields) {
  IniFile ini(iniPath);
  bool wrote = false;
  for (const PageField& f : fields) {
    const std::string text = Text(f.name);
    if (text == f.def && !ini.Find(section, f.name)) continue;
    ini.WriteString(section, f.name, cp932::FromUtf8(text));
    wrote = true;
  }
  if (wrote && !ini.Save()) GetDesktop().ShowMessage(SettingsNotSavedMessage(ini.Error()));
}
