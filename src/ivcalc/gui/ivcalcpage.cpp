/*
 * Builds the IV calculator page and connects its three steps: reading the stats, showing the IV
 * sets they allow, and looking those sets up as seeds. Widgets are found by object name, and the
 * same names are the keys in the settings file. Calculate is the common path: the calculate,
 * hand-over and identify buttons all go through it, so the sets on screen match the inputs just
 * read. Identification then runs through ToolRun and fills the table model, whose rows can pass
 * their seed on by signal. Settings may be loaded or saved only while the page exists, since both
 * work on its widgets.
 */
#include "ivcalc/gui/ivcalcpage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/species.h"
#include "core/values.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/qt/gui.h"
#include "platform/qt/pagekit.h"
#include "platform/qt/runner.h"

namespace {

constexpr const char* kSection = "IvCalc";
// Serves both as the first combo item and as the saved default of two combos. The two uses must
// stay the same text, because settings are compared by text.
constexpr const char* kNone = "なし";
constexpr const char* kIdentifyCaption = "この個体値で検索";
// Shared by the edit and its entry in Fields. If they differed, an untouched page would look
// changed and be written to the settings.
constexpr const char* kLimitDefault = "10000";

// Edit names of line k, display column d.
std::string LevelName(int k) { return "IvLevel" + std::to_string(k); }
std::string StatName(int k, int d) { return "IvStat" + std::to_string(k) + std::to_string(d); }
std::string EvName(int k, int d) { return "IvEv" + std::to_string(k) + std::to_string(d); }
std::string PatternName(size_t p) { return "IvPattern" + std::to_string(p); }

// Inputs remembered in settei.ini (keyed by their names) with their
// defaults; check boxes as "1" and "0".
struct Field {
  std::string name, def;
  bool check = false;
};
// The one list that loading and saving both walk. An input added to the page is remembered only if
// it is listed here under its object name, with the default the page builds it with.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = [] {
    std::vector<Field> v = {{"IvSpecies", ""},           {"IvNature", kNatureNames[0]},
                            {"IvCharacteristic", kNone}, {"IvHPType", kNone},
                            {"IvHPPower", ""},           {"IvLimit", kLimitDefault}};
    for (size_t p = 0; p < 3; ++p) v.push_back({PatternName(p), "1", true});
    // Every line the page can offer is listed, including those still hidden, so their contents are
    // kept as well.
    for (int k = 0; k < IvCalcPage::kLines; ++k) {
      v.push_back({LevelName(k), ""});
      for (int d = 0; d < 6; ++d) v.push_back({StatName(k, d), ""});
      for (int d = 0; d < 6; ++d) v.push_back({EvName(k, d), ""});
    }
    return v;
  }();
  return fields;
}

// The width is an upper bound in pixels, not a fixed size.
QLineEdit* Edit(QWidget* parent, const std::string& name, const char* text, int width) {
  QLineEdit* e = MakeEdit(parent, name.c_str(), text);
  e->setMaximumWidth(width);
  return e;
}

// A combo whose items carry their values; "なし" first with -1 when withNone.
QComboBox* ValueCombo(QWidget* parent, const char* name, const std::vector<std::pair<std::string, int>>& items,
                      bool withNone) {
  // The value travels as item data, so ReadForm does not depend on an item's position: with "なし"
  // in front, value 0 sits at index 1.
  QComboBox* c = MakeCombo(parent, name, {}, 0, false);
  if (withNone) c->addItem(Q(kNone), QVariant::fromValue(-1));
  for (const auto& [text, value] : items) c->addItem(Q(text), QVariant::fromValue(value));
  // Selects "なし" when present, otherwise the first item, so currentData has a value from the
  // start.
  c->setCurrentIndex(0);
  return c;
}

// An item's value is its position in names, so the array's order must be that of the numbers the
// calculator expects.
std::vector<std::pair<std::string, int>> Numbered(const auto& names) {
  std::vector<std::pair<std::string, int>> v;
  for (size_t i = 0; i < names.size(); ++i) v.emplace_back(names[i], static_cast<int>(i));
  return v;
}

