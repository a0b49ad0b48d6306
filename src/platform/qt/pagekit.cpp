#include "platform/qt/pagekit.h"

#include <QLabel>

#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/inifile.h"
#include "platform/messages.h"

QWidget* Labeled(QWidget* parent, const char* caption, QWidget* w) {
  auto* box = new QWidget(parent);
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(new QLabel(Q(caption), box));
  h->addWidget(w);
  return box;
}

QLineEdit* SizedEdit(QWidget* parent, const char* name, const char* text, int width) {
  QLineEdit* e = MakeEdit(parent, name, text);
  e->setMaximumWidth(width);
  return e;
}

QHBoxLayout* ControlRow(std::initializer_list<QWidget*> ws) {
  auto* h = new QHBoxLayout;
  for (QWidget* w : ws) h->addWidget(w);
  h->addStretch(1);
  return h;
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
