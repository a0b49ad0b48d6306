#include "lists/gui/listpage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/identify.h"
#include "platform/qt/gui.h"

void BuildListPage(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addWidget(MakeLabel(page, "Label72", "個体値計算方法"));
  std::vector<std::string> items(std::begin(kListMethodItems), std::end(kListMethodItems));
  QComboBox* method = MakeCombo(page, "ListMethod", items, 0);
  QObject::connect(method, &QComboBox::currentTextChanged, method, [] { RunHandler(ListMethodChangeHandler); });
  top->addWidget(method);
  top->addWidget(MakeLabel(page, "Label71", "←は、個体値からのシード特定と出力されるリストに反映されます"));
  top->addStretch();
  outer->addLayout(top);

  // The memo fills the right column below the small groups, beside the tall
  // STEP-2, so that a result shows without scrolling the page.
  auto* grid = new QGridLayout;
  grid->addWidget(BuildStep1Group(page), 0, 0);
  grid->addWidget(BuildStep2Group(page), 1, 0, 3, 1);
  grid->addWidget(BuildEncountGroup(page), 0, 1);
  grid->addWidget(BuildEggGroup(page), 1, 1);
  grid->addWidget(BuildSecretIdGroup(page), 2, 1);
  QPlainTextEdit* memo = MakeMemo(page, "ListMemo", "ListMemo");
  memo->setMinimumHeight(160);
  grid->addWidget(memo, 3, 1);
  grid->setRowStretch(3, 1);
  outer->addLayout(grid, 1);
}
