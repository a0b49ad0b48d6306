#include "wild/gui/wildpage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ivorder.h"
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

constexpr const char* kSection = "Wild";
constexpr const char* kListCaption = "リスト表示";
constexpr const char* kSearchCaption = "検索";

// IV edits in display order (H A B C D S).
constexpr const char* kIvMinNames[6] = {"WildIVMin0", "WildIVMin1", "WildIVMin2",
                                        "WildIVMin3", "WildIVMin4", "WildIVMin5"};
constexpr const char* kIvMaxNames[6] = {"WildIVMax0", "WildIVMax1", "WildIVMax2",
                                        "WildIVMax3", "WildIVMax4", "WildIVMax5"};
constexpr const char* kSlotNames[12] = {"WildSlot00", "WildSlot01", "WildSlot02", "WildSlot03",
                                        "WildSlot04", "WildSlot05", "WildSlot06", "WildSlot07",
                                        "WildSlot08", "WildSlot09", "WildSlot10", "WildSlot11"};
constexpr const char* kLeadBoxes[kLeadCount] = {"WildLead0", "WildLead1", "WildLead2", "WildLead3",
                                                "WildLead4", "WildLead5", "WildLead6", "WildLead7"};
constexpr const char* kDisplayLabels[6] = {"H", "A", "B", "C", "D", "S"};

QLineEdit* Edit(QWidget* parent, const char* name, const char* text, int width) {
  QLineEdit* e = MakeEdit(parent, name, text);
  e->setMaximumWidth(width);
  return e;
}

QComboBox* Combo(QWidget* parent, const char* name, const std::vector<std::string>& items, int index = 0) {
  return MakeCombo(parent, name, items, index, false);
}

// The value an enum combo of the page holds.
template <typename E>
E Value(const QWidget* page, const char* name) {
  return static_cast<E>(std::max(0, page->findChild<QComboBox*>(name)->currentData().toInt()));
}

std::string T(const char* name) { return Text(name); }

// An input as settei.ini holds it: a check box as "1" or "0", else its text.
std::string InputText(const QWidget* page, const char* name) {
  if (auto* b = page->findChild<QCheckBox*>(name)) return b->isChecked() ? "1" : "0";
  if (auto* c = page->findChild<QComboBox*>(name)) return S(c->currentText());
  return S(page->findChild<QLineEdit*>(name)->text());
}

void SetInput(QWidget* page, const char* name, const std::string& text) {
  if (auto* b = page->findChild<QCheckBox*>(name)) return b->setChecked(text == "1");
  if (auto* c = page->findChild<QComboBox*>(name)) {
    const int i = c->findText(Q(text));
    if (i >= 0) c->setCurrentIndex(i);
    return;
  }
  page->findChild<QLineEdit*>(name)->setText(Q(text));
}

// The filter's inputs (the reset button's).
bool IsFilterInput(const std::string& name) {
  for (const char* f : {"WildSlot", "WildSpecies", "WildNature", "WildAbility", "WildGender", "WildBite", "WildIVM",
                        "WildHP", "WildShiny"})
    if (name.rfind(f, 0) == 0) return true;
  return false;
}

WildPage* ThePage() { return Form() ? Form()->findChild<WildPage*>() : nullptr; }

}  // namespace

void BuildWildPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new WildPage(page));
}

WildPage::WildPage(QWidget* parent) : QWidget(parent) {
  setObjectName("WildPage");
  auto* v = new QVBoxLayout(this);
  tools_ = new QTabWidget(this);
  tools_->setObjectName("WildTools");
  AddSettingsAndTools(v, this, {BuildWhere(), BuildFilters()}, tools_);
  tools_->addTab(BuildListTab(), "リスト");
  tools_->addTab(BuildSearchTab(), "個体値から逆算");
  RefillLocations();
  for (const char* name : SavedInputs()) defaults_.emplace_back(name, InputText(this, name));
  connect(findChild<QCheckBox*>("WildShiny"), &QCheckBox::toggled, this, [this] { WarnShinyWithoutIds(); });
  for (const char* name : {"WildTID", "WildSID"})
    connect(findChild<QLineEdit*>(name), &QLineEdit::textChanged, this, [this] { WarnShinyWithoutIds(); });
}

