/*
 * Lists the trainer IDs a new game can give and searches for wanted ones, with both results in one
 * table. The path is the same for both buttons: texts go into a form, a Read function makes a
 * request, and Start runs it into a new model. Since the two runs share the table, Start waits for
 * the other one to end first. RowToProfile sends a chosen pair out as a signal, so the tab needs
 * no knowledge of who keeps the profile.
 */
#include "gba/gui/gbaidtab.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/convert.h"
#include "platform/qt/gui.h"
#include "platform/qt/pagekit.h"

namespace {

constexpr const char* kSection = "GbaId";

std::string T(const char* name) { return Text(name); }

// How each family makes the pair, and what the page takes as its seed.
const char* IdNote(GbaFamily f) {
  if (f == GbaFamily::RubySapphire)
    return "ルビー・サファイア: 起動時のシード (時計の日時、電池切れは 0x5A0) から裏ID、続けて ID を引きます。"
           "初期シードは数値か YYYY-MM-DD HH:MM (範囲は ~ でつなぐ)、空欄で全シード。";
  return "ファイアレッド・リーフグリーン・エメラルド: 名前入力を閉じたときのタイマーの値がそのまま ID "
         "になり、乱数の種にもなります。裏ID はその後の消費で決まります。初期シード欄はこの ID です。";
}

// Built once on the first call and shared by loading and saving, which keeps the keys and defaults
// of the two in step. The defaults repeat the starting texts given in the constructor.
const std::vector<PageField>& Fields() {
  static const std::vector<PageField> f = {{"GbaIdGame", kGbaFamilyNames[2]},
                                           {"GbaIdSeed", "0"},
                                           {"GbaIdFirst", "0"},
                                           {"GbaIdCount", "1000"},
                                           {"GbaIdWantTID", ""},
                                           {"GbaIdWantSID", ""},
                                           {"GbaIdShinyPID", ""},
                                           {"GbaIdSeeds", ""},
                                           {"GbaIdAdvMin", "0"},
                                           {"GbaIdAdvMax", "1000"},
                                           {"GbaIdMax", "1000"}};
  return f;
}

}  // namespace

GbaIdTab::GbaIdTab(QWidget* parent) : QWidget(parent) {
  setObjectName("GbaIdTab");
  auto* box = new QVBoxLayout(this);
  QComboBox* game = MakeEnumCombo(this, "GbaIdGame", kGbaFamilyNames, static_cast<int>(GbaFamily::Emerald));
  QLabel* note = MakeLabel(this, "GbaIdNote", "");
  note->setWordWrap(true);
  box->addLayout(MakeRow({MakeLabeled(this, "ゲーム", game)}));
  box->addWidget(note);
  QPushButton* list = MakeButton(this, "GbaIdListRun", "リスト表示");
  OnClick(list, [this] { ListClick(); });
  box->addLayout(MakeRow({MakeLabeled(this, "初期シード (ID)", SizedEdit(this, "GbaIdSeed", "0", 140)),
                          MakeLabeled(this, "開始消費", SizedEdit(this, "GbaIdFirst", "0", 90)),
                          MakeLabeled(this, "消費数", SizedEdit(this, "GbaIdCount", "1000", 90)), list}));
  QPushButton* search = MakeButton(this, "GbaIdSearchRun", "検索");
  OnClick(search, [this] { SearchClick(); });
  box->addLayout(
      MakeRow({MakeLabeled(this, "欲しいID", SizedEdit(this, "GbaIdWantTID", "", 70)),
               MakeLabeled(this, "裏ID", SizedEdit(this, "GbaIdWantSID", "", 70)),
               MakeLabeled(this, "色違いにしたい性格値", SizedEdit(this, "GbaIdShinyPID", "", 110)),
               MakeLabeled(this, "初期シード (ルビー・サファイア)", SizedEdit(this, "GbaIdSeeds", "", 200))}));
  box->addLayout(MakeRow({MakeLabeled(this, "消費", SizedEdit(this, "GbaIdAdvMin", "0", 90)),
                          MakeLabeled(this, "～", SizedEdit(this, "GbaIdAdvMax", "1000", 90)),
                          MakeLabeled(this, "最大件数", SizedEdit(this, "GbaIdMax", "1000", 70)), search}));
  progress_ = AddRunProgress(box, this, "GbaIdProgress", "GbaIdStatus");
  table_ = new ResultTable(this, "GbaIdTable", "GBAのID.csv");
  // The starting columns match the combo's starting game, Emerald, and the initial value of
  // shown_.
  model_ = new ResultModel<GbaIdRow>(GbaIdColumns(GbaFamily::Emerald));
  table_->SetModel(model_);
  table_->AddRowAction("GbaIdToProfile", "このIDと裏IDをトレーナーの欄へ", [this](int row) { RowToProfile(row); });
  AddTableWithCsv(box, this, table_, "GbaIdCsv");
  connect(game, &QComboBox::currentIndexChanged, this, [this] { GameChanged(); });
  // Called by hand because the combo got its starting item before the connection was made; it
  // fills the empty note and sets the state of the seed field.
  GameChanged();
}

