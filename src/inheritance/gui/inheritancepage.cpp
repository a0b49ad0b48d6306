/*
 * Builds the controls for an egg search and a continuous egg list, and turns each button press
 * into a worker run that writes a text file. Controls are created under a name and read back by
 * that name, so the names in the Build functions and in the readers must agree. The click handlers
 * read the controls before the run starts and give the worker copies of the values. The date seed
 * state is copied in the same way and stored back when the search has ended.
 */
#include "inheritance/gui/inheritancepage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <memory>

#include "inheritance/inheritance.h"
#include "platform/convert.h"
#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"
#include "platform/qt/runner.h"

namespace {

// Columns in display order; the edits are numbered by stat index, so the Speed
// edit (index 3) stands in the last column.
constexpr const char* kColumns[6] = {"HP", "攻撃", "防御", "特攻", "特防", "素早"};
// Stat 3 goes to column 5, and stats 4 and 5 each move one column left to fill the gap. Only the
// edits need this mapping; the headings are already in display order.
constexpr int kColumnOfStat[6] = {0, 1, 2, 5, 3, 4};
constexpr const char* kParentEdits[2][6] = {{"PIV00", "PIV01", "PIV02", "PIV03", "PIV04", "PIV05"},
                                            {"PIV10", "PIV11", "PIV12", "PIV13", "PIV14", "PIV15"}};
constexpr const char* kFilterEdits[6] = {"IFIV0", "IFIV1", "IFIV2", "IFIV3", "IFIV4", "IFIV5"};

// Flattens both parents into one array, six texts each: PIV12 lands at 1 * 6 + 2 = 8. Both click
// handlers rely on this order.
std::array<std::string, 12> ParentTexts() {
  std::array<std::string, 12> texts;
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < 6; ++k) texts[p * 6 + k] = Text(kParentEdits[p][k]);
  return texts;
}

// Copies the texts unparsed. ReadEggSearchForm does the parsing, so bad input is reported there
// and not here.
EggSearchForm ReadSearchControls() {
  EggSearchForm f;
  f.parents = ParentTexts();
  f.framesMin = Text("List2Min");
  f.framesMax = Text("List2Max");
  f.lowMax = Text("R4Range");
  f.limit = Text("List2Limit");
  f.trials = Text("List2Limit2");
  for (int k = 0; k < 6; ++k) f.ivMin[k] = Text(kFilterEdits[k]);
  f.hpType = ItemIndex("IFHPT");
  f.hpPower = Text("IFHPV");
  return f;
}

QLineEdit* SmallEdit(QWidget* parent, const char* name, const char* text, int width = 40) {
  QLineEdit* e = MakeEdit(parent, name, text);
  e->setMaximumWidth(width);
  return e;
}

QGroupBox* BuildParentGroup(QWidget* parent) {
  QGroupBox* g = MakeGroup(parent, "GroupBox19", "遺伝出力設定");
  auto* grid = new QGridLayout(g);
  for (int k = 0; k < 6; ++k) grid->addWidget(MakeLabel(g, nullptr, kColumns[k]), 0, k + 1);
  const char* rows[2] = {"先に預けた親の個体値", "後に預けた親の個体値"};
  for (int p = 0; p < 2; ++p) {
    grid->addWidget(MakeLabel(g, nullptr, rows[p]), p + 1, 0);
    // Row 0 holds the headings and column 0 the parent labels, hence the + 1 on both: PIV13 sits
    // in row 2, column 6.
    for (int k = 0; k < 6; ++k) grid->addWidget(SmallEdit(g, kParentEdits[p][k], "0"), p + 1, kColumnOfStat[k] + 1);
  }
  // Left-overs of the inheritance experiments; nothing reads them.
  grid->addWidget(MakeEdit(g, "ListInheritanceSeed", ""), 3, 0);
  grid->addWidget(MakeButton(g, "Button25", "テスト"), 3, 1, 1, 2);
  QPlainTextEdit* memo = MakeMemo(g, "testmemo2", "");
  memo->setMaximumHeight(48);
  grid->addWidget(memo, 4, 0, 1, 7);
  return g;
}

