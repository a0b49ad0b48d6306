// Placeholder: the encounter-check adjustment group.
#include <QGridLayout>

#include "lists/gui/listpage.h"
#include "platform/qt/gui.h"

QGroupBox* BuildEncountGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBoxEncount", "エンカウント判定を利用して乱数を調節してみるテスト");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeEdit(g, "ListEncountSeed", "0"), 0, 0);
  return g;
}