const std::vector<const char*>& WildPage::SavedInputs() {
  // Where first (the version and kind choose the locations, the location and
  // settings the species), then the rest.
  static const std::vector<const char*> names = [] {
    std::vector<const char*> n = {"WildVersion", "WildKind",   "WildLocation", "WildTime",       "WildGba", "WildSwarm",
                                  "WildRadar",   "WildDaily1", "WildDaily2",   "WildFeebasTile", "WildTID", "WildSID",
                                  "WildSeed",    "WildFirst",  "WildCount",    "WildSeedFlag"};
    n.insert(n.end(), std::begin(kIvMinNames), std::end(kIvMinNames));
    n.insert(n.end(), std::begin(kIvMaxNames), std::end(kIvMaxNames));
    n.insert(n.end(), {"WildHPType", "WildHPPower", "WildSpecies", "WildNature", "WildAbility", "WildGender",
                       "WildBite", "WildShiny"});
    n.insert(n.end(), std::begin(kSlotNames), std::end(kSlotNames));
    n.insert(n.end(), {"WildLead", "WildSyncNature"});
    n.insert(n.end(), std::begin(kLeadBoxes), std::end(kLeadBoxes));
    n.insert(n.end(), {"WildSearchSync", "WildLowMin", "WildLowMax", "WildEvenOnly", "WildMax"});
    return n;
  }();
  return names;
}

void WildPage::ResetFilters() {
  for (const auto& [name, text] : defaults_)
    if (IsFilterInput(name)) SetInput(this, name.c_str(), text);
}

void WildPage::WarnShinyWithoutIds() {
  auto zero = [this](const char* name) {
    const QString t = findChild<QLineEdit*>(name)->text().trimmed();
    return t.isEmpty() || t == "0";
  };
  const bool warn = findChild<QCheckBox*>("WildShiny")->isChecked() && zero("WildTID") && zero("WildSID");
  findChild<QLabel*>("WildShinyWarning")
      ->setText(warn ? "注意: IDと裏IDが0のままです (トレーナーを選ぶかIDを入れてください)" : "");
}

void WildPage::takeTrainer(const Trainer& trainer) {
  SetInput(this, "WildTID", std::to_string(trainer.tid));
  SetInput(this, "WildSID", std::to_string(trainer.sid));
  if (!IsDsGame(trainer.version)) return;
  auto* version = findChild<QComboBox*>("WildVersion");
  const int i = version->findData(static_cast<int>(trainer.version));
  if (i >= 0) version->setCurrentIndex(i);
}

void WildPage::takeListSeed(uint32_t seed) {
  SetInput(this, "WildSeed", HexSeed(seed));
  findChild<QCheckBox*>("WildSeedFlag")->setChecked(true);
  tools_->setCurrentIndex(0);
  if (Run(false).Running()) Run(false).StopAndWait();
  RunHandler([this] { ListClick(); });
}

// ---- Where and how ----

QGroupBox* WildPage::BuildWhere() {
  QGroupBox* where = MakeGroup(this, "WildWhere", "出現の設定");
  auto* g = new QVBoxLayout(where);
  QComboBox* version = MakeEnumCombo(where, "WildVersion", kVersionNames);
  QComboBox* kind = MakeEnumCombo(where, "WildKind", kKindNames);
  QComboBox* location = Combo(where, "WildLocation", {});
  location->setMinimumWidth(220);
  g->addLayout(MakeRow({MakeLabeled(where, "バージョン", version), MakeLabeled(where, "出現方法", kind),
                        MakeLabeled(where, "場所", location)}));
  g->addLayout(
      MakeRow({MakeLabeled(where, "時間帯", MakeEnumCombo(where, "WildTime", kTimeNames)),
               MakeCheck(where, "WildSwarm", "大量発生"), MakeCheck(where, "WildRadar", "ポケトレ"),
               MakeLabeled(where, "GBAスロット", MakeEnumCombo(where, "WildGba", kGbaNames)),
               MakeLabeled(where, "日替わり", Combo(where, "WildDaily1", {"なし"})),
               Combo(where, "WildDaily2", {"なし"}), MakeCheck(where, "WildFeebasTile", "ヒンバスの釣れる場所")}));
  g->addLayout(MakeRow({MakeLabeled(where, "ID", Edit(where, "WildTID", "0", 70)),
                        MakeLabeled(where, "裏ID", Edit(where, "WildSID", "0", 70))}));
  connect(version, &QComboBox::currentIndexChanged, this, [this] { RefillLocations(); });
  connect(kind, &QComboBox::currentIndexChanged, this, [this] { RefillLocations(); });
  connect(location, &QComboBox::currentIndexChanged, this, [this] { RefillSpecies(); });
  for (const char* name : {"WildTime", "WildGba"})
    connect(findChild<QComboBox*>(name), &QComboBox::currentIndexChanged, this, [this] { RefillSpecies(); });
  for (const char* name : {"WildSwarm", "WildRadar"})
    connect(findChild<QCheckBox*>(name), &QCheckBox::toggled, this, [this] { RefillSpecies(); });
  return where;
}

