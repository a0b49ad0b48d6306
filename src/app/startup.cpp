// Placeholder: start-up and shut-down are built with the settings file.
#include "app/mainwindow.h"
#include "lists/gui/listpage.h"
#include "platform/qt/gui.h"

void FormCreate() {
  FillDateTimeNow();
  SetText("r4value", "0x25A");
  Ctl<QComboBox>("ListIVNature")->setCurrentIndex(0);
  Ctl<QComboBox>("ListSync")->setCurrentIndex(13);
  Ctl<QComboBox>("IFHPT")->setCurrentIndex(0);
}

void FormDestroy() {}
