/*
 * Builds the time page, four tabs of edits, buttons and result tables, and runs the tools behind
 * them. The edits are reached by name through Text and SetText, so the same names tie together the
 * layout, the handlers and the settings. A click reads the edits as text, passes them through the
 * form readers, which throw on bad input, and gives the resulting rows to the tab's table model.
 * Rows lead from tab to tab by filling the other tab's edits and running its handler. Settings are
 * loaded into and saved from the live edits, so the page has to be built first.
 */
#include "timing/gui/timepage.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/qt/gui.h"
#include "platform/qt/pagekit.h"
#include "platform/qt/runner.h"
#include "timing/form.h"

namespace {

constexpr const char* kSection = "Time";
constexpr const char* kSearchCaption = "検索";

// Edits remembered in settei.ini (keyed by their names) with their defaults.
struct Field {
  // Both the key in the settings file and the name the edit is made with; changing it in one place
  // alone breaks the link between the two.
  const char* name;
  const char* def;
};
// A default of nullptr is this year.
constexpr Field kFields[] = {
    {"TimeSeed", "0x00000000"},
    {"TimeYear", nullptr},
    {"CalYear", nullptr},
    {"IdYear", nullptr},
    {"TimeMonth", ""},
    {"TimeDay", ""},
    {"TimeSecond", ""},
    {"CalMonth", "1"},
    {"CalDay", "1"},
    {"CalHour", "0"},
    {"CalMinute", "0"},
    {"CalSecond", "0"},
    {"CalDelay", "600"},
    {"CalSecondRange", "1"},
    {"CalDelayRange", "10"},
    {"CalFlips", ""},
    {"CalHitSeed", ""},
    {"ChatotSeed", "0x00000000"},
    {"ChatotFrom", "1"},
    {"ChatotTo", "100"},
    {"ChatotBands", ""},
    {"IdDelayMin", "5000"},
    {"IdDelayMax", "6000"},
    {"IdTID", ""},
    {"IdSID", ""},
    {"IdShinyPID", ""},
};
// Asks the clock at each call, so a page left open over New Year has its year edits compared with
// the new year on saving.
std::string ThisYear() { return std::to_string(Now().year); }

// caption and an edit side by side at (row, col) of a grid.
QLineEdit* AddEdit(QWidget* parent, QGridLayout* grid, int row, int col, const char* caption, const char* name,
                   const std::string& text, int width = 90) {
  // A pair takes two grid columns, the caption at col and the edit at col + 1, which is why the
  // callers count columns in steps of two.
  grid->addWidget(new QLabel(Q(caption), parent), row, col);
  QLineEdit* e = MakeEdit(parent, name, "");
  e->setText(Q(text));
  e->setMaximumWidth(width);
  grid->addWidget(e, row, col + 1);
  return e;
}

// Gives an empty string for an unknown name and for a nullptr default alike, so the year edits get
// their text from the tab builders instead. The names are compared as strings, since comparing the
// pointers would compare addresses.
const char* DefaultOf(const char* name) {
  for (const Field& f : kFields)
    if (std::string(f.name) == name) return f.def ? f.def : "";
  return "";
}

// Unlike DefaultOf, this resolves a nullptr default to the current year, so that saving can
// compare it with what the edit holds.
std::string DefaultText(const Field& f) { return f.def ? f.def : ThisYear(); }

// The edits of the page as typed.
std::string T(const char* name) { return Text(name); }

}  // namespace

// The layout and the TimePage become children of the given widget, which deletes them along with
// itself.
void BuildTimePage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new TimePage(page));
}

TimePage::TimePage(QWidget* parent) : QWidget(parent) {
  setObjectName("TimePage");
  auto* v = new QVBoxLayout(this);
  tools_ = new QTabWidget(this);
  tools_->setObjectName("TimeTools");
  v->addWidget(tools_);
  // The years start at this year.
  const std::string year = ThisYear();
  // The order of these calls fixes the indexes passed to ShowTool: 0 for the times, 1 for the
  // calibration, 2 for Chatot. A tab inserted before them would send those jumps to the wrong
  // place.
  tools_->addTab(BuildSeedToTimeTab(year), "シードから日時");
  tools_->addTab(BuildCalibrationTab(year), "待ち時間と秒の調整");
  tools_->addTab(BuildChatotTab(), "ペラップ");
  tools_->addTab(BuildIdTab(year), "トレーナーID");
}

