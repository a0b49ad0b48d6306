// The inverse seed list group inside STEP-2.
#include <QGridLayout>
#include <algorithm>

#include "lists/gui/listpage.h"
#include "lists/gui/listtools.h"
#include "lists/inverselist.h"
#include "lists/listforms.h"
#include "platform/convert.h"
#include "platform/freespace.h"
#include "platform/qt/gui.h"
#include "platform/qt/runner.h"

QGroupBox* BuildInverseListGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox30", "逆算リスト出力設定");
  auto* grid = new QGridLayout(g);
  QPushButton* b = MakeButton(g, "Button17", "シードの逆算リスト");
  OnClick(b, Button17Click);
  grid->addWidget(b, 0, 0);
  grid->addWidget(MakeCheck(g, "ListInvFlag", "時間っぽいシードだけ表示", true), 0, 1, 1, 3);
  QPushButton* toTime = MakeButton(g, "ListInvToTime", "時刻を調べる");
  OnClick(toTime, ListInvToTimeClick);
  grid->addWidget(toTime, 0, 4);
  grid->addWidget(MakeLabel(g, nullptr, "時間"), 1, 0);
  // FillDateTimeNow also writes this field, so the button for the current date on the date seed
  // group replaces an hour typed here.
  grid->addWidget(MakeEdit(g, "ListInvHour", "0"), 1, 1);
  grid->addWidget(MakeLabel(g, nullptr, "下４桁上限"), 1, 2);
  grid->addWidget(MakeEdit(g, "ListInvR4Limit", "0x800"), 1, 3);
  grid->addWidget(MakeLabel(g, "Label126", "(↑\u30000xFE : 全て表示, 0xFF : 時間の範囲内で全て表示)"), 2, 0, 1, 4);
  return g;
}

void Button17Click() {
  // While a list is being written, a click stops it and leaves before CheckMemo is cleared or a
  // field is read.
  if (ToolRun& job = ToolRun::Of("Button17", "シード"); job.Running()) {
    job.Stop();
    return;
  }
  Ctl<QPlainTextEdit>("CheckMemo")->clear();
  // Every field is read before the file is touched, so that a typing error
  // leaves the previous list as it was.
  InverseListForm form;
  form.seed = Text("ListSeed");
  form.count = Text("ListCount");
  form.timeOnly = Checked("ListInvFlag");
  form.lowMax = Text("ListInvR4Limit");
  form.hour = Text("ListInvHour");
  const InverseListRequest r = ReadInverseListForm(form);
  // The question about disk space comes before StartToolFile, which creates the output file; a
  // user who declines keeps the earlier list.
  if (!ConfirmOutputSpace(EstimateInverseListOutput(r))) return;
  StartToolFile("Button17", "シード", kInverseListFile, [r](TextSink& sink, RunProgress& p) {
    InverseListRequest q = r;
    q.progress = &p;
    // The progress total is unsigned, so the count is clamped first: -5 becomes 0 instead of
    // wrapping to a huge number, and a count above kInverseListMaxEntries shows that maximum as
    // the total. The request itself keeps the count as it was read.
    p.total = static_cast<uint64_t>(std::clamp<int64_t>(r.count, 0, kInverseListMaxEntries));
    return WriteInverseList(sink, q);
  });
}
