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
  grid->addWidget(BuildInverseListGroup(page), 5, 0, 1, 4);
  return g;
}

void ReadFrameListFilter() {
  strShinyFilterRecord& f = strShinyFilter;
  f.natureText = Text("ListNatureFilter");
  f.abilityText = Text("ListAbilityFilter");
  f.genderBound = static_cast<uint8_t>(StrToIntDef(Text("ListGenderFilter"), 0));
  // Storage order: HP, Attack, Defense, Speed, Sp. Attack, Sp. Defense.
  const char* ivNames[6] = {"ListIVHPFilter",  "ListIVAtkFilter",  "ListIVDefFilter",
                            "ListIVAgiFilter", "ListIVSAtkFilter", "ListIVSDefFilter"};
  for (int i = 0; i < 6; ++i) f.ivMin[i] = static_cast<uint8_t>(StrToIntDef(Text(ivNames[i]), 16));
  f.hpTypeText = Text("ListHiddenTypeFilter");
  f.hpMinPower = StrToIntDef(Text("ListHiddenValueFilter"), 0);
  f.shinyOnly = Checked("ListisShiny");
  const uint32_t tid = static_cast<uint32_t>(StrToInt(Text("ListTID")));
  const uint32_t sid = static_cast<uint32_t>(StrToInt(Text("ListSID")));
  f.tsv = tid ^ sid;
}

void Button16Click() {
  if (ToolRun& job = ToolRun::Of("Button16", "行"); job.Running()) {
    job.Stop();
    return;
  }
  Ctl<QPlainTextEdit>("ListMemo")->clear();
  FrameListRun run;
  run.count = StrToInt(Text("ListCount"));
  if (run.count > kMaxFrameCount) {
    run.count = kMaxFrameCount;
    MemoAdd("ListMemo", kFrameCountLimitMessage);
    SetText("ListCount", std::to_string(kMaxFrameCount));
  }
  const uint32_t seed = StrToU32(Text("ListSeed"));
  MemoAdd("CheckMemo", FrameListTraceLine(seed));
  const int32_t syncIndex = ItemIndex("ListSync");
  SetText("ListEncountSeed", HexSeed(seed));
  const std::string type = Text("ListType");
  run.offset = StartOffsetFrom(StrToInt64(Text("ListOffsetB")));
  ReadFrameListFilter();

  // Gigabytes of lists ask first when they will not fit.
  if (!ConfirmOutputSpace(EstimateFrameListOutput(seed, type, syncIndex, run))) return;

  // The lists are written on a worker; it reads its own copy of the filter
  // and the pattern.
  ToolRun& job = ToolRun::Of("Button16", "行");
  const strShinyFilterRecord filter = strShinyFilter;
  const ListMethodSettingRecord method = ListMethodSetting;
  const int lists = !method.dpRules || type != kListTypeItems[1] || syncIndex != kAllNatures ? 2 : 26;
  struct Outcome {
    std::vector<std::string> memo, uncorrectedMemo;
    FrameListOutcome out;
  };
  auto result = std::make_shared<Outcome>();
  job.Start(
      [=, &job](RunProgress& p) {
        strShinyFilter = filter;
        ListMethodSetting = method;
        p.total = static_cast<uint64_t>(std::max(run.count, 0)) * static_cast<uint64_t>(lists);
        FrameListRun r = run;
        r.progress = &p;
        result->out = WriteFrameLists(seed, type, syncIndex, r, result->memo);
        if (!result->out.known || p.Halted()) return;
        // A filter file that could not be written is not offered to the
        // viewer; it opens while the uncorrected list is written.
        auto memo = std::make_shared<std::vector<std::string>>(result->memo);
        const bool written = result->out.written;
        job.Post([memo, written] {
          MemoAddAll("ListMemo", *memo);
          if (written) GetDesktop().OpenFile(OutputPath(kFilterFileName));
        });
        result->memo.clear();
        WritePlainList(seed, true, r, result->uncorrectedMemo);
      },
      [result](const RunProgress& p) {
        MemoAddAll("ListMemo", result->memo);
        if (!result->out.known) {
          MemoAdd("CheckMemo", kListFailedMessage);
          return;
        }
        MemoAddAll("ListMemo", result->uncorrectedMemo);
        if (p.Halted()) ReportStopped("ListMemo", StoppedText(p.lines));
      });
}
