// Placeholder: the secret ID group.
#include <QGridLayout>

#include "lists/gui/listpage.h"
#include "platform/qt/gui.h"

QGroupBox* BuildSecretIdGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBoxSID", "色違いポケモンのPIDとIDから裏IDを計算");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeEdit(g, "ListShinyPID", "0"), 0, 0);
  grid->addWidget(MakeEdit(g, "ListShinyTID", "0"), 0, 1);
  return g;
}
