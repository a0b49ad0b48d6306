// The shiny egg group.
#include <QGridLayout>

#include "core/values.h"
#include "lists/eggpid.h"
#include "lists/gui/listpage.h"
#include "lists/gui/listtools.h"
#include "platform/convert.h"
#include "platform/qt/gui.h"
#include "platform/qt/runner.h"

// The names given to the controls are the keys by which ListEggListClick reads them back, so a
// renamed control has to change in both places. The order of the combo items matters too, because
// the handler turns their positions into numbers.
QGroupBox* BuildEggGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "ListEgg", "色違いタマゴを作ってみたい");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeLabel(g, nullptr, "最初のシード"), 0, 0);
  grid->addWidget(MakeEdit(g, "ListEggSeed", "0"), 0, 1);
  grid->addWidget(MakeCheck(g, "ListEggKokusai", "国際結婚"), 0, 2);

  QGroupBox* ids = MakeGroup(g, "GroupBox15", "色違い設定");
  auto* idGrid = new QGridLayout(ids);
  idGrid->addWidget(MakeLabel(ids, nullptr, "ID"), 0, 0);
  idGrid->addWidget(MakeEdit(ids, "ListEggTID", "0"), 0, 1);
  idGrid->addWidget(MakeLabel(ids, nullptr, "裏ID"), 0, 2);
  idGrid->addWidget(MakeEdit(ids, "ListEggSID", "0"), 0, 3);
  grid->addWidget(ids, 1, 0, 1, 3);

  QGroupBox* filter = MakeGroup(g, "GroupBox29", "フィルタ");
  auto* fGrid = new QGridLayout(filter);
  fGrid->addWidget(MakeLabel(filter, nullptr, "性格"), 0, 0);
  fGrid->addWidget(MakeCombo(filter, "ListEggNatureFilter", NatureItems(true), 0, false), 0, 1);
  fGrid->addWidget(MakeLabel(filter, nullptr, "性別値"), 0, 2);
  fGrid->addWidget(MakeEdit(filter, "ListEggGenderFilter", "255"), 0, 3);
  fGrid->addWidget(MakeLabel(filter, nullptr, "以下"), 0, 4);
  fGrid->addWidget(MakeLabel(filter, nullptr, "特性"), 1, 0);
  fGrid->addWidget(MakeCombo(filter, "ListEggAbilityFilter", {kAnyChoice, kAbility1, kAbility2}, 0, false), 1, 1);
  fGrid->addWidget(MakeCheck(filter, "ListEggShinyOnly", "色違いのみ出力"), 1, 2, 1, 3);
  grid->addWidget(filter, 2, 0, 1, 3);

  QPushButton* b = MakeButton(g, "ListEggList", "PIDリスト出力");
  OnClick(b, ListEggListClick);
  grid->addWidget(b, 3, 0, 1, 3);
  return g;
}

void ListEggListClick() {
  // The same button starts and stops the list: a click during a run asks that run to stop and
  // returns, so two runs never write the file at once.
  if (ToolRun& job = ToolRun::Of("ListEggList", "個"); job.Running()) {
    job.Stop();
    return;
  }
  // A combo box item n > 0 stands for n - 1; item 0 for any, and no selection
  // (-1) for a value no PID has.
  const auto choice = [](int index) { return index == 0 ? kEggAny : index - 1; };
  EggListRequest r;
  // With the ability box, item 0 gives kEggAny, item 1 (kAbility1) gives 0 and item 2 (kAbility2)
  // gives 1; no selection gives -1 - 1 = -2.
  r.nature = choice(ItemIndex("ListEggNatureFilter"));
  r.ability = choice(ItemIndex("ListEggAbilityFilter"));
  r.genderBound = StrToInt(Text("ListEggGenderFilter"));
  r.reroll = Checked("ListEggKokusai");
  r.shinyOnly = Checked("ListEggShinyOnly");
  r.sid = StrToU32(Text("ListEggSID"));
  r.tid = StrToU32(Text("ListEggTID"));
  r.seed = StrToU32(Text("ListEggSeed"));
  // The lambda holds its own copy of the request, since this handler returns while the worker may
  // still be writing, and the worker then reads no widget. The captured copy is const, so a second
  // one takes the progress pointer, which exists only once the run does.
  StartToolFile("ListEggList", "個", kEggListFile, [r](TextSink& sink, RunProgress& p) {
    EggListRequest q = r;
    q.progress = &p;
    p.total = kEggListDraws;
    return WriteEggPidList(sink, q);
  });
}
