// Placeholder: the frame-list group is built by the frame list work.
#include <QGridLayout>

#include "lists/gui/listpage.h"
#include "platform/qt/gui.h"

QGroupBox* BuildStep2Group(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox7", "STEP-2 特定した乱数から以降出現する可能性のある個体値リストを出力する");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeEdit(g, "ListSeed", "0"), 0, 0);
  grid->addWidget(MakeEdit(g, "ListCount", "65000"), 0, 1);
  grid->addWidget(MakeEdit(g, "ListTID", "0"), 1, 0);
  grid->addWidget(MakeEdit(g, "ListSID", "0"), 1, 1);
  grid->addWidget(MakeCombo(g, "ListSync", NatureItems(false), 13), 2, 0);
  grid->addWidget(BuildInverseListGroup(page), 3, 0, 1, 2);
  return g;
}