// ---- Seed to times ----

QWidget* TimePage::BuildSeedToTimeTab(const std::string& year) {
  auto* w = new QWidget(tools_);
  auto* box = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  QLineEdit* seed = AddEdit(w, grid, 0, 0, "シード", "TimeSeed", DefaultOf("TimeSeed"), 110);
  // textEdited fires when the user types but not on setText, so a seed typed by hand ends a
  // pending return while one filled in by the page leaves the flag to its handler.
  connect(seed, &QLineEdit::textEdited, this, [this] { returning_ = false; });
  AddEdit(w, grid, 0, 2, "年", "TimeYear", year, 60);
  AddEdit(w, grid, 0, 4, "月", "TimeMonth", "", 40);
  AddEdit(w, grid, 0, 6, "日", "TimeDay", "", 40);
  AddEdit(w, grid, 0, 8, "秒", "TimeSecond", "", 40);
  QPushButton* run = MakeButton(w, "TimeSeedToTime", "日時を調べる");
  OnClick(run, [this] { SeedToTimeClick(); });
  grid->addWidget(run, 0, 10);
  QPushButton* clear = MakeButton(w, "TimeClearNarrowing", "月・日・秒の絞り込みを消す");
  OnClick(clear, [this] { ClearNarrowing(); });
  grid->addWidget(clear, 0, 11);
  grid->addWidget(MakeLabel(w, nullptr, "(月・日・秒は空欄で全て)"), 1, 0, 1, 10);
  // The empty column after the last button takes up the spare width, which keeps the edits
  // together on the left.
  grid->setColumnStretch(12, 1);
  box->addLayout(grid);
  box->addWidget(MakeLabel(w, "TimeCandidateSummary", ""));
  candidateTable_ = new ResultTable(w, "TimeCandidates", "日時のシード候補.csv");
  candidateModel_ = new ResultModel<DateSeedRow>(DateSeedColumns());
  candidateTable_->SetModel(candidateModel_);
  candidateTable_->setMaximumHeight(160);
  candidateTable_->AddRowAction("TimeCandidateToTimes", "この候補の日時を調べる",
                                [this](int row) { CandidateToTimes(row); });
  AddTable(box, candidateTable_, 0);
  box->addWidget(MakeLabel(w, "TimeSummary", ""));
  box->addWidget(MakeLabel(w, "TimeNote", ""));
  timeTable_ = new ResultTable(w, "TimeTable", "シードから日時.csv");
  timeModel_ = new ResultModel<TimeRow>(TimeColumns());
  timeTable_->SetModel(timeModel_);
  // The buttons for these are the page's own, in the row above the table.
  timeTable_->AddRowAction(
      "TimeTableToCal", "この行で調整", [this](int row) { TimeRowToCalibration(row); }, false);
  timeTable_->AddRowAction(
      "TimeTableToList", "シードをListSeedへ", [this](int row) { TimeRowToListSeed(row); }, false);
  AddTable(box, timeTable_, 1);
  QPushButton* toCal = MakeButton(w, "TimeRowToCal", "選択行で調整");
  OnClick(toCal, [this] {
    const int row = timeTable_->CurrentRow();
    // A negative row means there is nothing to act on. The row handlers index the model without a
    // check of their own, so the test has to be made here.
    if (row >= 0) TimeRowToCalibration(row);
  });
  QPushButton* toList = MakeButton(w, "TimeRowToList", "選択行のシードをListSeedへ");
  OnClick(toList, [this] {
    const int row = timeTable_->CurrentRow();
    if (row >= 0) TimeRowToListSeed(row);
  });
  QPushButton* csv = MakeButton(w, "TimeCsv", "CSV保存");
  OnClick(csv, [this] { timeTable_->SaveCsv(); });
  // insertWidget is a member of QBoxLayout, hence the cast; it is unchecked and relies on the bar
  // having a box layout. Positions 0 and 1 put the row buttons in front, and the CSV button goes
  // to the end.
  auto* bar = static_cast<QBoxLayout*>(timeTable_->ActionBar()->layout());
  bar->insertWidget(0, toCal);
  bar->insertWidget(1, toList);
  bar->addWidget(csv);
  timeTable_->ActionBar()->show();
  return w;
}

