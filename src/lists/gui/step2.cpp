/*
 * Builds the STEP-2 controls of the list page and runs the frame lists from them. BuildStep2Group
 * lays out the controls under fixed names, and ReadFrameListControls looks them up again by those
 * names, so a renamed control must change in both places. Button16Click turns the texts into a
 * request, stores its filter with the window, asks about disk space and hands the writing to a
 * worker. The worker leaves the memo alone: its lines reach the page through a posted call or the
 * closing callback.
 */
#include "lists/gui/step2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <algorithm>
#include <memory>

#include "core/filters.h"
#include "core/identify.h"
#include "core/values.h"
#include "lists/framelist.h"
#include "lists/gui/listpage.h"
#include "lists/listforms.h"
#include "platform/convert.h"
#include "platform/desktop.h"
#include "platform/freespace.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"
#include "platform/qt/runner.h"

namespace {

QGroupBox* BuildOffsetGroup(QWidget* parent) {
  QGroupBox* g = MakeGroup(parent, "GroupBox11", "回数の微調整");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeLabel(g, nullptr, "計算開始の位置"), 0, 0);
  grid->addWidget(MakeEdit(g, "ListOffsetB", "1"), 0, 1);
  return g;
}

QGroupBox* BuildFilterGroup(QWidget* parent) {
  QGroupBox* g = MakeGroup(parent, "GroupBox8", "フィルタ");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeLabel(g, nullptr, "性格"), 0, 0);
  grid->addWidget(MakeCombo(g, "ListNatureFilter", NatureItems(true), 14), 0, 1);
  grid->addWidget(MakeLabel(g, nullptr, "特性"), 0, 2);
  grid->addWidget(MakeCombo(g, "ListAbilityFilter", {kAnyChoice, kAbility1, kAbility2}, 0), 0, 3);
  grid->addWidget(MakeLabel(g, nullptr, "性別値"), 1, 0);
  grid->addWidget(MakeEdit(g, "ListGenderFilter", "255"), 1, 1);
  grid->addWidget(MakeLabel(g, nullptr, "以下"), 1, 2);

  QGroupBox* ivs = MakeGroup(g, "GroupBox9", "個体値");
  auto* ivGrid = new QGridLayout(ivs);
  // Display order, with Speed last, to go with kStatLabels. ReadFrameListControls names the same
  // edits in storage order, with Speed fourth, so the two tables are not interchangeable.
  const char* names[6] = {"ListIVHPFilter",   "ListIVAtkFilter",  "ListIVDefFilter",
                          "ListIVSAtkFilter", "ListIVSDefFilter", "ListIVAgiFilter"};
  for (int i = 0; i < 6; ++i) {
    ivGrid->addWidget(MakeLabel(ivs, nullptr, kStatLabels[i]), 0, i);
    QLineEdit* e = MakeEdit(ivs, names[i], "0");
    e->setMaximumWidth(48);
    ivGrid->addWidget(e, 1, i);
  }
  ivGrid->addWidget(MakeLabel(ivs, nullptr, "以上"), 1, 6);
  grid->addWidget(ivs, 2, 0, 1, 4);

  grid->addWidget(MakeLabel(g, nullptr, "めざめるパワー"), 3, 0);
  grid->addWidget(MakeCombo(g, "ListHiddenTypeFilter", HiddenPowerItems(true), 0), 3, 1);
  grid->addWidget(MakeEdit(g, "ListHiddenValueFilter", "0"), 3, 2);
  grid->addWidget(MakeLabel(g, nullptr, "以上"), 3, 3);

  QGroupBox* shiny = MakeGroup(g, "GroupBox12", "色違い設定");
  auto* shinyGrid = new QGridLayout(shiny);
  shinyGrid->addWidget(MakeCheck(shiny, "ListisShiny", "色違い"), 0, 0, 1, 2);
  shinyGrid->addWidget(MakeLabel(shiny, nullptr, "ID"), 1, 0);
  shinyGrid->addWidget(MakeEdit(shiny, "ListTID", "0"), 1, 1);
  shinyGrid->addWidget(MakeLabel(shiny, nullptr, "裏ID"), 2, 0);
  shinyGrid->addWidget(MakeEdit(shiny, "ListSID", "0"), 2, 1);
  grid->addWidget(shiny, 4, 0, 1, 4);
  return g;
}

void MemoAddAll(const char* memo, const std::vector<std::string>& lines) {
  for (const auto& line : lines) MemoAdd(memo, line);
}

}  // namespace

QGroupBox* BuildStep2Group(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox7", "STEP-2 特定した乱数から以降出現する可能性のある個体値リストを出力する");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeLabel(g, nullptr, "シード"), 0, 0);
  grid->addWidget(MakeEdit(g, "ListSeed", "0"), 0, 1);
  grid->addWidget(MakeLabel(g, nullptr, "タイプ"), 0, 2);
  grid->addWidget(MakeCombo(g, "ListType", {kListTypeItems[0], kListTypeItems[1], kListTypeItems[2]}, 1), 0, 3);
  grid->addWidget(MakeLabel(g, nullptr, "シンクロ"), 1, 0);
  std::vector<std::string> sync = NatureItems(false);
  // Appended last so that the natures before it keep their item indexes; ReadFrameListControls
  // hands on the index of this combo, not its text.
  sync.push_back(kAllNaturesItem);
  grid->addWidget(MakeCombo(g, "ListSync", sync, 13), 1, 1);
  grid->addWidget(MakeLabel(g, nullptr, "出力行数"), 1, 2);
  grid->addWidget(MakeEdit(g, "ListCount", "65000"), 1, 3);
  grid->addWidget(MakeLabel(g, "Label60", "※とりあえず最大2億行まで"), 2, 0, 1, 3);
  QPushButton* run = MakeButton(g, "Button16", "リスト出力");
  OnClick(run, Button16Click);
  grid->addWidget(run, 2, 3);
  grid->addWidget(BuildOffsetGroup(g), 3, 0, 1, 4);
  grid->addWidget(BuildFilterGroup(g), 4, 0, 1, 4);
  // Built with the page as its parent; adding it to this grid makes Qt reparent it to the STEP-2
  // group.
  grid->addWidget(BuildInverseListGroup(page), 5, 0, 1, 4);
  return g;
}

