#include "pidcalc/gui/pidpage.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "platform/desktop.h"
#include "platform/qt/gui.h"

void BuildPidPage(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  QGroupBox* g = MakeGroup(page, "GroupBox1", "乱数");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeEdit(g, "TIDEdit", "0"), 0, 0);
  grid->addWidget(MakeEdit(g, "SIDEdit", "0"), 0, 1);
  grid->addWidget(MakeMemo(g, "CheckMemo", ""), 1, 0, 1, 2);
  outer->addWidget(g, 1);
  auto* row = new QHBoxLayout;
  QPushButton* clear = MakeButton(page, "Button7", "テキストをクリア");
  QPushButton* copy = MakeButton(page, "Button4", "クリップボードにコピー");
  OnClick(clear, Button7Click);
  OnClick(copy, Button4Click);
  row->addWidget(clear);
  row->addWidget(copy);
  row->addStretch();
  outer->addLayout(row);
}

void DropFiles(const std::vector<std::string>&) {}

void Button7Click() { Ctl<QPlainTextEdit>("CheckMemo")->clear(); }

void Button4Click() {
  QPlainTextEdit* memo = Ctl<QPlainTextEdit>("CheckMemo");
  memo->selectAll();
  GetDesktop().SetClipboardText(S(memo->toPlainText()));
}