std::vector<std::pair<std::string, int>> Characteristics() {
  std::vector<std::pair<std::string, int>> v;
  for (int d = 0; d < 6; ++d) {
    // Items are listed in display order but valued by storage order. The fourth group, C, is
    // storage stat 4 and so carries the values 20 to 24.
    const int s = kDisplayToStorage[static_cast<size_t>(d)];
    for (int m = 0; m < 5; ++m) v.emplace_back(kCharacteristicJa[s][m], s * 5 + m);
  }
  return v;
}

}  // namespace

// The new page is a child of the given widget, which therefore deletes it.
void BuildIvCalcPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new IvCalcPage(page));
}

IvCalcPage::IvCalcPage(QWidget* parent) : QWidget(parent) {
  setObjectName("IvCalcPage");
  auto* v = new QVBoxLayout(this);
  QWidget* inputs = BuildInputs();
  QWidget* results = BuildResults();
  AddSettingsAndTools(v, this, {inputs, results}, BuildIdentify());
}

// ---- The creature and its stats ----

QWidget* IvCalcPage::BuildInputs() {
  QGroupBox* box = MakeGroup(this, "IvInputs", "能力値から個体値");
  auto* v = new QVBoxLayout(box);
  QLineEdit* species = Edit(box, "IvSpecies", "", 200);
  QStringList names;
  for (const std::string& n : SpeciesEntryNames()) names << Q(n);
  // Suggestions match the typed text anywhere in a name, ignoring case, so typing a form's name
  // also finds its entry. The completer only suggests: free text stays possible and is checked
  // when the form is read.
  auto* completer = new QCompleter(names, species);
  completer->setObjectName("IvSpeciesCompleter");
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  species->setCompleter(completer);
  v->addLayout(MakeRow({MakeLabeled(box, "ポケモン", species),
                        MakeLabeled(box, "性格", ValueCombo(box, "IvNature", Numbered(kNatureNames), false)),
                        MakeLabeled(box, "個性", ValueCombo(box, "IvCharacteristic", Characteristics(), true)),
                        MakeLabeled(box, "めざパ", ValueCombo(box, "IvHPType", Numbered(kHiddenPowerTypeNames), true)),
                        MakeLabeled(box, "威力", Edit(box, "IvHPPower", "", 40))}));
  // Column 0 holds the level, 1 to 6 the stats, 7 a narrow gap, 8 to 13 the EVs, and 14 takes the
  // spare width.
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("レベル", box), 0, 0);
  for (int d = 0; d < 6; ++d) {
    grid->addWidget(new QLabel(kStatLabels[static_cast<size_t>(d)], box), 0, d + 1);
    grid->addWidget(new QLabel(Q(std::string("努力値") + kStatLabels[static_cast<size_t>(d)]), box), 0, d + 8);
  }
  // The edits of all lines are created at once and only the first is shown. Loading, saving and
  // AddLine look them up by name and rely on their existence.
  for (int k = 0; k < kLines; ++k) {
    std::vector<QWidget*> line = {Edit(box, LevelName(k), "", 40)};
    for (int d = 0; d < 6; ++d) line.push_back(Edit(box, StatName(k, d), "", 50));
    for (int d = 0; d < 6; ++d) line.push_back(Edit(box, EvName(k, d), "", 40));
    for (size_t c = 0; c < line.size(); ++c) {
      // Index 0 to 6 is the level and the stats. From index 7 on the column moves one to the right
      // to leave the gap free, so the first EV lands in column 8.
      grid->addWidget(line[c], k + 1, static_cast<int>(c < 7 ? c : c + 1));
      // Must agree with the initial shownLines_ of 1.
      line[c]->setVisible(k == 0);
    }
  }
  grid->setColumnMinimumWidth(7, 12);
  grid->setColumnStretch(14, 1);
  v->addLayout(grid);
  QPushButton* add = MakeButton(box, "IvAddLine", "行を追加");
  OnClick(add, [this] { AddLine(); });
  QPushButton* run = MakeButton(box, "IvCalcRun", "計算");
  OnClick(run, [this] { CalcClick(); });
  v->addLayout(MakeRow({add, run, new QLabel("同じ個体の別のレベルの能力値は行を追加して入力できます", box)}));
  return box;
}

