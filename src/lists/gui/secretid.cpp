// The secret ID group.
#include <QGridLayout>

#include "lists/gui/listpage.h"
#include "lists/gui/listtools.h"
#include "lists/listforms.h"
#include "lists/secretid.h"
#include "platform/convert.h"
#include "platform/qt/gui.h"

QGroupBox* BuildSecretIdGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox13", "色違いポケモンのPIDとIDから裏IDを計算");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeLabel(g, nullptr, "色違いPID"), 0, 0);
  grid->addWidget(MakeEdit(g, "ListShinyPID", "0"), 0, 1);
  grid->addWidget(MakeLabel(g, nullptr, "ID"), 0, 2);
  grid->addWidget(MakeEdit(g, "ListShinyTID", "0"), 0, 3);
  QPushButton* b = MakeButton(g, "ListGetSID", "計算");
  OnClick(b, ListGetSIDClick);
  grid->addWidget(b, 0, 4);
  return g;
}

// The work is done within the click, without a worker run.
void ListGetSIDClick() {
  SecretIdForm form;
  form.tid = Text("ListShinyTID");
  form.pid = Text("ListShinyPID");
  const SecretIdRequest r = ReadSecretIdForm(form);
  // A PID is shiny when ID, secret ID and both PID halves XOR to less than 8. If the other three
  // give 0x1234, the secret IDs 0x1230 to 0x1237 all fit, so one number can stand for the block of
  // eight.
  const uint32_t lowest = ComputeSecretIdRange(r.tid, r.pid);
  MemoAdd("ListMemo", SecretIdMemoLine(lowest));
  SetText("ListSID", std::to_string(lowest));
}