// ---- Calibration ----

QWidget* TimePage::BuildCalibrationTab(const std::string& year) {
  auto* w = new QWidget(tools_);
  auto* box = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  AddEdit(w, grid, 0, 0, "年", "CalYear", year, 60);
  AddEdit(w, grid, 0, 2, "月", "CalMonth", DefaultOf("CalMonth"), 40);
  AddEdit(w, grid, 0, 4, "日", "CalDay", DefaultOf("CalDay"), 40);
  AddEdit(w, grid, 0, 6, "時", "CalHour", DefaultOf("CalHour"), 40);
  AddEdit(w, grid, 0, 8, "分", "CalMinute", DefaultOf("CalMinute"), 40);
  AddEdit(w, grid, 0, 10, "秒", "CalSecond", DefaultOf("CalSecond"), 40);
  AddEdit(w, grid, 0, 12, "待ち時間", "CalDelay", DefaultOf("CalDelay"), 70);
  AddEdit(w, grid, 1, 0, "秒の幅 ±", "CalSecondRange", DefaultOf("CalSecondRange"), 40);
  AddEdit(w, grid, 1, 2, "待ち時間の幅 ±", "CalDelayRange", DefaultOf("CalDelayRange"), 60);
  QPushButton* run = MakeButton(w, "CalRun", "表を作る");
  // The three buttons of this tab that compute the table share one handler. The kind passed
  // decides whether the coin edit, the seed edit or neither is read.
  OnClick(run, [this] { CalibrateClick(HitKind::None); });
  grid->addWidget(run, 1, 4, 1, 2);
  AddEdit(w, grid, 2, 0, "出たコイン", "CalFlips", "", 200);
  QPushButton* byFlips = MakeButton(w, "CalByFlips", "コインで照合");
  OnClick(byFlips, [this] { CalibrateClick(HitKind::Flips); });
  grid->addWidget(byFlips, 2, 2, 1, 2);
  AddEdit(w, grid, 3, 0, "出たシード", "CalHitSeed", "", 110);
  QPushButton* bySeed = MakeButton(w, "CalBySeed", "シードで照合");
  OnClick(bySeed, [this] { CalibrateClick(HitKind::Seed); });
  grid->addWidget(bySeed, 3, 2, 1, 2);
  QPushButton* fromList = MakeButton(w, "CalHitFromList", "ListSeedから");
  OnClick(fromList, [this] { emit listSeedWanted(); });
  grid->addWidget(fromList, 3, 4, 1, 2);
  grid->addWidget(MakeLabel(w, nullptr, "(コインは 表/裏 または H/T を20回まで)"), 2, 4, 1, 8);
  grid->setColumnStretch(14, 1);
  box->addLayout(grid);
  QPlainTextEdit* memo = MakeMemo(w, "CalMemo", "");
  memo->setReadOnly(true);
  memo->setMaximumHeight(90);
  box->addWidget(memo);
  calTable_ = new ResultTable(w, "CalTable", "待ち時間と秒の調整.csv");
  calModel_ = new ResultModel<GridRow>(GridColumns());
  calModel_->SetMarker([](const GridRow& g) { return g.target || g.hit; });
  calTable_->SetModel(calModel_);
  calTable_->AddRowAction("CalTableToChatot", "このシードでペラップ", [this](int row) { CalRowToChatot(row); });
  // Goes through SendToList so that a pending return is honoured. The wild list action below emits
  // its own signal and does not look at returning_.
  calTable_->AddRowAction("CalTableToList", "このシードをListSeedへ",
                          [this](int row) { SendToList(calModel_->Row(row).seed); });
  calTable_->AddRowAction("CalTableToWild", "このシードで野生のリスト",
                          [this](int row) { emit seedForWildList(calModel_->Row(row).seed); });
  AddTable(box, calTable_, 1);
  return w;
}

// ---- Chatot ----