// ---- Filters ----

QGroupBox* WildPage::BuildFilters() {
  QGroupBox* filters = MakeGroup(this, "WildFilters", "絞り込み");
  auto* g = new QVBoxLayout(filters);
  auto* slotRow = new QHBoxLayout;
  slotRow->addWidget(new QLabel("スロット", filters));
  for (int k = 0; k < 12; ++k) slotRow->addWidget(MakeCheck(filters, kSlotNames[k], std::to_string(k).c_str(), true));
  slotRow->addStretch(1);
  g->addLayout(slotRow);
  g->addLayout(MakeRow({MakeLabeled(filters, "ポケモン", Combo(filters, "WildSpecies", {kAnyChoice})),
                        MakeLabeled(filters, "性格", Combo(filters, "WildNature", NatureItems(true))),
                        MakeLabeled(filters, "特性", Combo(filters, "WildAbility", {kAnyChoice, kAbility1, kAbility2})),
                        MakeLabeled(filters, "性別", Combo(filters, "WildGender", {kAnyChoice, "♂", "♀", "-"})),
                        MakeLabeled(filters, "釣り", MakeEnumCombo(filters, "WildBite", kBiteNames))}));
  auto* ivs = new QGridLayout;
  ivs->addWidget(new QLabel("個体値", filters), 0, 0);
  for (int d = 0; d < 6; ++d) {
    ivs->addWidget(new QLabel(kDisplayLabels[d], filters), 0, d + 1);
    ivs->addWidget(Edit(filters, kIvMinNames[d], "0", 40), 1, d + 1);
    ivs->addWidget(Edit(filters, kIvMaxNames[d], "31", 40), 2, d + 1);
  }
  ivs->addWidget(new QLabel("以上", filters), 1, 0);
  ivs->addWidget(new QLabel("以下", filters), 2, 0);
  ivs->addWidget(MakeLabeled(filters, "めざパ", Combo(filters, "WildHPType", HiddenPowerItems(true))), 1, 8);
  ivs->addWidget(MakeLabeled(filters, "威力", Edit(filters, "WildHPPower", "30", 40)), 2, 8);
  ivs->addWidget(MakeCheck(filters, "WildShiny", "色違いのみ"), 1, 9);
  ivs->addWidget(MakeLabel(filters, "WildShinyWarning", ""), 0, 9);
  QPushButton* reset = MakeButton(filters, "WildResetFilters", "絞り込みをリセット");
  OnClick(reset, [this] { ResetFilters(); });
  ivs->addWidget(reset, 2, 9);
  ivs->setColumnStretch(10, 1);
  g->addLayout(ivs);
  return filters;
}

// ---- Generator ----

