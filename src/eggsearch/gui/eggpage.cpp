/*
 * Builds the egg search page, runs the search from it and keeps its inputs in the settings file.
 * Controls are found by object name, and the same names serve as settings keys, so a renamed
 * control must change in the builders, Texts and the settings list together. A click on the run
 * button takes the page's texts through ReadBootEggForm into a request, which ToolRun searches
 * while rows go to the table's model. Row actions then emit the row's seed as signals, one of them
 * with values kept from the request that was searched.
 */
#include "eggsearch/gui/eggpage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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

constexpr const char* kSection = "EggSearch";
constexpr const char* kRunCaption = "検索";
constexpr const char* kDisplayLabels[6] = {"H", "A", "B", "C", "D", "S"};
// The 25 nature boxes share this one key, stored as a comma-separated list of names.
constexpr const char* kNaturesKey = "EggNatures";

// The page's numbered controls: prefix + index ("EggIVMin0", "EggNature07").
std::string Numbered(const char* prefix, int i, bool twoDigits = false) {
  std::string n = std::to_string(i);
  // 7 becomes "07", so nature 7's box is "EggNature07"; the IV edits keep a single digit.
  if (twoDigits && n.size() < 2) n.insert(n.begin(), '0');
  return prefix + n;
}
std::string NatureBox(int n) { return Numbered("EggNature", n, true); }

// Edits and combo boxes remembered in settei.ini (keyed by their names) with
// their defaults (a combo's by its text). The year starts at this year.
struct Field {
  std::string name;
  std::string def;
};
// The defaults here have to equal the texts the Build functions put into the controls, because
// saving compares against them: if they differed, an untouched page would already write keys.
// EggYear, EggTID and EggSID are left out, so the year and the IDs are neither loaded nor saved
// here.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = [] {
    std::vector<Field> f = {{"EggPart", kEggPartCaptions[0]},
                            {"EggMonth", ""},
                            {"EggDay", ""},
                            {"EggHour", ""},
                            {"EggMinute", ""},
                            {"EggSecond", ""},
                            {"EggDelayMin", "600"},
                            {"EggDelayMax", "700"},
                            {"EggAdvanceMin", "0"},
                            {"EggAdvanceMax", "50"},
                            {"EggLcgMin", "0"},
                            {"EggLcgMax", "50"},
                            {"EggSpecies", kAnyChoice},
                            {"EggAbility", kAnyChoice},
                            {"EggGender", kAnyChoice},
                            {"EggHPType", kAnyChoice},
                            {"EggHPPower", "30"},
                            {"EggMax", std::to_string(kMaxEggRows)}};
    // Four edits for each of the six stats, numbered in display order, add 24 keys.
    for (int d = 0; d < 6; ++d) {
      f.push_back({Numbered("EggParentA", d), "31"});
      f.push_back({Numbered("EggParentB", d), "31"});
      f.push_back({Numbered("EggIVMin", d), "0"});
      f.push_back({Numbered("EggIVMax", d), "31"});
    }
    return f;
  }();
  return fields;
}
constexpr const char* kChecks[] = {"EggMasuda", "EggShiny"};

QLineEdit* Edit(QWidget* parent, const std::string& name, const char* text, int width) {
  QLineEdit* e = MakeEdit(parent, name.c_str(), text);
  e->setMaximumWidth(width);
  return e;
}

std::string T(const std::string& name) { return Text(name.c_str()); }

// Lists the species of every number from 1 up, including those that do not hatch from an egg;
// ReadSpeciesName refuses these when the search starts.
std::vector<std::string> SpeciesItems() {
  std::vector<std::string> items{kAnyChoice};
  for (int d = 1; d < kDexCount; ++d) items.emplace_back(kSpeciesFacts[d].nameJa);
  return items;
}

// The checked natures' names separated by commas; none checked: any nature.
std::string CheckedNatures() {
  std::string names;
  for (int n = 0; n < 25; ++n) {
    if (!Checked(NatureBox(n).c_str())) continue;
    if (!names.empty()) names += ',';
    names += kNatureNames[static_cast<size_t>(n)];
  }
  return names;
}

