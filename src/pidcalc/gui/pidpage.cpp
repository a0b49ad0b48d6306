/*
 * Builds the PID page and runs its tools, which go between IVs, PIDs and trainer IDs and show
 * their results in CheckMemo. The short tools read the edits, compute and fill the memo within the
 * click. The two long searches prepare their file on the window's side, then StartSearch runs the
 * rest on a worker that posts its memo lines back. Controls are found by name, and the listing
 * filter and the shiny filter stay in window records between runs. IV edits are shown in display
 * order but packed in storage order, so each crossing goes through kDisplayToStorage or a table in
 * storage order.
 */
#include "pidcalc/gui/pidpage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "core/filters.h"
#include "core/methods.h"
#include "core/values.h"
#include "pidcalc/pidcalc.h"
#include "platform/convert.h"
#include "platform/desktop.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"
#include "platform/qt/runner.h"

namespace {

// The window's recalculation switch: off only while Button3 ticks the
// pattern boxes.
struct RecalcSwitch {
  bool enabled = true;
};
// Returned by reference, so Button3Click can assign to the call itself.
bool& RecalcEnabled() { return WindowRecord<RecalcSwitch>().enabled; }

// IV edits in display order, with the storage index each one fills.
const char* const kIVEdits[6] = {"GIVHP", "GIVAtk", "GIVDef", "GIVSAtk", "GIVSDef", "GIVAgi"};
// Display order, as in kIVEdits; ReadShinySettings moves each text to its storage index.
const char* const kShinyIVEdits[6] = {"ShinyIVHPFilter",   "ShinyIVAtkFilter",  "ShinyIVDefFilter",
                                      "ShinyIVSAtkFilter", "ShinyIVSDefFilter", "ShinyIVAgiFilter"};
const char* const kDisplayLabels[6] = {"HP", "攻撃", "防御", "特攻", "特防", "素早"};

// Callers number from 1 for the check boxes and from 0 for the IV labels: Numbered("Check", 3) is
// "Check3". The c_str() of the result is valid only until the end of the full expression, so it
// must not be kept in a variable.
std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// The six IV edits, read in storage order (HP, Attack, Defense, Speed,
// Sp. Attack, Sp. Defense); the first text that is no integer raises the
// conversion error.
void ReadIVEdits(int32_t ivs[6]) {
  // Differs from kIVEdits in the place of GIVAgi: fourth here, last on screen.
  static const char* const kStorageEdits[6] = {"GIVHP", "GIVAtk", "GIVDef", "GIVAgi", "GIVSAtk", "GIVSDef"};
  std::array<std::string, 6> texts;
  for (int i = 0; i < 6; ++i) texts[i] = Text(kStorageEdits[i]);
  ReadIVTexts(texts, ivs);
}

TrainerIds ReadIdEdits() { return ReadTrainerIds(Text("TIDEdit"), Text("SIDEdit")); }

void MemoClear() { Ctl<QPlainTextEdit>("CheckMemo")->clear(); }
void MemoLines(const Lines& lines) {
  QPlainTextEdit* memo = Ctl<QPlainTextEdit>("CheckMemo");
  for (const std::string& l : lines) MemoAdd(memo, l);
}

// Goes through RunHandler, as the signal calls the lambda directly and not by way of OnClick.
// ListingRun itself checks the recalculation switch.
void ConnectRecalc(QCheckBox* box) {
  QObject::connect(box, &QCheckBox::toggled, box, [] { RunHandler(ListingRun); });
}

ShinySearchSettings ReadShinySettings() {
  ShinySearchSettings s;
  s.natureText = Text("ShinyNatureFilter");
  s.abilityText = Text("ShinyAbilityFilter");
  s.genderText = Text("ShinyGenderFilter");
  // Display index d is what the user sees; the settings want the storage index, so Speed, shown
  // last, does not land in the last slot.
  for (int d = 0; d < 6; ++d) s.ivMinText[kDisplayToStorage[d]] = Text(kShinyIVEdits[d]);
  s.hpTypeText = Text("ShinyIVHiddenPowerTypeFilter");
  s.hpPowerText = Text("ShinyIVHiddenPowerValueFilter");
  // Box n fills methodEnabled[n - 1]; PatternGrid gives box n the caption of MethodInfo(n - 1),
  // which keeps the two in step.
  for (int i = 0; i < 8; ++i) s.methodEnabled[i] = Checked(Numbered("ShinyCheck", i + 1).c_str());
  return s;
}

// Ends a search: the memo keeps only the closing line.
void FinishSearch(SearchOutcome r, const char* fileName, const char* doneLine) {
  // When the file cannot be created the memo keeps its text and only the error box appears. An
  // outcome without a branch here, such as Stopped, changes nothing on the page.
  if (r == SearchOutcome::CannotCreate) {
    GetDesktop().ShowError(kCannotCreateMessage);
  } else if (r == SearchOutcome::WriteFailed) {
    MemoClear();
    MemoAdd("CheckMemo", WriteFailedMessage(fileName));
    GetDesktop().ShowError(WriteFailedMessage(fileName));
  } else if (r == SearchOutcome::Done) {
    MemoClear();
    MemoAdd("CheckMemo", doneLine);
  }
}

// The eight pattern boxes, two to a row in member order, with "全部" beside
// the first row.
QGridLayout* PatternGrid(QWidget* parent, const char* prefix, bool recalc, const char* allName, void (*allClick)()) {
  // Made without a parent; the caller hands it to a box layout or a group, which takes ownership.
  auto* grid = new QGridLayout;
  for (int i = 0; i < 8; ++i) {
    // The first three patterns start ticked. The recalculation is connected only after MakeCheck
    // has returned, so setting up a box does not start a listing.
    QCheckBox* box = MakeCheck(parent, Numbered(prefix, i + 1).c_str(), MethodInfo(i).caption, i < 3);
    // Index 5, for example, goes to row 2, column 1.
    grid->addWidget(box, i / 2, i % 2);
    if (recalc) ConnectRecalc(box);
  }
  QPushButton* all = MakeButton(parent, allName, "全部");
  OnClick(all, allClick);
  grid->addWidget(all, 0, 2);
  grid->setColumnStretch(3, 1);
  return grid;
}

QGroupBox* BuildRandomGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox1", "乱数");
  auto* box = new QVBoxLayout(g);
  auto* ivs = new QGridLayout;
  for (int d = 0; d < 6; ++d) {
    ivs->addWidget(MakeLabel(g, Numbered("GIVLabel", d).c_str(), kDisplayLabels[d]), 0, d);
    ivs->addWidget(MakeEdit(g, kIVEdits[d], "31"), 1, d);
  }
  ivs->setColumnStretch(6, 1);
  box->addLayout(ivs);