GbaFamily GbaIdTab::Family() const { return ComboValue<GbaFamily>(this, "GbaIdGame"); }

// The search's seed field applies to Ruby and Sapphire alone. The list's own seed field stays
// enabled for the other games, where the note explains that it takes the ID.
void GbaIdTab::GameChanged() {
  SetText("GbaIdNote", IdNote(Family()));
  findChild<QLineEdit*>("GbaIdSeeds")->setEnabled(Family() == GbaFamily::RubySapphire);
}

ToolRun& GbaIdTab::Run(bool search) const {
  return ToolRun::Of(findChild<QAbstractButton*>(search ? "GbaIdSearchRun" : "GbaIdListRun"), "消費");
}

// Expects parsed input, so a bad value stops the click before the table changes. The family is
// fixed here for the columns: changing the combo afterwards leaves the rows and shown_ as they
// were until the next run.
void GbaIdTab::Start(bool search, std::function<GbaIdOutcome(RunProgress&, const GbaIdSink&)> work) {
  Run(!search).StopAndWait();
  shown_ = Family();
  model_ = new ResultModel<GbaIdRow>(GbaIdColumns(shown_));
  table_->SetModel(model_);
  StartTableRun<GbaIdRow, GbaIdOutcome>(Run(search), model_, progress_, "GbaIdStatus", std::move(work),
                                        [note = search ? std::string(" (最大件数に達したので終了しました)")
                                                       : " (多すぎるため最初の " + std::to_string(kMaxGbaEggRows) +
                                                             " 件だけ表示)"](const GbaIdOutcome&) { return note; });
}

void GbaIdTab::ListClick() {
  // A click on the button of a running list stops it and does nothing more.
  if (Run(false).Running()) {
    Run(false).Stop();
    return;
  }
  GbaIdListForm f;
  f.family = Family();
  f.seed = T("GbaIdSeed");
  f.first = T("GbaIdFirst");
  f.count = T("GbaIdCount");
  const GbaIdListRequest r = ReadGbaIdList(f);
  // Captures the request by value, since the work goes on after this function has returned, and
  // copies it again to set the progress pointer of this run.
  Start(false, [r](RunProgress& p, const GbaIdSink& sink) {
    GbaIdListRequest q = r;
    q.progress = &p;
    return ListGbaIds(q, sink);
  });
}

void GbaIdTab::SearchClick() {
  if (Run(true).Running()) {
    Run(true).Stop();
    return;
  }
  GbaIdSearchForm f;
  f.family = Family();
  // The disabled field keeps its text, so seeds typed for Ruby and Sapphire are dropped here when
  // another game is chosen.
  f.seeds = f.family == GbaFamily::RubySapphire ? T("GbaIdSeeds") : "";
  f.tid = T("GbaIdWantTID");
  f.sid = T("GbaIdWantSID");
  f.shinyPid = T("GbaIdShinyPID");
  // One wish is enough, but with none of the three there would be nothing to search for. This is
  // checked before Start, so the rows on show survive the error.
  if (f.tid.empty() && f.sid.empty() && f.shinyPid.empty())
    throw ConvertError("欲しいID・裏ID・色違いにしたい性格値のどれかを入力してください");
  f.advanceMin = T("GbaIdAdvMin");
  f.advanceMax = T("GbaIdAdvMax");
  f.maxRows = T("GbaIdMax");
  const GbaIdSearchRequest r = ReadGbaIdSearch(f);
  Start(true, [r](RunProgress& p, const GbaIdSink& sink) {
    GbaIdSearchRequest q = r;
    q.progress = &p;
    return SearchGbaIds(q, sink);
  });
}

// Takes the game from the row and not from the combo, which may have been changed since the run.
void GbaIdTab::RowToProfile(int row) {
  const GbaIdRow r = model_->Row(row);
  // Indexed by the row's family, so the entries must stay in the order of GbaFamily: 0 gives
  // Ruby/Sapphire, 1 FireRed/LeafGreen, 2 Emerald.
  constexpr GameVersion kVersions[kGbaFamilyCount] = {GameVersion::RubySapphire, GameVersion::FireRedLeafGreen,
                                                      GameVersion::Emerald};
  emit idsForProfile(Trainer{kVersions[r.family], r.tid, r.sid});
  // Tells the user that the pair has been filled in but is not stored until they save or add it in
  // the profile.
  SetText("GbaIdStatus", "ID " + std::to_string(r.tid) + " / 裏ID " + std::to_string(r.sid) +
                             " をトレーナーの欄に入れました (「IDを保存」か「追加」で保存されます)");
}

void LoadGbaIdTabSettings(const std::string& iniPath) { LoadPageFields(iniPath, kSection, Fields()); }
void SaveGbaIdTabSettings(const std::string& iniPath) { SavePageFields(iniPath, kSection, Fields()); }
