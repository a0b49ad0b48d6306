// Placeholder: the simulator's page is built by the Sweet Scent work.
#include "sweetscent/gui/list2page.h"

#include <QGridLayout>

#include "platform/qt/gui.h"

void BuildList2Page(QWidget* page) {
  auto* grid = new QGridLayout(page);
  QGroupBox* g = MakeGroup(page, "GroupBox15", "あまいかおりシミュレータ");
  auto* gl = new QGridLayout(g);
  gl->addWidget(MakeEdit(g, "L2Seed", "0"), 0, 0);
  gl->addWidget(MakeEdit(g, "L2Counter", "65535"), 0, 1);
  gl->addWidget(MakeEdit(g, "L2TID", "0"), 1, 0);
  gl->addWidget(MakeEdit(g, "L2SID", "0"), 1, 1);
  gl->addWidget(MakeEdit(g, "L2R4LimitMin", "0x256"), 2, 0);
  gl->addWidget(MakeEdit(g, "L2R4LimitMax", "0x1000"), 2, 1);
  gl->addWidget(MakeEdit(g, "L2CountLimit", "1"), 3, 0);
  grid->addWidget(g, 0, 0);
  grid->addWidget(MakeMemo(page, "List2Memo", ""), 0, 1);
}