  QPushButton* listing = MakeButton(g, "IVToPIDButton", "個体値から性格値を逆算");
  QPushButton* toCode = MakeButton(g, "Button15", "→");
  QPushButton* fromCode = MakeButton(g, "Button1", "←");
  OnClick(listing, ListingRun);
  OnClick(toCode, Button15Click);
  OnClick(fromCode, Button1Click);
  box->addLayout(MakeRow({listing, MakeEdit(g, "Edit1", "0x3FFFFFFF"), toCode, fromCode}));

  QLabel* pidLabel = MakeLabel(g, "GPIDLabel", "性格値");
  // The label is made and named but not shown; the edit beside it stands without a caption.
  pidLabel->setVisible(false);
  QPushButton* b9 = MakeButton(g, "Button9", "性格値から個体値を逆算");
  OnClick(b9, Button9Click);
  box->addLayout(MakeRow({pidLabel, MakeEdit(g, "GPID", "2034429810"), b9}));

  box->addLayout(MakeRow({MakeLabel(g, "TIDLabel", "ID"), MakeEdit(g, "TIDEdit", "34132"),
                          MakeLabel(g, "SIDLabel", "裏ID"), MakeEdit(g, "SIDEdit", "20589")}));
  QPushButton* chain = MakeButton(g, "z", "個体値とIDからポケトレ産色違い性格値を逆算");
  OnClick(chain, zClick);
  QPushButton* check = MakeButton(g, "checkIV", "個体値と性格値の整合性チェック（未完成）");
  OnClick(check, checkIVClick);
  box->addLayout(MakeRow({chain}));
  box->addLayout(MakeRow({check}));
  box->addWidget(MakeMemo(g, "CheckMemo", "pkmファイルを放り込むとチェックします"), 1);
  return g;
}