void CheckNatures(const std::string& names) {
  // An empty list needs its own case: ReadNatureSet takes it as every nature and would check all
  // 25 boxes, where here it must clear them. The whole list is read before the first box changes,
  // so a bad name throws with the boxes untouched.
  const uint32_t set = names.empty() ? 0 : ReadNatureSet(names);
  for (int n = 0; n < 25; ++n) Ctl<QCheckBox>(NatureBox(n).c_str())->setChecked((set >> n) & 1);
}

}  // namespace

void BuildEggPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new EggPage(page));
}

EggPage::EggPage(QWidget* parent) : QWidget(parent) {
  setObjectName("EggPage");
  auto* v = new QVBoxLayout(this);
  auto* filterPane = new QWidget(this);
  auto* filters = new QHBoxLayout(filterPane);
  filters->setContentsMargins(0, 0, 0, 0);
  filters->addWidget(BuildPidFilters());
  filters->addWidget(BuildIvFilters(), 1);
  AddSettingsAndTools(v, this, {BuildWhen(), filterPane}, BuildResults());
  // Has to follow the builders, since it looks up the part combo and both filter groups by name
  // and uses the results without a null test.
  PartChanged();
}

// ---- The boots ----

QWidget* EggPage::BuildWhen() {
  QGroupBox* g = MakeGroup(this, "EggWhen", "起動の日時と待ち時間");
  auto* box = new QVBoxLayout(g);
  QComboBox* part = MakeCombo(g, "EggPart", {}, 0, false);
  // Each item carries its index as data, which PartChanged and Texts read back as the part.
  for (size_t i = 0; i < kEggPartCaptions.size(); ++i)
    part->addItem(Q(kEggPartCaptions[i]), QVariant::fromValue(static_cast<int>(i)));
  part->setCurrentIndex(0);
  // Connected after filling, because adding the first item to an empty combo already changes its
  // index and would call PartChanged while the page is still being built.
  connect(part, &QComboBox::currentIndexChanged, this, [this] { PartChanged(); });
  box->addLayout(MakeRow({MakeLabeled(g, "探す対象", part), MakeCheck(g, "EggMasuda", "国際結婚")}));
  const std::string year = std::to_string(QDate::currentDate().year());
  box->addLayout(MakeRow(
      {MakeLabeled(g, "年", Edit(g, "EggYear", year.c_str(), 60)), MakeLabeled(g, "月", Edit(g, "EggMonth", "", 60)),
       MakeLabeled(g, "日", Edit(g, "EggDay", "", 60)), MakeLabeled(g, "時", Edit(g, "EggHour", "", 60)),
       MakeLabeled(g, "分", Edit(g, "EggMinute", "", 60)), MakeLabeled(g, "秒", Edit(g, "EggSecond", "", 60))}));
  box->addWidget(MakeLabel(g, nullptr, "月から秒は 5 のように一つ、3-8 のように範囲、空欄で全部"));
  box->addLayout(
      MakeRow({MakeLabeled(g, "待ち時間", Edit(g, "EggDelayMin", "600", 80)),
               MakeLabeled(g, "～", Edit(g, "EggDelayMax", "700", 80)),
               MakeLabeled(g, "ID", Edit(g, "EggTID", "0", 70)), MakeLabeled(g, "裏ID", Edit(g, "EggSID", "0", 70))}));
  return g;
}