// Row 1 shows the IVs the stats alone allow, row 2 what remains after the narrowing. The labels
// start empty and are filled by ShowResult, which finds them by these names in display order.
QWidget* IvCalcPage::BuildResults() {
  QGroupBox* box = MakeGroup(this, "IvResults", "個体値");
  auto* v = new QVBoxLayout(box);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("能力値に合う", box), 1, 0);
  grid->addWidget(new QLabel("絞り込み後", box), 2, 0);
  for (int d = 0; d < 6; ++d) {
    grid->addWidget(new QLabel(kStatLabels[static_cast<size_t>(d)], box), 0, d + 1);
    grid->addWidget(MakeLabel(box, ("IvFits" + std::to_string(d)).c_str(), ""), 1, d + 1);
    grid->addWidget(MakeLabel(box, ("IvSet" + std::to_string(d)).c_str(), ""), 2, d + 1);
    grid->setColumnMinimumWidth(d + 1, 80);
  }
  grid->setColumnStretch(7, 1);
  v->addLayout(grid);
  QPushButton* toSearch = MakeButton(box, "IvToSearch", "探索の個体値にする");
  OnClick(toSearch, [this] { SearchSetsClick(); });
  v->addLayout(MakeRow({MakeLabel(box, "IvCombinations", ""), MakeLabel(box, "IvCalcStatus", ""), toSearch}));
  return box;
}

// ---- Identification ----

QWidget* IvCalcPage::BuildIdentify() {
  QGroupBox* box = MakeGroup(this, "IvIdentify", "個体値からシードを特定");
  auto* v = new QVBoxLayout(box);
  auto* patterns = new QHBoxLayout;
  patterns->addWidget(new QLabel("パターン", box));
  // Check box p stands for the pattern with value p, so kListMethodItems, PatternName and
  // ListPattern must share one order.
  for (size_t p = 0; p < 3; ++p) patterns->addWidget(MakeCheck(box, PatternName(p).c_str(), kListMethodItems[p], true));
  patterns->addStretch(1);
  v->addLayout(patterns);
  QPushButton* run = MakeButton(box, "IvIdentifyRun", kIdentifyCaption);
  // The same button starts and stops the search; IdentifyClick decides which.
  OnClick(run, [this] { IdentifyClick(); });
  v->addLayout(MakeRow({MakeLabeled(box, "ID", Edit(box, "IvTID", "0", 70)),
                        MakeLabeled(box, "裏ID", Edit(box, "IvSID", "0", 70)),
                        MakeLabeled(box, "最大件数", Edit(box, "IvLimit", kLimitDefault, 80)), run}));
  progress_ = AddRunProgress(v, box, "IvIdentifyProgress", "IvIdentifyStatus");
  table_ = new ResultTable(box, "IvIdentifyTable", "個体値から検索.csv");
  model_ = new ResultModel<IdentifyRangesRow>(IdentifyRangesColumns());
  // Shiny rows are the ones the table marks.
  model_->SetMarker([](const IdentifyRangesRow& r) { return r.shiny; });
  table_->SetModel(model_);
  table_->SetHeaderTip("シード",
                       "性格値を決める乱数の直前のシード (STEP-1 が出す現在のシード)。"
                       "開始シードからパターンにより 6 または 7 回進めたシードです");
  table_->SetHeaderTip("開始シード", "この個体の乱数が始まるシード (リストの 0 フレーム目)");
  // The row actions pass only a row number; the handlers fetch the row from model_.
  table_->AddRowAction("IvRowToList", "STEP-2のシードにする", [this](int row) { RowToList(row); });
  table_->AddRowAction("IvRowToCalibration", "キャリブレーションの出たシードにする",
                       [this](int row) { RowToCalibration(row); });
  table_->AddRowAction("IvRowToInverse", "逆算リストを出す", [this](int row) { RowToInverseList(row); });
  AddTableWithCsv(v, box, table_, "IvIdentifyCsv");
  return box;
}

// ---- Lines of stats ----

void IvCalcPage::AddLine() {
  if (shownLines_ >= kLines) return;
  const int k = shownLines_++;
  findChild<QLineEdit*>(Q(LevelName(k)))->setVisible(true);
  for (int d = 0; d < 6; ++d) {
    findChild<QLineEdit*>(Q(StatName(k, d)))->setVisible(true);
    findChild<QLineEdit*>(Q(EvName(k, d)))->setVisible(true);
  }
  // The button is disabled once the last line is visible; the test at the top covers other
  // callers.
  findChild<QAbstractButton*>("IvAddLine")->setEnabled(shownLines_ < kLines);
}