QWidget* TimePage::BuildChatotTab() {
  auto* w = new QWidget(tools_);
  auto* box = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  AddEdit(w, grid, 0, 0, "シード", "ChatotSeed", DefaultOf("ChatotSeed"), 110);
  AddEdit(w, grid, 0, 2, "フレーム", "ChatotFrom", DefaultOf("ChatotFrom"), 80);
  AddEdit(w, grid, 0, 4, "～", "ChatotTo", DefaultOf("ChatotTo"), 80);
  QPushButton* run = MakeButton(w, "ChatotRun", "表示");
  OnClick(run, [this] { ChatotClick(); });
  grid->addWidget(run, 0, 6);
  AddEdit(w, grid, 1, 0, "聞こえた高さ", "ChatotBands", "", 260);
  QPushButton* find = MakeButton(w, "ChatotFind", "探す");
  OnClick(find, [this] { ChatotFindClick(); });
  grid->addWidget(find, 1, 6);
  grid->addWidget(MakeLabel(w, nullptr, "(低 やや低 中 やや高 高、または L ML M MH H を空白区切りで)"), 2, 0, 1, 7);
  grid->setColumnStretch(7, 1);
  box->addLayout(grid);
  box->addWidget(MakeLabel(w, "ChatotSummary", ""));
  // The two tables have separate models, so listing frames leaves the last search result standing,
  // and a search leaves the list alone.
  auto* tables = new QHBoxLayout;
  chatotTable_ = new ResultTable(w, "ChatotTable", "ペラップ.csv");
  chatotModel_ = new ResultModel<ChatotRow>(ChatotColumns());
  chatotTable_->SetModel(chatotModel_);
  chatotFindTable_ = new ResultTable(w, "ChatotFindTable", "ペラップ検索.csv");
  chatotFindModel_ = new ResultModel<ChatotMatch>(ChatotMatchColumns());
  chatotFindTable_->SetModel(chatotFindModel_);
  tables->addWidget(chatotTable_, 1);
  tables->addWidget(chatotFindTable_, 1);
  box->addLayout(tables, 1);
  return w;
}

// ---- Trainer IDs ----

QWidget* TimePage::BuildIdTab(const std::string& year) {
  auto* w = new QWidget(tools_);
  auto* box = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  AddEdit(w, grid, 0, 0, "年", "IdYear", year, 60);
  AddEdit(w, grid, 0, 2, "待ち時間", "IdDelayMin", DefaultOf("IdDelayMin"), 70);
  AddEdit(w, grid, 0, 4, "～", "IdDelayMax", DefaultOf("IdDelayMax"), 70);
  AddEdit(w, grid, 1, 0, "ID", "IdTID", "", 70);
  AddEdit(w, grid, 1, 2, "裏ID", "IdSID", "", 70);
  AddEdit(w, grid, 1, 4, "色違いにしたい性格値", "IdShinyPID", "", 110);
  QPushButton* run = MakeButton(w, "IdRun", kSearchCaption);
  OnClick(run, [this] { IdSearchClick(); });
  grid->addWidget(run, 0, 6);
  grid->addWidget(MakeLabel(w, nullptr, "(空欄の条件は問わない。時は0～23、上位1バイトは全て調べます)"), 2, 0, 1, 7);
  grid->setColumnStretch(7, 1);
  box->addLayout(grid);
  idProgress_ = AddRunProgress(box, w, "IdProgress", "IdStatus");
  idTable_ = new ResultTable(w, "IdTable", "トレーナーID.csv");
  idModel_ = new ResultModel<IdRow>(IdColumns());
  idTable_->SetModel(idModel_);
  idTable_->AddRowAction(
      "IdTableToTimes", "日時を調べる", [this](int row) { IdRowToTimes(row); }, false);
  AddTable(box, idTable_, 1);
  QPushButton* toTimes = MakeButton(w, "IdRowToTimes", "選択行の日時を調べる");
  OnClick(toTimes, [this] {
    const int row = idTable_->CurrentRow();
    if (row >= 0) IdRowToTimes(row);
  });
  // Relies on a box layout, like the bar of the first tab.
  static_cast<QBoxLayout*>(idTable_->ActionBar()->layout())->insertWidget(0, toTimes);
  idTable_->ActionBar()->show();
  return w;
}

