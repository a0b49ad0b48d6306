// Placeholder: the date seed fields of the "gomi" page.
#include <QGridLayout>

#include "lists/gui/listpage.h"
#include "platform/qt/gui.h"

QWidget* BuildDateSeedGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBoxDateSeed", "");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeEdit(g, "r4value", "0x25A"), 0, 0);
  return g;
}

void FillDateTimeNow() {}