QWidget* EggPage::BuildPidFilters() {
  QGroupBox* g = MakeGroup(this, "EggPidFilters", "PID (タマゴができる時)");
  auto* box = new QVBoxLayout(g);
  box->addLayout(
      MakeRow({MakeLabeled(g, "MT消費", Edit(g, "EggAdvanceMin", "0", 60)),
               MakeLabeled(g, "～", Edit(g, "EggAdvanceMax", "50", 60)),
               MakeLabel(g, nullptr, "(0: 起動後最初の乱数。結果の「回数」と egg.txt の「n回目」は MT消費+1)")}));
  // The item texts are what Texts hands to the form's readers, so a new or changed choice here
  // must also be accepted by ReadAbility or ReadGender.
  box->addLayout(
      MakeRow({MakeLabeled(g, "ポケモン", MakeCombo(g, "EggSpecies", SpeciesItems(), 0, false)),
               MakeLabeled(g, "特性", MakeCombo(g, "EggAbility", {kAnyChoice, kAbility1, kAbility2}, 0, false)),
               MakeLabeled(g, "性別", MakeCombo(g, "EggGender", {kAnyChoice, "♂", "♀", "-"}, 0, false))}));
  box->addWidget(
      MakeLabel(g, nullptr, "ニドラン♀とイルミーゼのタマゴは PID の bit 15 でニドラン♂とバルビートになります"));
  auto* natures = new QGridLayout;
  // Five rows of five: nature 7 sits in row 1, column 2.
  for (int n = 0; n < 25; ++n)
    natures->addWidget(MakeCheck(g, NatureBox(n).c_str(), kNatureNames[static_cast<size_t>(n)]), n / 5, n % 5);
  box->addWidget(MakeLabel(g, nullptr, "性格 (チェック無し: 指定無し)"));
  box->addLayout(natures);
  QPushButton* clear = MakeButton(g, "EggNatureClear", "性格の指定を解除");
  OnClick(clear, [] { CheckNatures(""); });
  box->addLayout(MakeRow({clear, MakeCheck(g, "EggShiny", "色違いのみ")}));
  return g;
}

QWidget* EggPage::BuildIvFilters() {
  QGroupBox* g = MakeGroup(this, "EggIvFilters", "個体値 (受け取る時)");
  // The grid has seven columns, one for row captions and six for the stats. Row 0 holds the stat
  // labels and rows 1 to 4 the edits.
  auto* grid = new QGridLayout(g);
  const char* rows[4] = {"先に預けた親", "後に預けた親", "以上", "以下"};
  const char* prefixes[4] = {"EggParentA", "EggParentB", "EggIVMin", "EggIVMax"};
  const char* defaults[4] = {"31", "31", "0", "31"};
  for (int d = 0; d < 6; ++d) grid->addWidget(new QLabel(kDisplayLabels[d], g), 0, d + 1);
  for (int r = 0; r < 4; ++r) {
    grid->addWidget(new QLabel(Q(rows[r]), g), r + 1, 0);
    // The name ends in the display index d, which is how Texts and the settings find the edit
    // again.
    for (int d = 0; d < 6; ++d) grid->addWidget(Edit(g, Numbered(prefixes[r], d), defaults[r], 40), r + 1, d + 1);
  }
  // The wide cells span 4 + 3 = 7 columns, the full width; Hidden Power takes row 5 and the LCG
  // advances row 6.
  grid->addWidget(MakeLabeled(g, "LCG消費", Edit(g, "EggLcgMin", "0", 60)), 6, 0, 1, 4);
  grid->addWidget(MakeLabeled(g, "～", Edit(g, "EggLcgMax", "50", 60)), 6, 4, 1, 3);
  grid->addWidget(MakeLabeled(g, "めざパ", MakeCombo(g, "EggHPType", HiddenPowerItems(true), 0, false)), 5, 0, 1, 4);
  grid->addWidget(MakeLabeled(g, "威力", Edit(g, "EggHPPower", "30", 40)), 5, 4, 1, 3);
  return g;
}

QWidget* EggPage::BuildResults() {
  auto* w = new QWidget(this);
  auto* box = new QVBoxLayout(w);
  box->setContentsMargins(0, 0, 0, 0);
  QPushButton* run = MakeButton(w, "EggRun", kRunCaption);
  // The same button starts and stops, as SearchClick decides from the run's state.
  OnClick(run, [this] { SearchClick(); });
  box->addLayout(
      MakeRow({MakeLabeled(w, "最大件数", Edit(w, "EggMax", std::to_string(kMaxEggRows).c_str(), 80)), run}));
  progress_ = AddRunProgress(box, w, "EggProgress", "EggStatus");
  table_ = new ResultTable(w, "EggTable", "タマゴの起動.csv");
  // The first model has the columns for shown_'s initial part; SearchClick replaces it when
  // another part is searched.
  model_ = new ResultModel<BootEggRow>(BootEggColumns(shown_));
  table_->SetModel(model_);
  // The actions pass a row number that SeedOf looks up in the current model_, so they keep working
  // after the model is replaced.
  table_->AddRowAction("EggToTime", "初期シードの日時を調べる", [this](int row) { RowToTime(row); });
  table_->AddRowAction("EggToCal", "初期シードを調整の出たシードへ", [this](int row) { RowToCalibration(row); });
  table_->AddRowAction("EggToPidList", "初期シードでタマゴのPIDリストへ", [this](int row) { RowToEggPidList(row); });
  table_->AddRowAction("EggToIvList", "初期シードでずれ確認用リストへ", [this](int row) { RowToEggIvList(row); });
  AddTableWithCsv(box, w, table_, "EggCsv");
  return w;
}