// Selects the tab before asking for the page to be shown, so the right tool is already in front
// when it appears.
void TimePage::ShowTool(int index) {
  tools_->setCurrentIndex(index);
  emit wantShown();
}

// The text goes through a number and back, so the edit gets the seed in HexSeed's format however
// it was written.
void TimePage::takeCalHitSeed(const QString& text) {
  RunHandler([&] { SetText("CalHitSeed", HexSeed(StrToU32(S(text)))); });
}

void TimePage::takeDateSeeds(const std::vector<DateSeedChoice>& choices) {
  returning_ = false;
  RunHandler([&] {
    // Uses the form reader just to check the year: the seed "0" is a filler, and the blank month,
    // day and second are skipped. A bad year throws here, before the candidates are replaced.
    const int year = ReadSeedToTime({"0", T("TimeYear"), "", "", ""}).year;
    candidateModel_->Reset(DateSeedRows(choices, year));
    SetText("TimeCandidateSummary", "日時のシードの候補 " + std::to_string(choices.size()) +
                                        " 件 (逆算回数の近い順。行を選ぶとその日時を調べます)");
    // With no candidates the list is emptied, but the seed, the narrowing and the table of times
    // stay as they were.
    if (!choices.empty()) {
      SetText("TimeMonth", "");
      SetText("TimeDay", "");
      SetText("TimeSecond", "");
      // The view may be sorted, so row 0 of the model is mapped through the proxy to find the row
      // to select. CandidateToTimes takes the model's own row and needs no mapping.
      candidateTable_->selectRow(candidateTable_->Proxy()->mapFromSource(candidateModel_->index(0, 0)).row());
      CandidateToTimes(0);
    }
  });
  ShowTool(0);
}

void TimePage::showTimesOfAndReturn(uint32_t seed) {
  showTimesOf(seed);
  // Has to come after showTimesOf, which clears the flag.
  returning_ = true;
}

// Month, day and second keep their text, so an earlier narrowing still applies to the new seed;
// SeedToTimeClick then tells how many rows it hides.
void TimePage::showTimesOf(uint32_t seed) {
  returning_ = false;
  SetText("TimeSeed", HexSeed(seed));
  RunHandler([this] { SeedToTimeClick(); });
  ShowTool(0);
}

void TimePage::CandidateToTimes(int row) {
  // Ignores a row outside the list, such as row 0 when there are no candidates.
  if (row < 0 || row >= candidateModel_->Count()) return;
  SetText("TimeSeed", HexSeed(candidateModel_->Row(row).choice.seed));
  RunHandler([this] { SeedToTimeClick(); });
}

void TimePage::ClearNarrowing() {
  SetText("TimeMonth", "");
  SetText("TimeDay", "");
  SetText("TimeSecond", "");
  // Searches again at once, so that the table agrees with the emptied edits.
  RunHandler([this] { SeedToTimeClick(); });
}

void TimePage::SeedToTimeClick() {
  // A bad field throws here, before the summary, the note or the table is touched, so the previous
  // result stays whole.
  const SeedToTimeRequest r =
      ReadSeedToTime({T("TimeSeed"), T("TimeYear"), T("TimeMonth"), T("TimeDay"), T("TimeSecond")});
  SeedToTimeResult res = SeedToTimes(r);
  std::string note;
  // The hour is the second byte from the top. For 0x12180258 the shift leaves 0x1218 and the mask
  // 0x18, which is 24 and one past the last hour, so the note is shown.
  const uint32_t hourByte = (r.seed >> 16) & 0xFF;
  if (hourByte > 23) {
    note = "時のバイトが " + std::to_string(hourByte) +
           " で23を超えるので、日時から作られるシードではありません。捕まえた後のシードなら、"
           "listページの「時刻を調べる」で日時のシードまで遡ってください";
  } else if (!res.negativeDelay && (r.month || r.day || r.second >= 0)) {
    SeedToTimeRequest all = r;
    // Repeats the search without the narrowing to count what it hides: 200 rows in full against 3
    // shown gives 197. Month and day are switched off by 0, but second needs -1 because 0 is a
    // real second.
    all.month = all.day = 0;
    all.second = -1;
    const size_t hidden = SeedToTimes(all).rows.size() - res.rows.size();
    if (hidden > 0) note = "月・日・秒の絞り込みで " + std::to_string(hidden) + " 件を隠しています";
  }
  SetText("TimeSummary", res.summary);
  SetText("TimeNote", note);
  // The rows are moved out last, since the count of hidden rows above still needs them.
  timeModel_->Reset(std::move(res.rows));
}