QGroupBox* BuildListingSettingsGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox2", "個体値から性格値を逆算の設定");
  auto* box = new QVBoxLayout(g);
  QComboBox* nature = MakeCombo(g, "NatureList", NatureItems(true), 0);
  QComboBox* ability = MakeCombo(g, "AblityList", {kAnyChoice, kAbility1, kAbility2}, 0);
  QLineEdit* gender = MakeEdit(g, "GenderValue", "0");
  box->addLayout(MakeRow({nature, ability, gender, MakeLabel(g, "Label_GenderValue", "以上")}));
  // With recalc set, each tick runs the listing again. The shiny group passes false for its own
  // grid, as its search is long and starts from a button.
  box->addLayout(PatternGrid(g, "Check", true, "Button3", Button3Click));
  box->addWidget(MakeLabel(g, "Label_Recalc", "項目を変えると再計算されます"));
  // Connected after the three controls have their start values, so building the page does not run
  // the listing; from here on each changed text does, including every keystroke in the gender
  // edit.
  QObject::connect(nature, &QComboBox::currentTextChanged, nature, [] { RunHandler(ListingRun); });
  QObject::connect(ability, &QComboBox::currentTextChanged, ability, [] { RunHandler(ListingRun); });
  QObject::connect(gender, &QLineEdit::textChanged, gender, [] { RunHandler(ListingRun); });
  return g;
}

QGroupBox* BuildShinyGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox3", "IDから色違い性格値と正規の個体値候補を逆算");
  auto* box = new QVBoxLayout(g);
  box->addWidget(MakeLabel(g, "sefEF", "左上の箱にIDを入力してください"));
  box->addLayout(MakeRow({MakeCombo(g, "ShinyNatureFilter", NatureItems(true), 14),
                          MakeCombo(g, "ShinyAbilityFilter", {kAnyChoice, kAbility1, kAbility2}, 0),
                          MakeEdit(g, "ShinyGenderFilter", "0"), MakeLabel(g, "Label_ShinyGender", "以上")}));
  auto* ivs = new QGridLayout;
  // These minimums start at 16, whereas the IV edits of the random group start at 31 and are exact
  // values.
  for (int d = 0; d < 6; ++d) {
    ivs->addWidget(MakeLabel(g, Numbered("ShinyIVLabel", d).c_str(), kDisplayLabels[d]), 0, d);
    ivs->addWidget(MakeEdit(g, kShinyIVEdits[d], "16"), 1, d);
  }
  ivs->setColumnStretch(6, 1);
  box->addLayout(ivs);
  box->addLayout(
      MakeRow({MakeCombo(g, "ShinyIVHiddenPowerTypeFilter", HiddenPowerItems(true), 0),
               MakeEdit(g, "ShinyIVHiddenPowerValueFilter", "0"), MakeLabel(g, "Label_ShinyHPValue", "以上")}));

  QGroupBox* patterns = MakeGroup(g, "GroupBox4", "パターン");
  // Set on the inner group itself, so Qt makes that group the owner of the grid.
  patterns->setLayout(PatternGrid(patterns, "ShinyCheck", false, "Button2", Button2Click));
  box->addWidget(patterns);

  QPushButton* warn = MakeButton(g, "Button6", "注意！");
  QPushButton* start = MakeButton(g, "Button5", "計算開始（かなり時間がかかります）");
  QPushButton* restricted = MakeButton(g, "Button8", "Restrictedの性格値を検索（上の設定を流用します）");
  OnClick(warn, Button6Click);
  OnClick(start, Button5Click);
  OnClick(restricted, Button8Click);
  box->addLayout(MakeRow({warn, start}));
  box->addLayout(MakeRow({restricted}));
  return g;
}

}  // namespace

void BuildPidPage(QWidget* page) {
  auto* outer = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  left->addWidget(BuildRandomGroup(page), 1);
  QPushButton* clear = MakeButton(page, "Button7", "テキストをクリア");
  QPushButton* copy = MakeButton(page, "Button4", "クリップボードにコピー");
  OnClick(clear, Button7Click);
  OnClick(copy, Button4Click);
  left->addLayout(MakeRow({clear, copy}));
  outer->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(BuildListingSettingsGroup(page));
  right->addWidget(BuildShinyGroup(page));
  right->addStretch();
  outer->addLayout(right, 1);
}

void Button7Click() { Ctl<QPlainTextEdit>("CheckMemo")->clear(); }

void Button4Click() {
  QPlainTextEdit* memo = Ctl<QPlainTextEdit>("CheckMemo");
  // The copy takes the memo's whole text; the selection only shows the user what was copied and
  // stays afterwards.
  memo->selectAll();
  GetDesktop().SetClipboardText(S(memo->toPlainText()));
}