QWidget* WildPage::BuildListTab() {
  auto* w = new QWidget(tools_);
  auto* box = new QVBoxLayout(w);
  box->addLayout(MakeRow({MakeLabeled(w, "先頭", MakeEnumCombo(w, "WildLead", kWildLeadNames)),
                          MakeLabeled(w, "シンクロの性格", Combo(w, "WildSyncNature", NatureItems(false)))}));
  QPushButton* run = MakeButton(w, "WildListRun", kListCaption);
  OnClick(run, [this] { ListClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "シード", Edit(w, "WildSeed", "0x00000000", 110)),
                          MakeLabeled(w, "開始フレーム", Edit(w, "WildFirst", "0", 90)),
                          MakeLabeled(w, "フレーム数", Edit(w, "WildCount", kWildCountDefault, 90)), run}));
  box->addWidget(MakeCheck(w, "WildSeedFlag", kCurrentSeedCaption, true));
  listProgress_ = AddRunProgress(box, w, "WildListProgress", "WildListStatus");
  listTable_ = new ResultTable(w, "WildListTable", "野生の出現.csv");
  listModel_ = new ResultModel<WildRow>(WildListColumns());
  listTable_->SetModel(listModel_);
  AddTableWithCsv(box, w, listTable_, "WildListCsv");
  return w;
}

// ---- Searcher ----

QWidget* WildPage::BuildSearchTab() {
  auto* w = new QWidget(tools_);
  w->setObjectName("WildSearchTab");
  auto* box = new QVBoxLayout(w);
  auto* leads = new QHBoxLayout;
  leads->addWidget(new QLabel("先頭", w));
  for (int l = 0; l < kLeadCount; ++l) leads->addWidget(MakeCheck(w, kLeadBoxes[l], kWildLeadNames[l], l == 0));
  leads->addStretch(1);
  box->addLayout(leads);
  QPushButton* run = MakeButton(w, "WildSearchRun", kSearchCaption);
  OnClick(run, [this] { SearchClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "シンクロの性格", Combo(w, "WildSearchSync", NatureItems(true))),
                          MakeLabeled(w, "下4桁の範囲", Edit(w, "WildLowMin", "0x256", 80)),
                          MakeLabeled(w, "～", Edit(w, "WildLowMax", "0x1000", 80)),
                          MakeCheck(w, "WildEvenOnly", "逆算回数は偶数のみ（冒険ノート用）", true),
                          MakeLabeled(w, "最大件数", Edit(w, "WildMax", kWildMaxDefault, 80)), run}));
  searchProgress_ = AddRunProgress(box, w, "WildSearchProgress", "WildSearchStatus");
  searchTable_ = new ResultTable(w, "WildSearchTable", "野生の逆算.csv");
  searchModel_ = new ResultModel<WildRow>(WildSearchColumns());
  searchModel_->SetMarker([this](const WildRow& r) { return OutsideDayPart(r); });
  searchTable_->SetModel(searchModel_);
  searchTable_->AddRowAction("WildSearchToList", "この行をリストで見る", [this](int row) { SearchRowToList(row); });
  searchTable_->AddRowAction("WildSearchToTime", "初期シードの日時を調べる", [this](int row) { SearchRowToTime(row); });
  AddTableWithCsv(box, w, searchTable_, "WildSearchCsv");
  return w;
}

// ---- Choices that depend on others ----

void WildPage::RefillLocations() {
  auto* location = findChild<QComboBox*>("WildLocation");
  const QString keep = location->currentText();
  {
    const QSignalBlocker block(location);
    location->clear();
    const auto k = Value<EncounterKind>(this, "WildKind");
    for (int bank : LocationBanks(Value<WildVersion>(this, "WildVersion"), k))
      location->addItem(Q(LocationName(bank, k)), bank);
    const int i = location->findText(keep);
    location->setCurrentIndex(std::max(0, i));
  }
  RefillSpecies();
}

