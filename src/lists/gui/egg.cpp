// Placeholder: the shiny egg group.
#include <QGridLayout>

#include "lists/gui/listpage.h"
#include "platform/qt/gui.h"

QGroupBox* BuildEggGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBoxEgg", "色違いタマゴを作ってみたい");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeEdit(g, "ListEggTID", "0"), 0, 0);
  grid->addWidget(MakeEdit(g, "ListEggSID", "0"), 0, 1);
  return g;
}