void ListingRun() {
  // Stops the runs that Button3Click would otherwise cause while it ticks the boxes.
  if (!RecalcEnabled()) return;
  std::array<bool, 8> methods{};
  for (int i = 0; i < 8; ++i) methods[i] = Checked(Numbered("Check", i + 1).c_str());
  // The listing's settings stay with the window as the last run left them.
  strFilterRecord& filter = WindowRecord<strFilterRecord>();
  // Filled before the IVs are read: if an IV edit holds no integer, the window already has the new
  // settings, the memo is empty and no list follows.
  FillListingFilter(filter, Text("NatureList"), Text("AblityList"), Text("GenderValue"), methods);
  MemoClear();
  int32_t ivs[6];
  ReadIVEdits(ivs);
  MemoAdd("CheckMemo", ListingHeaderLine(ivs));
  MemoLines(ListPIDsFromIVs(filter, cIVs::Pack(ivs)));
}

void Button3Click() {
  // setChecked emits toggled for each box that changes, so without the switch up to eight listings
  // would run, one per newly ticked box. Nothing between the two assignments may leave early, or
  // the automatic listing would stay off.
  RecalcEnabled() = false;
  for (int i = 0; i < 8; ++i) Ctl<QCheckBox>(Numbered("Check", i + 1).c_str())->setChecked(true);
  RecalcEnabled() = true;
  // Called directly, so the listing runs once even when all the boxes were ticked before and no
  // signal came.
  ListingRun();
}

void Button9Click() {
  // Cleared before GPID is converted, so the old result does not remain beside an error.
  MemoClear();
  const uint32_t pid = PIDFromFloatText(Text("GPID"));
  MemoAdd("CheckMemo", PIDHeaderLine(pid));
  MemoLines(ListIVsFromPID(pid));
}

void Button15Click() {
  int32_t ivs[6];
  // Read completely before Edit1 is written, so a bad IV leaves the old code standing.
  ReadIVEdits(ivs);
  SetText("Edit1", IVCodeText(ivs));
}

void Button1Click() {
  int32_t ivs[6];
  SplitIVCode(static_cast<uint32_t>(StrToInt(Text("Edit1"))), ivs);
  // The inverse of reading: each display edit d takes the value at its storage index. The edits
  // are not connected to the listing, so filling them does not run it.
  for (int d = 0; d < 6; ++d) SetText(kIVEdits[d], std::to_string(ivs[kDisplayToStorage[d]]));
}

void zClick() {
  MemoClear();
  int32_t ivs[6];
  ReadIVEdits(ivs);
  const uint32_t composite = cIVs::Pack(ivs);
  const TrainerIds ids = ReadIdEdits();
  MemoAdd("CheckMemo", ChainShinyHeaderLine(ivs, ids.tid, ids.sid));
  Lines lines;
  // The composite is passed as two halves, the low 15 bits and what lies above them. The lines are
  // collected first and put into the memo after the search has returned.
  ChainShinySearch(composite & 0x7FFF, composite >> 15, ids.tid, ids.sid, 0, ChainMode::List, &lines);
  MemoLines(lines);
}

void checkIVClick() {
  // Unlike the other tools this one does not clear the memo, so results pile up below earlier
  // ones. The PID is converted before the IVs, so a bad PID is reported first.
  const uint32_t pid = StrToU32(Text("GPID"));
  int32_t ivs[6];
  ReadIVEdits(ivs);
  const uint32_t composite = cIVs::Pack(ivs);
  MemoAdd("CheckMemo", CheckLine(composite, pid));
  // The IDs are read only now: a bad ID still leaves the line above in the memo, and only the
  // record check is missing.
  const TrainerIds ids = ReadIdEdits();
  MemoAdd("CheckMemo", RecordCheck(pid, composite & 0x7FFF, (composite >> 15) & 0x7FFF, ids.tid, ids.sid));
}

// Adds to the memo without clearing it, so the results of several drops stay together.
void DropFiles(const std::vector<std::string>& paths) { MemoLines(CheckDroppedFiles(paths)); }