void TimePage::CalibrateClick(HitKind hit) {
  CalibrationForm f;
  f.year = T("CalYear");
  f.month = T("CalMonth");
  f.day = T("CalDay");
  f.hour = T("CalHour");
  f.minute = T("CalMinute");
  f.second = T("CalSecond");
  f.delay = T("CalDelay");
  f.secondRange = T("CalSecondRange");
  f.delayRange = T("CalDelayRange");
  f.hit = hit;
  // Both texts are passed whatever the kind; ReadCalibration reads the one that f.hit names.
  f.flips = T("CalFlips");
  f.hitSeed = T("CalHitSeed");
  // Reading and computing both come before the memo is cleared, so if either throws, the old
  // messages and table remain.
  CalibrationResult res = Calibrate(ReadCalibration(f));
  QPlainTextEdit* memo = Ctl<QPlainTextEdit>("CalMemo");
  memo->clear();
  for (const auto& m : res.messages) MemoAdd(memo, m);
  calModel_->Reset(std::move(res.rows));
  // The first hit (or the target) in view.
  for (int i = 0; i < calModel_->Count(); ++i) {
    const GridRow& g = calModel_->Row(i);
    // A plain run has nothing to match and looks for the target; the other two look for the first
    // hit in model order. If no row qualifies, the view is not scrolled.
    if (hit == HitKind::None ? g.target : g.hit) {
      // scrollTo wants an index of the view, which may be sorted differently from the model.
      const QModelIndex at = calTable_->Proxy()->mapFromSource(calModel_->index(i, 0));
      calTable_->scrollTo(at);
      break;
    }
  }
}

void TimePage::ChatotClick() {
  // The bands are filled in as well, but ReadChatot does not read them, so an unfinished sequence
  // does not stop the listing.
  ChatotForm f{T("ChatotSeed"), T("ChatotFrom"), T("ChatotTo"), T("ChatotBands")};
  chatotModel_->Reset(ChatotFrames(ReadChatot(f)));
}

void TimePage::ChatotFindClick() {
  ChatotForm f{T("ChatotSeed"), T("ChatotFrom"), T("ChatotTo"), T("ChatotBands")};
  std::vector<ChatotMatch> found = FindChatot(ReadChatotFind(f));
  // Written before found is moved into the model, after which its size can no longer be relied on.
  SetText("ChatotSummary", found.empty() ? "一致する場所はありません" : std::to_string(found.size()) + "か所で一致");
  chatotFindModel_->Reset(std::move(found));
}

void TimePage::TimeRowToCalibration(int row) {
  // The reference stays good to the end: what follows changes the calibration's edits and model,
  // not timeModel_.
  const TimeRow& r = timeModel_->Row(row);
  SetText("CalYear", std::to_string(r.time.year));
  SetText("CalMonth", std::to_string(r.time.month));
  SetText("CalDay", std::to_string(r.time.day));
  SetText("CalHour", std::to_string(r.time.hour));
  SetText("CalMinute", std::to_string(r.time.minute));
  SetText("CalSecond", std::to_string(r.time.second));
  SetText("CalDelay", std::to_string(r.delay));
  // The tab is switched before the run, so if an edit there is refused the user already has it in
  // view. The two range edits are not set from the row and keep what was typed.
  ShowTool(1);
  CalibrateClick(HitKind::None);
}

void TimePage::CalRowToChatot(int row) {
  // Just the seed is carried over; the frame range stays as typed on the Chatot tab.
  SetText("ChatotSeed", HexSeed(calModel_->Row(row).seed));
  ShowTool(2);
  RunHandler([this] { ChatotClick(); });
}

void TimePage::TimeRowToListSeed(int row) { SendToList(timeModel_->Row(row).seed); }