void EggPage::PartChanged() {
  // With no current item the data is an invalid QVariant, which toInt turns into 0, so the part
  // falls back to the first value.
  const auto part = static_cast<EggPart>(std::max(0, findChild<QComboBox*>("EggPart")->currentData().toInt()));
  // Disabling a group only blocks input. Texts still collects its controls, and ReadBootEggForm
  // still checks them.
  findChild<QWidget*>("EggPidFilters")->setEnabled(part != EggPart::Ivs);
  findChild<QWidget*>("EggIvFilters")->setEnabled(part != EggPart::Pid);
}

// ---- Reading the page ----

BootEggForm EggPage::Texts() const {
  BootEggForm f;
  const int part = std::max(0, findChild<QComboBox*>("EggPart")->currentData().toInt());
  // The index goes out as a word and ReadEggPart turns it back into the same index, so the page
  // and the command line share one reader.
  f.part = kEggPartWords[static_cast<size_t>(part)];
  f.year = T("EggYear");
  f.month = T("EggMonth");
  f.day = T("EggDay");
  f.hour = T("EggHour");
  f.minute = T("EggMinute");
  f.second = T("EggSecond");
  f.delayMin = T("EggDelayMin");
  f.delayMax = T("EggDelayMax");
  f.advanceMin = T("EggAdvanceMin");
  f.advanceMax = T("EggAdvanceMax");
  f.lcgAdvanceMin = T("EggLcgMin");
  f.lcgAdvanceMax = T("EggLcgMax");
  f.masuda = Checked("EggMasuda");
  f.species = T("EggSpecies");
  f.natures = CheckedNatures();
  f.ability = T("EggAbility");
  f.gender = T("EggGender");
  f.shinyOnly = Checked("EggShiny");
  f.tid = T("EggTID");
  f.sid = T("EggSID");
  // The arrays stay in display order here; ReadSix does the reordering, so doing it here too would
  // mix up the stats.
  for (size_t d = 0; d < 6; ++d) {
    const int i = static_cast<int>(d);
    f.parent1[d] = T(Numbered("EggParentA", i));
    f.parent2[d] = T(Numbered("EggParentB", i));
    f.ivMin[d] = T(Numbered("EggIVMin", i));
    f.ivMax[d] = T(Numbered("EggIVMax", i));
  }
  f.hpType = T("EggHPType");
  f.hpPower = T("EggHPPower");
  f.maxRows = T("EggMax");
  return f;
}

// ---- The run ----

void EggPage::SearchClick() {
  ToolRun& run = ToolRun::Of(findChild<QAbstractButton*>("EggRun"), "シード");
  // A click during a run only asks it to stop and returns before the page is read, so made_ still
  // describes the rows in the table.
  if (run.Running()) {
    run.Stop();
    return;
  }
  // Reading comes before any member changes: if a text is bad, the exception leaves made_, shown_
  // and the table as they were.
  const BootEggRequest r = ReadBootEggForm(Texts());
  made_ = r;
  // A model's columns are set when it is constructed, so another part needs a new one. It must be
  // in place before StartRows, which is given model_ to fill.
  if (r.part != shown_) {
    // The columns follow the part searched.
    shown_ = r.part;
    model_ = new ResultModel<BootEggRow>(BootEggColumns(shown_));
    table_->SetModel(model_);
  }
  ResetShare(progress_);
  SetText("EggStatus", "計算中…");
  // The callbacks hold this pointer instead of the page. It turns null when the bar is destroyed,
  // and the tests on it then skip the drawing.
  QPointer<QProgressBar> shown(progress_);
  run.StartRows<BootEggRow, BootEggOutcome>(
      model_,
      [r](RunProgress& p, const BootEggSink& sink) {
        // The captured request is const inside the lambda, so a copy takes the progress pointer.
        // The search works from this copy, and edits made on the page meanwhile do not reach it.
        BootEggRequest q = r;
        q.progress = &p;
        return SearchBootEggs(q, sink);
      },
      [shown](const BootEggOutcome& out, const RunProgress&) {
        // A stopped run reports the rows found so far and returns early, so the bar is not set to
        // its end state and no limit note is added.
        if (out.stopped) {
          SetText("EggStatus", StoppedRowsText(out.rows));
          ReportStopped(nullptr, StoppedRowsText(out.rows));
          return;
        }
        if (shown) ShowRowsEnd(shown, out.truncated, out.rows);
        std::string text = std::to_string(out.rows) + "件";
        // A run cut off at 1000 rows shows "1000件", a wide space and then the note on the limit.
        if (out.truncated) text += "　" + BootEggLimitNote(out);
        SetText("EggStatus", text);
      },
      [shown](const RunProgress& p) {
        if (shown) ShowShare(shown, p);
      });
}

