// The encounter-check adjustment group.
#include <QGridLayout>

#include "lists/encountcheck.h"
#include "lists/gui/listpage.h"
#include "lists/gui/listtools.h"
#include "lists/listforms.h"
#include "platform/convert.h"
#include "platform/qt/gui.h"
#include "platform/qt/runner.h"

#include <memory>

QGroupBox* BuildEncountGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox14", "エンカウント判定を利用して乱数を調節してみるテスト");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeLabel(g, nullptr, "現在シード"), 0, 0);
  grid->addWidget(MakeEdit(g, "ListEncountSeed", "0x0"), 0, 1);
  grid->addWidget(MakeLabel(g, nullptr, "目標とする回数"), 0, 2);
  grid->addWidget(MakeEdit(g, "ListEncountTarget", "0"), 0, 3);
  grid->addWidget(MakeLabel(g, nullptr, "謎の値"), 1, 0);
  grid->addWidget(MakeEdit(g, "ListEncountValue1", "0x28"), 1, 1);
  grid->addWidget(MakeLabel(g, nullptr, "エンカウント発生率"), 1, 2);
  grid->addWidget(MakeEdit(g, "ListEncountValue2", "0x0A"), 1, 3);
  grid->addWidget(MakeLabel(g, nullptr, "手持ち"), 2, 0);
  grid->addWidget(MakeEdit(g, "ListEncounttemoti", "3"), 2, 1);
  grid->addWidget(MakeLabel(g, nullptr, "匹"), 2, 2);
  grid->addWidget(MakeLabel(g, nullptr, "処理パターン"), 3, 0);
  // The handler passes on the caption of the chosen item, not its index, so reordering the items
  // is harmless but the captions must stay ones that ReadEncountCheckForm knows.
  grid->addWidget(MakeCombo(g, "ListEncountType", {kEncountGrass, kEncountSurf}, 0), 3, 1);
  QPushButton* b = MakeButton(g, "Button14", "計算開始");
  OnClick(b, Button14Click);
  grid->addWidget(b, 3, 3);
  return g;
}

void Button14Click() {
  // A click while the walk is running only asks it to stop; the fields are not read and the memo
  // keeps its text until the run's end callback adds to it.
  if (ToolRun& job = ToolRun::Of("Button14", "回"); job.Running()) {
    job.Stop();
    return;
  }
  // All fields are read before the memo is cleared, so that a typing error
  // loses nothing.
  EncountCheckForm form;
  form.target = Text("ListEncountTarget");
  form.seed = Text("ListEncountSeed");
  form.value1 = Text("ListEncountValue1");
  form.value2 = Text("ListEncountValue2");
  form.party = Text("ListEncounttemoti");
  form.type = Text("ListEncountType");
  const EncountCheckReading reading = ReadEncountCheckForm(form);
  Ctl<QPlainTextEdit>("ListMemo")->clear();
  // The memo is already empty here, so a target out of range leaves this message alone in it and
  // no run starts.
  if (!reading.targetInRange) {
    MemoAdd("ListMemo", kEncountTargetOutOfRange);
    return;
  }
  const EncountCheckRequest r = reading.request;
  // The walk runs on a worker; its lines come once it has ended.
  auto lines = std::make_shared<std::vector<std::string>>();
  // Both callbacks share ownership of the line vector, which keeps it alive after this handler
  // returns. The first fills it on the worker and the second reads it after the walk has ended, so
  // the two never touch it together and it needs no lock.
  ToolRun::Of("Button14", "回")
      .Start(
          [r, lines](RunProgress& p) {
            EncountCheckRequest q = r;
            q.progress = &p;
            // The target is the length of the walk as far as progress goes: a target of 500 shows
            // as 500 steps.
            p.total = r.target;
            *lines = SimulateEncounterChecks(q);
          },
          [lines](const RunProgress& p) {
            for (const auto& line : *lines) MemoAdd("ListMemo", line);
            // A stopped walk still prints the lines it returned; this note follows them and gives
            // the position reached, so that a partial result is not taken for a full one.
            if (p.Halted()) ReportStopped("ListMemo", "中断しました (乱数位置 " + std::to_string(p.done) + " まで)");
          });
}
