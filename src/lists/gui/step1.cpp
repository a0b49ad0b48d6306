#include <QGridLayout>

#include "core/identify.h"
#include "core/values.h"
#include "lists/gui/listpage.h"
#include "platform/convert.h"
#include "platform/qt/gui.h"

QGroupBox* BuildStep1Group(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox6", "STEP-1 捕まえたポケモンの個体値をもとに現在の乱数シードを特定する");
  auto* grid = new QGridLayout(g);
  const char* names[6] = {"ListHP", "ListAtk", "ListDef", "ListSAtk", "ListSDef", "ListAgi"};
  grid->addWidget(MakeLabel(g, "Label_ListIVRow", "個体値"), 1, 0);
  for (int i = 0; i < 6; ++i) {
    grid->addWidget(MakeLabel(g, nullptr, kStatLabels[i]), 0, i + 1);
    QLineEdit* e = MakeEdit(g, names[i], "0");
    e->setMaximumWidth(48);
    grid->addWidget(e, 1, i + 1);
  }
  grid->addWidget(MakeCombo(g, "ListIVNature", NatureItems(false), 0), 1, 7);
  QPushButton* b = MakeButton(g, "Button19", "計算");
  OnClick(b, Button19Click);
  grid->addWidget(b, 1, 8);
  QPushButton* toTime = MakeButton(g, "ListSeedToTime", "時刻を調べる");
  OnClick(toTime, ListSeedToTimeClick);
  grid->addWidget(toTime, 1, 9);
  // The labels stay above their edits when the group is taller than its rows.
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(10, 1);
  return g;
}

void ListMethodChangeHandler() { ListMethodChange(Text("ListMethod")); }

void Button19Click() {
  // Display order on the form: HP, Attack, Defense, Sp. Attack, Sp. Defense, Speed.
  const int32_t hp = StrToInt(Text("ListHP"));
  const int32_t atk = StrToInt(Text("ListAtk"));
  const int32_t def = StrToInt(Text("ListDef"));
  const int32_t spa = StrToInt(Text("ListSAtk"));
  const int32_t spd = StrToInt(Text("ListSDef"));
  const int32_t spe = StrToInt(Text("ListAgi"));
  const int32_t storage[6] = {hp, atk, def, spe, spa, spd};
  const uint32_t composite = cIVs::Pack(storage);
  const int32_t nature = ItemIndex("ListIVNature");
  MemoAdd("ListMemo", IdentifyHeaderLine(composite, nature));
  const IdentifyResult r = IdentifyCurrentSeed(composite, nature, Text("ListMethod"));
  for (const auto& line : r.memoLines) MemoAdd("ListMemo", line);
  SetText("ListSeed", r.listSeedText);
  if (r.setOtherSeeds) {
    SetText("L2Seed", r.listSeedText);
    SetText("ListShinyPID", r.shinyPidText);
  }
}