// The seed goes to the list in either case, and is also emitted as seedReturned while a return is
// pending. The flag is not cleared here, so several rows can be sent back one after another.
void TimePage::SendToList(uint32_t seed) {
  emit seedForList(seed);
  if (returning_) emit seedReturned(seed);
}

void TimePage::IdRowToTimes(int row) {
  const IdRow& r = idModel_->Row(row);
  // A seed picked from the ID search starts a new line of work, so a return pending for an earlier
  // seed ends.
  returning_ = false;
  SetText("TimeSeed", HexSeed(r.seed));
  SetText("TimeYear", T("IdYear"));
  // Old narrowing belongs to another seed and would hide times of this one.
  SetText("TimeMonth", "");
  SetText("TimeDay", "");
  SetText("TimeSecond", "");
  ShowTool(0);
  SeedToTimeClick();
}

// ---- The ID search, a tool run of its button ----

void TimePage::IdSearchClick() {
  ToolRun& run = ToolRun::Of(Ctl<QAbstractButton>("IdRun"), "シード");
  // The same button starts and stops the search. The stop comes before the edits are read, so it
  // works even if they have since been changed to something invalid.
  if (run.Running()) {
    run.Stop();
    return;
  }
  const IdSearchRequest r =
      ReadIdSearch({T("IdYear"), T("IdDelayMin"), T("IdDelayMax"), T("IdTID"), T("IdSID"), T("IdShinyPID")});
  IdSearchSize(r);  // a request with no condition or a bad range ends here
  ResetShare(idProgress_);
  SetText("IdStatus", "検索中…");
  // A QPointer turns null when the bar is deleted, so the callbacks can test it before use. They
  // capture this pointer and not the page, because the search can still be running after this
  // handler has returned.
  QPointer<QProgressBar> bar(idProgress_);
  run.StartRows<IdRow, IdSearchOutcome>(
      idModel_,
      [r](RunProgress& p, const std::function<void(std::vector<IdRow> &&)>& rows) { return SearchIds(r, p, rows); },
      [bar](const IdSearchOutcome& out, const RunProgress&) {
        std::string status = std::to_string(out.rows) + "件見つかりました";
        if (out.truncated) status += " (多すぎるため最初の " + std::to_string(kMaxIdRows) + " 件だけ表示)";
        // Assigned after the other texts so that it replaces them: a stopped run shows just the
        // stopped message, even if its list was also cut short.
        if (out.stopped) status = StoppedRowsText(out.rows);
        SetText("IdStatus", status);
        if (out.stopped) ReportStopped(nullptr, status);
        // The bar gets its end display just for a run that was not stopped.
        if (bar && !out.stopped) ShowRowsEnd(bar, out.truncated, out.rows);
      },
      [bar](const RunProgress& p) {
        if (bar) ShowShare(bar, p);
      });
}

// ---- Settings ----

void LoadTimePageSettings(const std::string& iniPath) {
  const IniFile ini(iniPath);
  for (const Field& f : kFields) {
    // A key missing from the file leaves the edit as the page built it. The file holds CP932 text
    // and the edits UTF-8, so the text is converted here and back again on saving.
    if (auto v = ini.Find(kSection, f.name)) SetText(f.name, cp932::ToUtf8(*v));
  }
}

void SaveTimePageSettings(const std::string& iniPath) {
  IniFile ini(iniPath);
  bool wrote = false;
  for (const Field& f : kFields) {
    const std::string text = Text(f.name);
    // Defaults are not written unless the key is already in the file. With 600 in CalDelay and no
    // key, nothing is stored; with 700 in the file, 600 must be written or the 700 would return at
    // the next load. A year left at its default is likewise not stored, so it follows the clock
    // the next time.
    if (text == DefaultText(f) && !ini.Find(kSection, f.name)) continue;
    ini.WriteString(kSection, f.name, cp932::FromUtf8(text));
    wrote = true;
  }
  // The file is saved just when some key was written, and a failure is shown to the user instead
  // of being thrown.
  if (wrote && !ini.Save()) GetDesktop().ShowError(SettingsNotSavedMessage(ini.Error()));
}