QGroupBox* BuildFilterGroup(QWidget* parent) {
  QGroupBox* g = MakeGroup(parent, "GroupBox16", "出力フィルタ");
  auto* v = new QVBoxLayout(g);
  QGroupBox* ivs = MakeGroup(g, "GroupBoxFilterIVs", "個体値");
  auto* grid = new QGridLayout(ivs);
  for (int k = 0; k < 6; ++k) {
    grid->addWidget(MakeLabel(ivs, nullptr, kColumns[k]), 0, k);
    // There is no label column in this grid, so the mapped column is used as it is and column 6
    // stays free for the 以上 label.
    grid->addWidget(SmallEdit(ivs, kFilterEdits[k], "0"), 1, kColumnOfStat[k]);
  }
  grid->addWidget(MakeLabel(ivs, nullptr, "以上"), 1, 6);
  v->addWidget(ivs);
  auto* hp = new QHBoxLayout;
  hp->addWidget(MakeLabel(g, nullptr, "めざめるパワー"));
  hp->addWidget(MakeCombo(g, "IFHPT", HiddenPowerItems(true), 0));
  hp->addWidget(SmallEdit(g, "IFHPV", "0"));
  hp->addWidget(MakeLabel(g, nullptr, "以上"));
  hp->addStretch();
  v->addLayout(hp);
  return g;
}

QGroupBox* BuildContinuousGroup(QWidget* parent) {
  QGroupBox* g = MakeGroup(parent, "GroupBox21", "ずれ確認用リスト出力");
  auto* grid = new QGridLayout(g);
  grid->addWidget(MakeLabel(g, nullptr, "初期シード"), 0, 0);
  grid->addWidget(MakeEdit(g, "List2ZureSeed", "0xFF180250"), 0, 1);
  QPushButton* out = MakeButton(g, "Button28", "出力");
  OnClick(out, Button28Click);
  grid->addWidget(out, 0, 2);
  grid->addWidget(MakeLabel(g, nullptr, "親の個体値は左の箱に入れてください"), 1, 0, 1, 3);
  return g;
}

}  // namespace

QWidget* BuildInheritanceGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox22",
                           "ランダムに日付っぽいシードを発生させて、そこから欲しいものが出てくるまで粘ってみるテスト");
  // No pointer is kept: the group is its QObject parent and deletes it.
  new InheritanceHandOvers(g);
  auto* outer = new QHBoxLayout(g);
  auto* left = new QVBoxLayout;
  left->addWidget(BuildParentGroup(g));
  left->addWidget(BuildFilterGroup(g));
  outer->addLayout(left);

  auto* right = new QGridLayout;
  right->addWidget(MakeLabel(g, nullptr, "適当に発生させる日付シードの下4桁の上限"), 0, 0, 1, 3);
  right->addWidget(MakeEdit(g, "R4Range", "0x2500"), 0, 3);
  right->addWidget(MakeLabel(g, nullptr, "育て屋に話しかけるまでに発生する乱数の回数"), 1, 0);
  right->addWidget(SmallEdit(g, "List2Min", "4", 60), 1, 1);
  right->addWidget(MakeLabel(g, nullptr, "～"), 1, 2);
  right->addWidget(SmallEdit(g, "List2Max", "4", 60), 1, 3);
  right->addWidget(MakeLabel(g, nullptr, "目標出力行数"), 2, 0, 1, 3);
  right->addWidget(MakeEdit(g, "List2Limit", "1"), 2, 3);
  right->addWidget(MakeLabel(g, nullptr, "最大検索回数"), 3, 0, 1, 3);
  right->addWidget(MakeEdit(g, "List2Limit2", "99999"), 3, 3);
  QPushButton* start = MakeButton(g, "Button21", "計算開始");
  OnClick(start, Button21Click);
  right->addWidget(start, 4, 3);
  right->addWidget(BuildContinuousGroup(g), 5, 0, 1, 4);
  // Row 6 is empty and takes the spare height, which keeps the controls together at the top.
  right->setRowStretch(6, 1);
  outer->addLayout(right);
  return g;
}