// ---- Hand-overs ----

uint32_t EggPage::SeedOf(int row) const { return model_->Row(row).seed; }

void EggPage::RowToTime(int row) { emit seedForTimes(SeedOf(row)); }
// This signal carries text, so the seed goes out in HexSeed's form and not as a number.
void EggPage::RowToCalibration(int row) { emit seedForCalibration(Q(HexSeed(SeedOf(row)))); }
void EggPage::RowToEggPidList(int row) {
  EggPidListStart start;
  start.seed = SeedOf(row);
  // Marriage and IDs come from made_ and not from the controls, which may have been edited since
  // the search; otherwise the list could be started with values that did not produce this row.
  start.masuda = made_.masuda;
  start.tid = made_.tid;
  start.sid = made_.sid;
  emit seedForEggPidList(start);
}
void EggPage::RowToEggIvList(int row) { emit seedForEggIvList(SeedOf(row)); }

// Only the edits change. made_ keeps the IDs of the last search, so rows already in the table are
// still handed over with those until the next run.
void EggPage::takeTrainer(const Trainer& t) {
  SetText("EggTID", std::to_string(t.tid));
  SetText("EggSID", std::to_string(t.sid));
}

// ---- Settings ----

void LoadEggPageSettings(const std::string& iniPath) {
  const IniFile ini(iniPath);
  // A key that is not in the file leaves its control at the value the page was built with. Texts
  // are stored as CP932 and converted to UTF-8 for the controls.
  for (const Field& f : Fields()) {
    if (auto v = ini.Find(kSection, f.name)) SetText(f.name.c_str(), cp932::ToUtf8(*v));
  }
  for (const char* name : kChecks) {
    // Any stored value other than "1" clears the box.
    if (auto v = ini.Find(kSection, name)) Ctl<QCheckBox>(name)->setChecked(*v == "1");
  }
  if (auto v = ini.Find(kSection, kNaturesKey)) {
    // One unknown name among valid ones is enough to end up in the handler, and then none of the
    // list is applied.
    try {
      CheckNatures(cp932::ToUtf8(*v));
    } catch (const ConvertError&) {
      // A hand-edited list that names no nature leaves the boxes as they are.
    }
  }
}

void SaveEggPageSettings(const std::string& iniPath) {
  IniFile ini(iniPath);
  bool wrote = false;
  const auto put = [&](const std::string& key, const std::string& text, const std::string& def) {
    // With no key in the file, a delay of "600" is skipped. Once 650 has been stored, going back
    // to 600 must be written, or the old 650 would return at the next load.
    if (text == def && !ini.Find(kSection, key)) return;
    ini.WriteString(kSection, key, cp932::FromUtf8(text));
    wrote = true;
  };
  for (const Field& f : Fields()) put(f.name, T(f.name), f.def);
  for (const char* name : kChecks) put(name, Checked(name) ? "1" : "0", "0");
  // With no box checked the text is empty, which equals the default; if the key already exists the
  // empty text is written, and loading it clears the boxes.
  put(kNaturesKey, CheckedNatures(), "");
  // The file is saved only if put wrote something, and a failed save is shown to the user instead
  // of thrown.
  if (wrote && !ini.Save()) GetDesktop().ShowError(SettingsNotSavedMessage(ini.Error()));
}