FrameListForm ReadFrameListControls() {
  FrameListForm f;
  f.count = Text("ListCount");
  f.seed = Text("ListSeed");
  f.sync = ItemIndex("ListSync");
  f.type = Text("ListType");
  f.start = Text("ListOffsetB");
  f.nature = Text("ListNatureFilter");
  f.ability = Text("ListAbilityFilter");
  f.genderMax = Text("ListGenderFilter");
  // Storage order: HP, Attack, Defense, Speed, Sp. Attack, Sp. Defense.
  const char* ivNames[6] = {"ListIVHPFilter",  "ListIVAtkFilter",  "ListIVDefFilter",
                            "ListIVAgiFilter", "ListIVSAtkFilter", "ListIVSDefFilter"};
  for (int i = 0; i < 6; ++i) f.ivMin[i] = Text(ivNames[i]);
  f.hpType = Text("ListHiddenTypeFilter");
  f.hpPower = Text("ListHiddenValueFilter");
  f.shiny = Checked("ListisShiny");
  f.tid = Text("ListTID");
  f.sid = Text("ListSID");
  return f;
}

void Button16Click() {
  // The button that starts the lists also stops them: a click during a run only asks the job to
  // stop and leaves the memo and the stored filter alone.
  if (ToolRun& job = ToolRun::Of("Button16", "行"); job.Running()) {
    job.Stop();
    return;
  }
  Ctl<QPlainTextEdit>("ListMemo")->clear();
  const FrameListReading reading = ReadFrameListForm(ReadFrameListControls(), ListMethodSetting());
  // A reading that failed at a later field still carries what came before it, so the lowered count
  // and the seed are shown first and the error is raised after them.
  if (reading.countLowered) {
    MemoAdd("ListMemo", kFrameCountLimitMessage);
    SetText("ListCount", std::to_string(kMaxFrameCount));
  }
  const FrameListRequest& rq = reading.request;
  // Without this test a bad count or seed text would put the default seed 0 into ListEncountSeed.
  if (reading.seedRead) {
    MemoAdd("CheckMemo", FrameListTraceLine(rq.seed));
    SetText("ListEncountSeed", HexSeed(rq.seed));
  }
  // Raised before the filter is stored and before the worker starts, so a bad field leaves the
  // window's last filter as it was.
  if (reading.error) throw *reading.error;
  // The filter stays with the window as the last run left it.
  WindowRecord<strShinyFilterRecord>() = rq.filter;

  // Gigabytes of lists ask first when they will not fit.
  if (!ConfirmOutputSpace(EstimateFrameListOutput(rq))) return;

  // The lists are written on a worker, from the request's own copy of the
  // filter and the pattern.
  ToolRun& job = ToolRun::Of("Button16", "行");
  // Number of lists used for the progress total. It is 26 only when dpRules is set, the kind is
  // Sync and all natures are chosen; in the other cases it is 2. With 65000 frames the total is
  // 130000 or 1690000 steps.
  const int lists = !rq.method.dpRules || rq.kind != FrameListKind::Sync || rq.syncIndex != kAllNatures ? 2 : 26;
  struct Outcome {
    std::vector<std::string> memo, uncorrectedMemo;
    FrameListOutcome out;
  };
  // Shared by the worker and the closing callback, so it lives until both are done with it.
  auto result = std::make_shared<Outcome>();
  job.Start(
      [rq, lists, result, &job](RunProgress& p) {
        // The captured request is const inside the lambda; the copy can take the progress pointer.
        FrameListRequest r = rq;
        r.run.progress = &p;
        // A negative count is raised to 0 first, as the cast to unsigned would make it a huge
        // total.
        p.total = static_cast<uint64_t>(std::max(r.run.count, 0)) * static_cast<uint64_t>(lists);
        result->out = WriteFrameLists(r, result->memo);
        // On this way out result->memo keeps its lines, and the closing callback shows them.
        if (!result->out.known || p.Halted()) return;
        // A filter file that could not be written is not offered to the
        // viewer; it opens while the uncorrected list is written.
        auto memo = std::make_shared<std::vector<std::string>>(result->memo);
        // The flag and the copy of the memo go into the posted call by value, because that call
        // may run while the worker is already clearing result->memo and writing the next list.
        const bool written = result->out.written;
        job.Post([memo, written] {
          MemoAddAll("ListMemo", *memo);
          if (written) GetDesktop().OpenFile(OutputPath(kFilterFileName));
        });
        // These lines have been posted; left here, they would be shown a second time by the
        // closing callback.
        result->memo.clear();
        WritePlainList(r, true, result->uncorrectedMemo);
      },
      [result](const RunProgress& p) {
        // Empty when the worker got as far as the uncorrected list, since its lines were posted
        // earlier.
        MemoAddAll("ListMemo", result->memo);
        if (!result->out.known) {
          MemoAdd("CheckMemo", kListFailedMessage);
          return;
        }
        MemoAddAll("ListMemo", result->uncorrectedMemo);
        if (p.Halted()) ReportStopped("ListMemo", StoppedText(p.lines));
      });
}