void WildPage::RefillSpecies() {
  auto* location = findChild<QComboBox*>("WildLocation");
  const WildVersion version = Value<WildVersion>(this, "WildVersion");
  const int bank = location->currentData().isValid() ? location->currentData().toInt() : -1;
  // The day's species.
  const std::vector<uint16_t> daily = bank >= 0 ? DailySpecies(version, bank) : std::vector<uint16_t>{};
  for (const char* name : {"WildDaily1", "WildDaily2"}) {
    auto* c = findChild<QComboBox*>(name);
    const QString keep = c->currentText();
    const QSignalBlocker block(c);
    c->clear();
    c->addItem("なし", QVariant::fromValue(0));
    for (uint16_t d : daily) c->addItem(Q(kSpecies[d].name), QVariant::fromValue(static_cast<int>(d)));
    c->setCurrentIndex(std::max(0, c->findText(keep)));
    c->setEnabled(!daily.empty() && (std::string(name) == "WildDaily1" || bank == kTrophyGardenBank));
  }
  // The species the table can give.
  auto* species = findChild<QComboBox*>("WildSpecies");
  const QString keep = species->currentText();
  const QSignalBlocker block(species);
  species->clear();
  species->addItem(Q(kAnyChoice));
  try {
    const EncounterTable t = BuildTable(Encounter());
    std::vector<uint16_t> seen;
    auto add = [&](uint16_t d) {
      if (d == 0 || std::find(seen.begin(), seen.end(), d) != seen.end()) return;
      seen.push_back(d);
      species->addItem(Q(kSpecies[d].name));
    };
    for (int k = 0; k < t.count; ++k) add(t.entries[static_cast<size_t>(k)].dex);
    if (t.feebasRoom) add(kFeebasDex);
    for (uint16_t d : daily) add(d);
  } catch (const ConvertError&) {
    // No table yet: the filter offers any species only.
  }
  species->setCurrentIndex(std::max(0, species->findText(keep)));
}

// ---- Reading the page ----

EncounterSettings WildPage::Encounter() const {
  EncounterSettings s;
  s.version = Value<WildVersion>(this, "WildVersion");
  s.kind = Value<EncounterKind>(this, "WildKind");
  auto* location = findChild<QComboBox*>("WildLocation");
  s.bank = location->currentData().isValid() ? location->currentData().toInt() : -1;
  s.timeOfDay = Value<TimeOfDay>(this, "WildTime");
  s.swarm = Checked("WildSwarm");
  s.radar = Checked("WildRadar");
  s.gba = Value<GbaCart>(this, "WildGba");
  size_t n = 0;
  for (const char* name : {"WildDaily1", "WildDaily2"}) {
    auto* c = findChild<QComboBox*>(name);
    if (!c->isEnabled() || c->currentIndex() <= 0) continue;
    s.daily[n++] = static_cast<uint16_t>(c->currentData().toInt());
  }
  s.feebasTile = Checked("WildFeebasTile");
  return s;
}

WildFilterForm WildPage::FilterForm() const {
  WildFilterForm f;
  // No box checked lets no slot through.
  for (size_t k = 0; k < 12; ++k) f.slotOn[k] = Checked(kSlotNames[k]);
  f.species = T("WildSpecies");
  f.nature = T("WildNature");
  f.ability = T("WildAbility");
  f.gender = T("WildGender");
  for (int d = 0; d < 6; ++d) {
    f.ivMin[static_cast<size_t>(d)] = T(kIvMinNames[d]);
    f.ivMax[static_cast<size_t>(d)] = T(kIvMaxNames[d]);
  }
  f.hpType = T("WildHPType");
  f.hpPower = T("WildHPPower");
  f.shinyOnly = Checked("WildShiny");
  f.tid = T("WildTID");
  f.sid = T("WildSID");
  f.bite = Value<BiteChoice>(this, "WildBite");
  return f;
}

// ---- Runs ----

ToolRun& WildPage::Run(bool search) const {
  return ToolRun::Of(findChild<QAbstractButton*>(search ? "WildSearchRun" : "WildListRun"), search ? "組" : "フレーム");
}

void WildPage::ListClick(bool filtersOff) {
  if (Run(false).Running()) {
    Run(false).Stop();
    return;
  }
  WildListForm f;
  f.encounter = Encounter();
  CheckLocation(f.encounter.bank, T("WildLocation"));
  f.lead = Value<Lead>(this, "WildLead");
  f.syncNature = T("WildSyncNature");
  f.seed = T("WildSeed");
  f.currentSeed = Checked("WildSeedFlag");
  f.firstFrame = T("WildFirst");
  f.frameCount = T("WildCount");
  f.filter = FilterForm();
  if (filtersOff) {
    WildFilterForm all;
    all.tid = f.filter.tid;
    all.sid = f.filter.sid;
    f.filter = all;
  }
  const WildListRequest r = ReadWildList(f);
  Start(false, static_cast<uint64_t>(r.frameCount),
        [r](RunProgress& p, const WildRowsSink& sink) { return ListWild(r, p, sink); });
}

