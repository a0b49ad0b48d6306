#include "lists/gui/listpage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/identify.h"
#include "platform/qt/gui.h"

void BuildListPage(QWidget* page) {
  new ListHandOvers(page);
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

  // Two columns whose groups keep their natural height: the seed tools on the
  // left; the smaller tools on the right with the memo filling the rest, beside
  // the tall STEP-2, so that a result shows without scrolling the page.
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(BuildStep1Group(page));
  left->addWidget(BuildStep2Group(page));
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(BuildEncountGroup(page));
  right->addWidget(BuildEggGroup(page));
  right->addWidget(BuildSecretIdGroup(page));
  QPlainTextEdit* memo = MakeMemo(page, "ListMemo", "ListMemo");
  memo->setMinimumHeight(160);
  right->addWidget(memo, 1);
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  outer->addLayout(columns, 1);
}
