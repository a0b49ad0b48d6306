/*
 * Builds the fields for a caught creature's IVs and nature and turns them into the list seed. A
 * click reads the form into a request, runs the identification at once and spreads the result over
 * the page: lines to ListMemo, the seed to ListSeed, where the inverse list picks it up. The
 * pattern selector's record is kept here too, but the identification reads the selector's text
 * itself.
 */
#include <QGridLayout>

#include "core/identify.h"
#include "core/values.h"
#include "lists/gui/listpage.h"
#include "lists/listforms.h"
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

ListMethodSettingRecord& ListMethodSetting() { return WindowRecord<ListMethodSettingRecord>(); }

void ListMethodChangeHandler() { ListMethodChange(Text("ListMethod"), ListMethodSetting()); }

IdentifyRequest ReadStep1() {
  IdentifyForm form;
  // Display order on the form: HP, Attack, Defense, Sp. Attack, Sp. Defense, Speed.
  const char* names[6] = {"ListHP", "ListAtk", "ListDef", "ListSAtk", "ListSDef", "ListAgi"};
  // This name order has to match the one in BuildStep1Group, where position i also picks the
  // label; swapping two names in one place alone would feed a stat's value into another's slot.
  for (int d = 0; d < 6; ++d) form.ivs[d] = Text(names[d]);
  form.nature = ItemIndex("ListIVNature");
  form.pattern = Text("ListMethod");
  return ReadIdentifyForm(form);
}

void Button19Click() {
  const IdentifyRequest rq = ReadStep1();
  MemoAdd("ListMemo", IdentifyHeaderLine(rq.composite, rq.natureIndex));
  const IdentifyResult r = IdentifyCurrentSeed(rq.composite, rq.natureIndex, rq.pattern);
  for (const auto& line : r.memoLines) MemoAdd("ListMemo", line);
  // ListSeed is set after every identification, whatever it found, so it takes whatever text the
  // result carries.
  SetText("ListSeed", r.listSeedText);
  // The second seed field and the PID field of the secret ID group change only when the result
  // asks for it; otherwise they keep what they held.
  if (r.setOtherSeeds) {
    SetText("L2Seed", r.listSeedText);
    SetText("ListShinyPID", r.shinyPidText);
  }
}