void WildPage::SearchClick() {
  if (Run(true).Running()) {
    Run(true).Stop();
    return;
  }
  WildSearchForm f;
  f.encounter = Encounter();
  CheckLocation(f.encounter.bank, T("WildLocation"));
  for (size_t l = 0; l < kLeadCount; ++l) f.leads[l] = Checked(kLeadBoxes[l]);
  f.syncNature = T("WildSearchSync");
  f.filter = FilterForm();
  f.lowMin = T("WildLowMin");
  f.lowMax = T("WildLowMax");
  f.evenOnly = Checked("WildEvenOnly");
  f.maxRows = T("WildMax");
  const WildSearchRequest r = ReadWildSearch(f);
  searchAllowed_ = IvRangeMasks(r.filter.ivMin, r.filter.ivMax);
  searchMade_ = TakeInputs(findChild<QWidget*>("WildWhere"));
  const InputSnapshot band = TakeInputs(findChild<QWidget*>("WildSearchTab"));
  searchMade_.values.insert(searchMade_.values.end(), band.values.begin(), band.values.end());
  searchDayPart_ = f.encounter.kind == EncounterKind::Grass ? static_cast<int>(f.encounter.timeOfDay) : -1;
  uint64_t total = 1;
  for (size_t k = 0; k < 6; ++k) total *= static_cast<uint64_t>(r.filter.ivMax[k] - r.filter.ivMin[k] + 1);
  Start(true, total, [r](RunProgress& p, const WildRowsSink& sink) { return SearchWild(r, p, sink); });
}

void WildPage::Start(bool search, uint64_t total, std::function<WildOutcome(RunProgress&, const WildRowsSink&)> work) {
  // One of the page's runs at a time: a list started during a search asks
  // the search to stop, and the other way round.
  Run(!search).Stop();
  QProgressBar* bar = search ? searchProgress_ : listProgress_;
  const char* status = search ? "WildSearchStatus" : "WildListStatus";
  ResetShare(bar);
  SetText(status, "計算中…");
  QPointer<QProgressBar> shown(bar);
  Run(search).StartRows<WildRow, WildOutcome>(
      search ? searchModel_ : listModel_,
      [total, work = std::move(work)](RunProgress& p, const WildRowsSink& sink) {
        p.total = total;
        return work(p, sink);
      },
      [search, status, shown, page = QPointer<WildPage>(this)](const WildOutcome& out, const RunProgress&) {
        const bool around = page && !search && page->scrollToFrame_ >= 0;
        if (page && !search) page->ShowListFrame();
        const std::string note = page && search ? page->DayPartNote() : "";
        if (out.stopped) {
          SetText(status, StoppedRowsText(out.rows));
          ReportStopped(nullptr, StoppedRowsText(out.rows));
          return;
        }
        if (shown) ShowRowsEnd(shown, out.truncated, out.rows);
        std::string text = std::to_string(out.rows) + "件";
        if (out.truncated && search && page)
          text += "　" + RowLimitNote(out.capIvs, page->searchAllowed_);
        else if (out.truncated)
          text += " (多すぎるため最初の " + std::to_string(kMaxWildRows) + " 件だけ表示)";
        SetText(status, text + note + (around ? kAroundRowNote : ""));
      },
      [shown](const RunProgress& p) {
        if (shown) ShowShare(shown, p);
      });
}

bool WildPage::OutsideDayPart(const WildRow& r) const {
  return searchDayPart_ >= 0 && r.frame >= 0 &&
         DsDayPart(static_cast<int>((r.dateSeed >> 16) & 0xFF)) != searchDayPart_;
}

// What the status says beyond the count: the rows whose date seed's hour lies
// in another part of the day than the one searched for.
std::string WildPage::DayPartNote() const {
  int outside = 0;
  for (const WildRow& r : searchModel_->Rows()) outside += OutsideDayPart(r);
  if (outside == 0) return "";
  return " / うち " + std::to_string(outside) + " 件は日時のシードの時が「" + kTimeNames[searchDayPart_] +
         "」の時間帯の外です (色付きの行。その時刻では別の出現表になります)";
}

