// Start-up and shut-down of the main window.
#include <QTabWidget>
#include <cstdio>

#include "app/mainwindow.h"
#include "app/settings.h"
#include "core/values.h"
#include "eggsearch/gui/eggpage.h"
#include "fixed/gui/staticpage.h"
#include "gba/gui/gbaeggtab.h"
#include "gba/gui/gbaidtab.h"
#include "gba/gui/gbapage.h"
#include "honey/gui/honeypage.h"
#include "ivcalc/gui/ivcalcpage.h"
#include "lists/gui/listpage.h"
#include "platform/convert.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/qt/gui.h"
#include "timing/gui/timepage.h"
#include "wild/gui/wildpage.h"

namespace {

void SetInt(const char* name, int32_t v) { SetText(name, IntToStr(v)); }

// The six IVs of a stored IV composite into a parent's edits (suffix order
// HP, Attack, Defense, Speed, Sp. Attack, Sp. Defense).
void SetParentIVs(const char* const names[6], int32_t composite) {
  const cIVs ivs(static_cast<uint32_t>(composite));
  for (int k = 0; k < 6; ++k) SetInt(names[k], static_cast<int32_t>(ivs.iv[k]));
}

}  // namespace

// Runs once the output folder exists.
void FormCreate() {
  FillDateTimeNow();
  const LoadedSettings s = LoadSettings();
  LoadTimePageSettings(SettingsPath());
  LoadWildPageSettings(SettingsPath());
  LoadHoneyPageSettings(SettingsPath());
  LoadIvCalcPageSettings(SettingsPath());
  LoadEggPageSettings(SettingsPath());
  LoadStaticPageSettings(SettingsPath());
  LoadGbaPageSettings(SettingsPath());
  LoadGbaEggTabSettings(SettingsPath());
  LoadGbaIdTabSettings(SettingsPath());

  SetInt("ListTID", s.tid);
  SetInt("ListSID", s.sid);
  SetInt("ListCount", s.count);
  SetInt("ListShinyTID", s.tid);
  SetInt("TIDEdit", s.tid);
  SetInt("SIDEdit", s.sid);
  SetInt("ListEggTID", s.tid);
  SetInt("ListEggSID", s.sid);
  SetInt("List2Limit", s.limit1);
  SetInt("List2Limit2", s.limit2);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<uint32_t>(s.r4Range));
  SetText("R4Range", hex);
  const char* const first[6] = {"PIV00", "PIV01", "PIV02", "PIV03", "PIV04", "PIV05"};
  const char* const second[6] = {"PIV10", "PIV11", "PIV12", "PIV13", "PIV14", "PIV15"};
  SetParentIVs(first, s.iv1);
  SetParentIVs(second, s.iv2);
  SetInt("List2Min", s.min);
  SetInt("List2Max", s.max);
  if (!PlaceWindow(Form(), s.windowPlace) && !s.windowGeometry.empty())
    Form()->restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(s.windowGeometry)));
  if (!s.page.empty())
    if (auto* tabs = Form()->findChild<QTabWidget*>("page"))
      if (auto* shown = tabs->findChild<QWidget*>(Q(s.page))) {
        if (tabs->indexOf(shown) >= 0) tabs->setCurrentWidget(shown);
      }

  // Files dropped on any page reach the .pkm check.
  Form()->setAcceptDrops(true);
  SetText("r4value", "0x25A");
  Ctl<QComboBox>("ListIVNature")->setCurrentIndex(0);
  Ctl<QComboBox>("ListSync")->setCurrentIndex(13);
  Ctl<QComboBox>("IFHPT")->setCurrentIndex(0);
}

void FormDestroy() {
  // Every page's section goes into one write of settei.ini: the file is read
  // and written once, however large it is.
  IniSaveBatch batch(SettingsPath());
  SaveSettings();
  SaveTimePageSettings(SettingsPath());
  SaveWildPageSettings(SettingsPath());
  SaveHoneyPageSettings(SettingsPath());
  SaveIvCalcPageSettings(SettingsPath());
  SaveEggPageSettings(SettingsPath());
  SaveStaticPageSettings(SettingsPath());
  SaveGbaPageSettings(SettingsPath());
  SaveGbaEggTabSettings(SettingsPath());
  SaveGbaIdTabSettings(SettingsPath());
  if (!batch.Commit()) GetDesktop().ShowMessage(SettingsNotSavedMessage(batch.Error()));
}