void IvCalcPage::ShowFilledLines() {
  int last = 0;
  for (int k = 0; k < kLines; ++k) {
    bool filled = !EditText(Q(LevelName(k))).empty();
    for (int d = 0; d < 6; ++d) filled = filled || !EditText(Q(StatName(k, d))).empty();
    if (filled) last = k;
  }
  while (shownLines_ <= last) AddLine();
}

// ---- Reading and calculating ----

std::string IvCalcPage::EditText(const QString& name) const { return S(findChild<QLineEdit*>(name)->text()); }

// Collects texts without checking them; ReadIvCalcForm does that. Only shown lines are read, so
// leftovers in a hidden line cannot affect the result.
IvCalcForm IvCalcPage::ReadForm() const {
  IvCalcForm f;
  f.species = EditText("IvSpecies");
  f.nature = findChild<QComboBox*>("IvNature")->currentData().toInt();
  f.characteristic = findChild<QComboBox*>("IvCharacteristic")->currentData().toInt();
  f.hpType = findChild<QComboBox*>("IvHPType")->currentData().toInt();
  f.hpPower = EditText("IvHPPower");
  for (int k = 0; k < shownLines_; ++k) {
    IvStatLineForm line;
    line.level = EditText(Q(LevelName(k)));
    for (int d = 0; d < 6; ++d) {
      line.stats[static_cast<size_t>(d)] = EditText(Q(StatName(k, d)));
      line.evs[static_cast<size_t>(d)] = EditText(Q(EvName(k, d)));
    }
    f.lines.push_back(line);
  }
  return f;
}

IvCalcResult IvCalcPage::Calculate(IvCalcRequest& rq) {
  // A field that cannot be read leaves no sets of earlier stats beside its message.
  IvCalcResult cleared;
  // An error with default values is enough to make ShowResult blank the sets and the combination
  // count.
  cleared.error = IvCalcError{};
  ShowResult(cleared);
  // ShowResult has just written a text for that placeholder error, so the status is emptied again.
  SetText("IvCalcStatus", "");
  // May throw a ConvertError, which passes to the caller and leaves the page blanked. Stats that
  // no IV gives do not throw here; they come back in the result's error.
  rq = ReadIvCalcForm(ReadForm());
  const IvCalcResult r = CalculateIVs(rq);
  ShowResult(r);
  return r;
}

// An error blanks both rows of sets and the count, and its text goes to the status. Without one, a
// count of 0 is still shown, together with the message that nothing fits the characteristic and
// Hidden Power.
void IvCalcPage::ShowResult(const IvCalcResult& r) {
  for (int d = 0; d < 6; ++d) {
    const int s = kDisplayToStorage[static_cast<size_t>(d)];
    SetText(("IvFits" + std::to_string(d)).c_str(), r.error ? "" : IvSetText(r.fits[s]));
    SetText(("IvSet" + std::to_string(d)).c_str(), r.error ? "" : IvSetText(r.narrowed.sets[s]));
  }
  SetText("IvCombinations", r.error ? "" : "組み合わせ " + std::to_string(r.combinations) + " 通り");
  if (r.error)
    SetText("IvCalcStatus", IvCalcErrorText(*r.error));
  else
    SetText("IvCalcStatus", r.combinations ? "" : "個性とめざめるパワーに合う組み合わせがありません");
}

// An IvCalcError stays in the status label here, while the search hand-over and the identification
// raise it as a ConvertError.
void IvCalcPage::CalcClick() {
  IvCalcRequest rq;
  Calculate(rq);
}

void IvCalcPage::SearchSetsClick() {
  IvCalcRequest rq;
  const IvCalcResult r = Calculate(rq);
  // Thrown before the signal, so sets from stats with an error are not handed over.
  if (r.error) throw ConvertError(IvCalcErrorText(*r.error));
  emit ivSetsForSearch(r.narrowed);
}

