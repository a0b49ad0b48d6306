// Placeholder: the inheritance group is built by the inheritance work.
#include "inheritance/gui/inheritancepage.h"

#include <QGridLayout>

#include "platform/qt/gui.h"

QWidget* BuildInheritanceGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBoxInheritance",
                           "ランダムに日付っぽいシードを発生させて、そこから欲しいものが出てくるまで粘ってみるテスト");
  auto* grid = new QGridLayout(g);
  const char* p1[6] = {"PIV00", "PIV01", "PIV02", "PIV03", "PIV04", "PIV05"};
  const char* p2[6] = {"PIV10", "PIV11", "PIV12", "PIV13", "PIV14", "PIV15"};
  for (int i = 0; i < 6; ++i) {
    grid->addWidget(MakeEdit(g, p1[i], "0"), 0, i);
    grid->addWidget(MakeEdit(g, p2[i], "0"), 1, i);
  }
  grid->addWidget(MakeEdit(g, "R4Range", "0x2500"), 2, 0);
  grid->addWidget(MakeEdit(g, "List2Limit", "1"), 2, 1);
  grid->addWidget(MakeEdit(g, "List2Limit2", "99999"), 2, 2);
  grid->addWidget(MakeEdit(g, "List2Min", "4"), 2, 3);
  grid->addWidget(MakeEdit(g, "List2Max", "4"), 2, 4);
  grid->addWidget(MakeCombo(g, "IFHPT", HiddenPowerItems(true), 0), 2, 5);
  return g;
}
