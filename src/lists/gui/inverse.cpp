// Placeholder: the inverse seed list group.
#include <QGridLayout>

#include "lists/gui/listpage.h"
#include "platform/qt/gui.h"

QGroupBox* BuildInverseListGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBoxInverse", "逆算リスト出力設定");
  new QGridLayout(g);
  return g;
}