void IvCalcPage::IdentifyClick() {
  ToolRun& run = ToolRun::Of(findChild<QAbstractButton*>("IvIdentifyRun"), "組");
  // A click during a run only asks it to stop; the inputs are not read and no new run starts.
  if (run.Running()) {
    run.Stop();
    return;
  }
  IvCalcRequest calc;
  const IvCalcResult r = Calculate(calc);
  if (r.error) throw ConvertError(IvCalcErrorText(*r.error));
  // Without a remaining combination there is nothing to look up, so the search is refused before
  // it starts.
  if (r.combinations == 0) throw ConvertError("個性とめざめるパワーに合う組み合わせがありません");
  IvIdentifyForm f;
  for (size_t p = 0; p < 3; ++p) f.patterns[p] = findChild<QCheckBox*>(Q(PatternName(p)))->isChecked();
  f.tid = EditText("IvTID");
  f.sid = EditText("IvSID");
  f.limit = EditText("IvLimit");
  // Read before the progress bar and status are touched, so a bad ID, limit or pattern choice
  // leaves them as they were.
  const IdentifyRangesRequest rq = ReadIvIdentify(f, calc, r.narrowed);
  ResetShare(progress_);
  SetText("IvIdentifyStatus", "計算中…");
  // A QPointer turns null when its widget is deleted. The callbacks below test it, because they
  // may be called after the bar is gone.
  QPointer<QProgressBar> shown(progress_);
  run.StartRows<IdentifyRangesRow, IdentifyRangesResult>(
      model_,
      [rq](RunProgress& p, const IdentifyRangesSink& sink) {
        // The captured request is const inside the lambda, so a copy receives this run's progress
        // and sink.
        IdentifyRangesRequest q = rq;
        q.progress = &p;
        q.sink = sink;
        return IdentifyFromRanges(q);
      },
      [shown](const IdentifyRangesResult& out, const RunProgress&) {
        // A stopped run reports the rows found so far and leaves before the bar is set to its end
        // state.
        if (out.halted) {
          SetText("IvIdentifyStatus", StoppedRowsText(out.found));
          ReportStopped(nullptr, StoppedRowsText(out.found));
          return;
        }
        if (shown) ShowRowsEnd(shown, out.limitReached, out.found);
        std::string text = std::to_string(out.found) + "件";
        if (out.limitReached) text += " (最大件数に達したので終了しました)";
        SetText("IvIdentifyStatus", text);
      },
      [shown](const RunProgress& p) {
        if (shown) ShowShare(shown, p);
      });
}

// ---- Hand-overs ----

void IvCalcPage::RowToList(int row) { emit seedForList(model_->Row(row).seed); }
// Like its two neighbours, it sends the row's seed, not startSeed, which only the table shows.
void IvCalcPage::RowToCalibration(int row) { emit seedForCalibration(model_->Row(row).seed); }
void IvCalcPage::RowToInverseList(int row) { emit seedForInverseList(model_->Row(row).seed); }

// Replaces whatever IDs were typed. They are absent from Fields, so the page's own settings do not
// store them.
void IvCalcPage::takeTrainer(const Trainer& t) {
  findChild<QLineEdit*>("IvTID")->setText(QString::number(t.tid));
  findChild<QLineEdit*>("IvSID")->setText(QString::number(t.sid));
}

// ---- Settings ----

void LoadIvCalcPageSettings(const std::string& iniPath) {
  const IniFile ini(iniPath);
  for (const Field& f : Fields()) {
    const auto v = ini.Find(kSection, f.name.c_str());
    // A key missing from the file leaves the input as the page built it.
    if (!v) continue;
    if (f.check)
      Ctl<QCheckBox>(f.name.c_str())->setChecked(*v == "1");
    else
      SetText(f.name.c_str(), cp932::ToUtf8(*v));
  }
  // Has to follow the loop: only then do the edits hold the saved texts that decide which lines to
  // show.
  if (auto* page = ::Form()->findChild<IvCalcPage*>()) page->ShowFilledLines();
}

void SaveIvCalcPageSettings(const std::string& iniPath) {
  IniFile ini(iniPath);
  bool wrote = false;
  for (const Field& f : Fields()) {
    const std::string text = f.check ? (Checked(f.name.c_str()) ? "1" : "0") : Text(f.name.c_str());
    // A limit still at 10000 with no key in the file is skipped. Once 500 has been saved, going
    // back to 10000 is written as well, otherwise the next start would bring 500 back.
    if (text == f.def && !ini.Find(kSection, f.name.c_str())) continue;
    ini.WriteString(kSection, f.name.c_str(), cp932::FromUtf8(text));
    wrote = true;
  }
  // The file is saved only if at least one key was set, and a failure is shown to the user.
  if (wrote && !ini.Save()) GetDesktop().ShowError(SettingsNotSavedMessage(ini.Error()));
}