namespace {

// Writes the file on a worker run of the button's tool; the file is opened
// once the run has ended, unless it was stopped or a write failed.
void StartEggFile(const char* button, std::shared_ptr<OutputFile> file, std::function<void(RunProgress&)> work,
                  std::function<void()> after = nullptr) {
  // The click handlers look up the run by the same button name to see whether it is going, so the
  // name passed here must match theirs.
  StartFileRun(ToolRun::Of(button, "個"), file,
               [work = std::move(work)](RunProgress& p) {
                 work(p);
                 return true;
               },
               {nullptr, std::move(after)});
}

}  // namespace

// The button also stops its own run: a click during a search only asks it to stop and returns,
// before the output file is opened again.
void Button21Click() {
  if (ToolRun& job = ToolRun::Of("Button21", "個"); job.Running()) {
    job.Stop();
    return;
  }
  const std::string path = OutputPath(kEggSearchFile);
  // Shared, because the worker still writes to the file after this handler has returned.
  auto file = std::make_shared<OutputFile>();
  if (!file->Open(path)) {
    GetDesktop().ShowError(kCannotCreateMessage);
    return;
  }
  file->Write(EggSearchHeader());
  // A field that holds no number ends the run here; the file keeps its header
  // and is not opened.
  EggSearchReading reading = ReadEggSearchForm(ReadSearchControls());
  // Done before the throw, so the corrected start shows even when a later field holds no number.
  if (reading.framesMinLowered) SetText("List2Min", IntToStr(reading.request.framesMin));
  if (reading.error) throw *reading.error;

  // The worker steps its own copy of the date seed state; the state it
  // reached is kept once it has ended.
  const EggSearchRequest req = reading.request;
  auto state = std::make_shared<uint32_t>(DateSeedState());
  StartEggFile(
      "Button21", file,
      [req, state, file](RunProgress& p) {
        // The captured request is const inside the lambda, so the progress pointer goes into a
        // copy.
        EggSearchRequest q = req;
        q.progress = &p;
        const int64_t m = std::min(req.framesMin, req.framesMax);
        // Eggs are trials times frames: 10 trials over frames 4 to 6 make 10 * 3 = 30. Widening to
        // 64 bits before adding 1 avoids overflow at the largest framesMax, and negative trials
        // count as 0. The search may end sooner, once it has enough lines.
        const int64_t eggs = std::max<int64_t>(req.trials, 0) * (int64_t{req.framesMax} - m + 1);
        p.total = static_cast<uint64_t>(std::max<int64_t>(eggs, 0));
        RunEggIVSearch(q, *state, *file);
      },
      [state] { DateSeedState() = *state; });
}

void Button28Click() {
  if (ToolRun& job = ToolRun::Of("Button28", "個"); job.Running()) {
    job.Stop();
    return;
  }
  const std::string path = OutputPath(kEggListFile);
  auto file = std::make_shared<OutputFile>();
  if (!file->Open(path)) {
    GetDesktop().ShowError(kCannotCreateMessage);
    return;
  }
  file->Write(EggListHeader());
  // Read as 64 bits because a seed such as 0xFF180250 does not fit a signed 32-bit integer; the
  // cast keeps the low 32 bits.
  const uint32_t seed = static_cast<uint32_t>(StrToInt64(Text("List2ZureSeed")));
  std::array<int32_t, 12> parents;
  // A text without a number does not stop this list: an empty PIV12 counts as 90 + 2 = 92.
  ReadParentIVTexts(ParentTexts(), parents.data());
  // Passes no closing step, since this list leaves the date seed state alone.
  StartEggFile("Button28", file, [seed, parents, file](RunProgress& p) {
    p.total = kEggListLines;
    WriteEggIVList(seed, parents.data(), kEggListLines, *file, &p);
  });
}

InheritanceHandOvers::InheritanceHandOvers(QWidget* group) : QObject(group) {}

// Only fills in the edit and asks for the page; the list is not started until its button is
// clicked.
void InheritanceHandOvers::takeSeed(uint32_t seed) {
  SetText("List2ZureSeed", HexSeed(seed));
  emit wantShown();
}

namespace {
struct DateSeedRecord {
  uint32_t state = 0;
};
}  // namespace

// Returns a reference so that the search can store its final state through it. The state is 0
// until something sets it.
uint32_t& DateSeedState() { return WindowRecord<DateSeedRecord>().state; }