// ---- Row hand-overs ----

void WildPage::SearchRowToTime(int row) {
  PutInputs(this, searchMade_);
  const WildRow& r = searchModel_->Row(row);
  if (r.frame < 0) {
    GetDesktop().ShowMessage("この行のシード " + HexSeed(r.seed) +
                             " の前には、逆算の範囲に日時から作られるシードがありません。"
                             "「下4桁の範囲」を広げるか「偶数のみ」を外して検索し直してください");
    return;
  }
  // The row's date seed first, then the next ones further back in the
  // search's low-half band, for a player who missed the first.
  std::vector<DateSeedChoice> choices = {{r.dateSeed, r.frame, r.seed}};
  try {
    DateSeedShape shape;
    shape.lowMin = StrToU32(T("WildLowMin"));
    shape.lowMax = StrToU32(T("WildLowMax"));
    shape.evenOnly = Checked("WildEvenOnly");
    DateSeedWalk walk(shape);
    walk.Reset(r.seed);
    DateSeedHit hits[16];
    const int n = walk.Find(0, 16, hits);
    for (int k = 0; k < n; ++k)
      if (hits[k].frames > r.frame) choices.push_back({hits[k].seed, hits[k].frames, r.seed});
  } catch (const ConvertError&) {
    // A band no longer readable: the row's own date seed only.
  }
  emit dateSeedsForTimes(choices);
}

void WildPage::SearchRowToList(int row) {
  // The encounter the search was made for, whatever the page shows now.
  PutInputs(this, searchMade_);
  const WildRow& r = searchModel_->Row(row);
  const int64_t frame = std::max<int64_t>(r.frame, 0);
  SetText("WildSeed", HexSeed(r.frame >= 0 ? r.dateSeed : r.seed));
  Ctl<QCheckBox>("WildSeedFlag")->setChecked(true);
  const int64_t first = std::max<int64_t>(0, frame - kFramesAroundRow);
  SetText("WildFirst", std::to_string(first));
  SetText("WildCount", std::to_string(frame - first + 1 + kFramesAroundRow));
  SetText("WildLead", kWildLeadNames[r.lead]);
  if (r.lead == static_cast<uint8_t>(Lead::Synchronize)) SetText("WildSyncNature", kNatureNames[r.syncNature]);
  tools_->setCurrentIndex(0);
  // A list still running ends first (it looks at the stop request every
  // 2,048 frames).
  if (Run(false).Running()) Run(false).StopAndWait();
  scrollToFrame_ = frame;
  ListClick(true);
}

void WildPage::ShowListFrame() {
  const int64_t frame = std::exchange(scrollToFrame_, -1);
  for (int i = 0; i < listModel_->Count(); ++i)
    if (listModel_->Row(i).frame == frame) {
      const QModelIndex at = listTable_->Proxy()->mapFromSource(listModel_->index(i, 0));
      listTable_->selectRow(at.row());
      listTable_->scrollTo(at, QAbstractItemView::PositionAtCenter);
      return;
    }
}

// ---- Settings ----

void LoadWildPageSettings(const std::string& iniPath) {
  WildPage* page = ThePage();
  if (!page) return;
  const IniFile ini(iniPath);
  for (const char* name : WildPage::SavedInputs()) {
    if (auto v = ini.Find(kSection, name)) SetInput(page, name, cp932::ToUtf8(*v));
  }
}

void SaveWildPageSettings(const std::string& iniPath) {
  const WildPage* page = ThePage();
  if (!page) return;
  IniFile ini(iniPath);
  bool wrote = false;
  for (const auto& [name, def] : page->Defaults()) {
    const std::string text = InputText(page, name.c_str());
    if (text == def && !ini.Find(kSection, name)) continue;
    ini.WriteString(kSection, name, cp932::FromUtf8(text));
    wrote = true;
  }
  if (wrote && !ini.Save()) GetDesktop().ShowError(SettingsNotSavedMessage(ini.Error()));
}