namespace {

// A search on a worker: the file and the question here, the rows there; the
// memo lines come as the search goes.
using SearchRest = std::function<SearchOutcome(const strShinyFilterRecord&, OutputFile&,
                                               const std::function<void(const std::string&)>&, RunProgress*)>;
void StartSearch(const char* button, SearchOutcome begun, const strShinyFilterRecord& filter,
                 std::shared_ptr<OutputFile> file, SearchRest rest, uint64_t steps, const char* fileName,
                 const char* doneLine) {
  // When the preparation did not end in Done there is nothing to run: the outcome is reported at
  // once and no worker starts.
  if (begun != SearchOutcome::Done) {
    FinishSearch(begun, fileName, doneLine);
    return;
  }
  ToolRun& job = ToolRun::Of(button, "シード");
  // Written by the worker and read by the closing callback; the shared pointer keeps it alive
  // after StartSearch has returned.
  auto outcome = std::make_shared<SearchOutcome>(SearchOutcome::Done);
  job.Start(
      [&job, filter, file, rest = std::move(rest), steps, outcome](RunProgress& p) {
        // The rest of the search gets the file and the filter held by this lambda, so both last as
        // long as the job. Each memo line is captured by value and posted, because Qt widgets may
        // be used only on the GUI thread.
        p.total = steps;
        *outcome = rest(
            filter, *file, [&job](const std::string& line) { job.Post([line] { MemoAdd("CheckMemo", line); }); }, &p);
      },
      [outcome, fileName, doneLine](const RunProgress& p) {
        // Handled here because FinishSearch has no branch for it; the rows of the memo stay and
        // the stop note follows them.
        if (*outcome == SearchOutcome::Stopped) {
          ReportStopped("CheckMemo", StoppedText(p.lines));
          return;
        }
        FinishSearch(*outcome, fileName, doneLine);
      });
}

bool AskOnDesktop(const std::string& q) { return GetDesktop().Confirm(q); }

}  // namespace

void Button5Click() {
  // While a search runs the same button stops it, before any edit is read or the stored filter is
  // changed.
  if (ToolRun& job = ToolRun::Of("Button5", "シード"); job.Running()) {
    job.Stop();
    return;
  }
  const TrainerIds ids = ReadIdEdits();
  // The filter stays with the window as the last run left it; the run gets
  // its own copy.
  strShinyFilterRecord& filter = WindowRecord<strShinyFilterRecord>();
  // Fills the window's record in place. StartSearch captures its filter by value for the worker,
  // so a later change to the record does not reach a running search.
  FillShinySearchFilter(filter, ReadShinySettings(), false);
  auto file = std::make_shared<OutputFile>();
  // Runs before the worker starts, so any question it puts through AskOnDesktop is asked within
  // the click. Its outcome decides in StartSearch whether a worker is needed.
  const SearchOutcome begun = BeginShinySearch(ids.tid, ids.sid, *file, AskOnDesktop);
  StartSearch(
      "Button5", begun, filter, file,
      [ids](const strShinyFilterRecord& f, OutputFile& out, const std::function<void(const std::string&)>& memo,
            RunProgress* p) { return ContinueShinySearch(f, ids.tid, ids.sid, out, memo, p); },
      kShinySearchSteps, "out.csv", kShinyDoneLine);
}

void Button8Click() {
  if (ToolRun& job = ToolRun::Of("Button8", "シード"); job.Running()) {
    job.Stop();
    return;
  }
  strShinyFilterRecord& filter = WindowRecord<strShinyFilterRecord>();
  // Reads the same shiny settings as Button5Click and overwrites the same window record, but
  // passes true as the last argument. The trainer IDs are not read, so a bad ID text does not hold
  // up this search.
  FillShinySearchFilter(filter, ReadShinySettings(), true);
  auto file = std::make_shared<OutputFile>();
  const SearchOutcome begun = BeginRestrictedSearch(*file, AskOnDesktop);
  // ContinueRestrictedSearch takes just the arguments of SearchRest and is passed as it is;
  // Button5Click needs a lambda to add the IDs.
  StartSearch("Button8", begun, filter, file, ContinueRestrictedSearch, kRestrictedSearchSteps, "Restricted.csv",
              kRestrictedDoneLine);
}

void Button2Click() {
  // No switch is needed as in Button3Click, because these boxes were built without the
  // recalculation.
  for (int i = 0; i < 8; ++i) Ctl<QCheckBox>(Numbered("ShinyCheck", i + 1).c_str())->setChecked(true);
}

void Button6Click() {
  // Only shows advice on the run time; it changes no setting and starts no search.
  GetDesktop().ShowMessage(
      "性格を「指定無し」にしていると、全ての性格値に対して計算を行うためものすごく時間がかかります。\n"
      "性格に何か指定されていたら処理時間が約25分の1になるので何か指定しておくことをおすすめします。\n"
      "性別値や特性を指定するとさらに速くなります");
}
