/*
 * Holds the encounter tools of the GBA page: a list by frame, a search from IVs and a clock tool,
 * with the egg and ID tabs beside them. Three groups of settings above the tabs serve the
 * encounter tools. Their combos form a chain, in which the game decides the locations, the
 * location the kinds, and the kind or the fixed template the species; the Refill methods pass a
 * change down it. A run reads the page into a form, turns that into a request and fills a new
 * model through Start. Search rows go on to the list or the clock tool, after searchMade_ has put
 * back the inputs their search was made with.
 */
#include "gba/gui/gbapage.h"

#include "gba/gui/gbaeggtab.h"
#include "gba/gui/gbaidtab.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <utility>

#include "core/ivorder.h"
#include "core/species.h"
#include "core/values.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/fieldread.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/qt/gui.h"
#include "platform/qt/pagekit.h"

namespace {

constexpr const char* kSection = "Gba";
constexpr const char* kListCaption = "リスト表示";
constexpr const char* kSearchCaption = "検索";
// RefillSpecies adds this species by hand when the tile box applies and is ticked, beside the ones
// it reads from the encounter tables.
constexpr uint16_t kFeebas = 349;
// The IV fields of the filters are numbered in this order, which differs from the storage order;
// takeIvSets converts between the two.
constexpr const char* kDisplayLabels[6] = {"H", "A", "B", "C", "D", "S"};

std::string Numbered(const char* stem, int i) { return stem + std::to_string(i); }
// Pads to two digits: 3 gives "GbaSlot03" and 11 gives "GbaSlot11". The names are also keys in the
// settings, so changing the padding would lose saved choices.
std::string SlotName(int k) { return std::string("GbaSlot") + (k < 10 ? "0" : "") + std::to_string(k); }

// Edits and combo boxes remembered in settei.ini (keyed by their names) with
// their defaults (a combo's by its text), in the order they are restored: a
// combo before the ones it fills.
struct Field {
  std::string name;
  std::string def;
};
// One list for loading and saving, built on the first call. An empty default on a combo, such as
// GbaLocation, stands for its first entry, which depends on the game; SaveGbaPageSettings treats
// it so.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = [] {
    std::vector<Field> f = {{"GbaGame", kGbaGameNames[2]},
                            {"GbaTarget", kGbaTargetNames[0]},
                            {"GbaLocation", ""},
                            {"GbaKind", ""},
                            {"GbaTemplate", ""},
                            {"GbaFeebasTile", "0"},
                            {"GbaOutbreak", "0"},
                            {"GbaSpecies", kAnyChoice},
                            {"GbaNature", kAnyChoice},
                            {"GbaAbility", kAnyChoice},
                            {"GbaGender", kAnyChoice},
                            {"GbaHPType", kAnyChoice},
                            {"GbaShiny", "0"},
                            {"GbaSeedSource", kGbaSeedSourceNames[0]},
                            {"GbaClockFrom", "2000-01-01 00:00"},
                            {"GbaClockTo", "2000-01-01 00:00"},
                            {"GbaSeeds", ""},
                            {"GbaListSeed", "0x00000000"},
                            {"GbaFirst", "0"},
                            {"GbaCount", "1000"},
                            {"GbaListMethod", kGbaMethodNames[0]},
                            {"GbaLead", kGbaLeadNames[0]},
                            {"GbaSyncNature", "がんばりや"},
                            {"GbaSearchSync", kAnyChoice},
                            {"GbaMaxFrame", "100000"},
                            {"GbaMax", "1000"},
                            {"GbaHPPower", "30"}};
    // Check boxes are stored as "1" or "0". The slots start ticked, and of the methods and leads
    // just the first.
    for (int k = 0; k < 12; ++k) f.push_back({SlotName(k), "1"});
    for (int m = 0; m < kGbaMethodCount; ++m) f.push_back({Numbered("GbaMethod", m), m == 0 ? "1" : "0"});
    // "GbaLead0" and its followers are the boxes of the search tab; plain "GbaLead" above is the
    // combo of the list tab.
    for (int l = 0; l < kGbaLeadCount; ++l) f.push_back({Numbered("GbaLead", l), l == 0 ? "1" : "0"});
    for (int d = 0; d < 6; ++d) {
      f.push_back({Numbered("GbaIVMin", d), "0"});
      f.push_back({Numbered("GbaIVMax", d), "31"});
      f.push_back({Numbered("GbaIVSet", d), ""});
    }
    // The tab widget is remembered under its own object name, with the first tab as default.
    f.push_back({"GbaTools", "0"});
    return f;
  }();
  return fields;
}

QLineEdit* Edit(QWidget* parent, const std::string& name, const char* text, int width) {
  QLineEdit* e = MakeEdit(parent, name.c_str(), text);
  e->setMaximumWidth(width);
  return e;
}

std::string T(const std::string& name) { return Text(name.c_str()); }

// The item data of a combo of the page; -1 when it has no item.
int Data(const QWidget* page, const char* name) {
  const QVariant v = page->findChild<QComboBox*>(name)->currentData();
  // An empty combo gives -1, so callers either test for it or clamp it to 0 before casting to an
  // enum.
  return v.isValid() ? v.toInt() : -1;
}

// Refills a combo with (text, value) items, keeping the chosen text when it
// is still there, without signals.
void Refill(QComboBox* c, const std::vector<std::pair<std::string, int>>& items) {
  const QString keep = c->currentText();
  // Without the blocker, clear() and the first addItem would fire the change handlers on a
  // half-filled combo. The price is that a caller has to go on to the next combo of the chain
  // itself.
  const QSignalBlocker block(c);
  c->clear();
  for (const auto& [text, value] : items) c->addItem(Q(text), QVariant::fromValue(value));
  // findText gives -1 when the kept text is gone, and max turns that into the first item. On an
  // empty combo index 0 does not exist and the combo stays without a selection.
  c->setCurrentIndex(std::max(0, c->findText(keep)));
}

// games is a bit mask with one bit for each GbaGame value: for a game with value 2 the mask is
// shifted right by two and its lowest bit tested. The maps are compared as text, not by pointer.
bool HasOutbreak(GbaGame game, const GbaHeader& h) {
  for (const GbaOutbreak& o : kGbaOutbreaks)
    if ((o.games >> static_cast<int>(game) & 1) && std::strcmp(o.map, h.map) == 0) return true;
  return false;
}

// A run of an engine entry on a copy of its request that watches the run's progress.
template <class Request>
std::function<GbaOutcome(RunProgress&, const GbaRowsSink&)> Work(const Request& r,
                                                                 GbaOutcome (*entry)(const Request&,
                                                                                     const GbaRowsSink&)) {
  // Captures the request by value because the run continues after the click handler has returned.
  // The inner copy is needed since the captured one is const and the progress pointer belongs to
  // this run.
  return [r, entry](RunProgress& p, const GbaRowsSink& sink) {
    Request q = r;
    q.progress = &p;
    return entry(q, sink);
  };
}

// templ indexes kGbaStatics directly and is not checked here; RefillTemplates passes the indices
// it gets from GbaStaticsOf. The caption is the combo's text, so a change to it also changes what
// the settings remember for GbaTemplate.
std::string TemplateCaption(int templ) {
  const GbaStatic& s = kGbaStatics[templ];
  return std::string(kSpeciesFacts[s.dex].nameJa) + " Lv" + std::to_string(s.level) + " (" +
         kStaticCategoryNames[s.category] + ")";
}

}  // namespace

void BuildGbaPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new GbaPage(page));
}

GbaPage::GbaPage(QWidget* parent) : QWidget(parent) {
  setObjectName("GbaPage");
  auto* v = new QVBoxLayout(this);
  tools_ = new QTabWidget(this);
  tools_->setObjectName("GbaTools");
  // The groups have to exist before the tabs: BuildListTab and BuildSearchTab call NewModel, which
  // asks Fixed(), and that reads the GbaTarget combo built by BuildWhere.
  AddSettingsAndTools(v, this, {BuildWhere(), BuildInitial(), BuildFilters()}, tools_);
  // The order of the tabs matters: SearchRowToList opens index 0, takeIvSets index 1 and
  // SearchRowToTime index 2.
  tools_->addTab(BuildListTab(), "リスト");
  tools_->addTab(BuildSearchTab(), "個体値から逆算");
  tools_->addTab(BuildClockTab(), "時計のシード → 日時");
  // Counted before the egg and ID tabs are added, so it is 3: tabs 0 to 2 show the encounter
  // settings, 3 and 4 hide them. A new encounter tool belongs above this line.
  const int encounterTabs = tools_->count();
  tools_->addTab(new GbaEggTab(tools_), "タマゴ");
  tools_->addTab(new GbaIdTab(tools_), "ID・裏ID");
  // The encounter's settings above the tools are not the eggs' or the IDs'.
  connect(tools_, &QTabWidget::currentChanged, this, [this, encounterTabs](int i) {
    for (const char* name : {"GbaWhere", "GbaInitial", "GbaFilters"})
      findChild<QGroupBox*>(name)->setVisible(i < encounterTabs);
    ShowSettingsPane(this, i < encounterTabs);
  });
  // Fills the combos that were built empty and sets which inputs are enabled. It waits until here
  // because TargetChanged also touches widgets of the list and search tabs.
  GameChanged();
}

// ---- Where and what ----

QGroupBox* GbaPage::BuildWhere() {
  QGroupBox* where = MakeGroup(this, "GbaWhere", "出現の設定");
  auto* g = new QVBoxLayout(where);
  QComboBox* game = MakeEnumCombo(where, "GbaGame", kGbaGameNames, static_cast<int>(GbaGame::Emerald));
  QComboBox* target = MakeEnumCombo(where, "GbaTarget", kGbaTargetNames);
  // The location, kind and template combos start empty; the Refill methods fill them once the page
  // is complete.
  QComboBox* location = MakeCombo(where, "GbaLocation", {}, 0, false);
  location->setMinimumWidth(240);
  QComboBox* kind = MakeCombo(where, "GbaKind", {}, 0, false);
  QComboBox* templ = MakeCombo(where, "GbaTemplate", {}, 0, false);
  templ->setMinimumWidth(200);
  g->addLayout(MakeRow({MakeLabeled(where, "ゲーム", game), MakeLabeled(where, "種類", target),
                        MakeLabeled(where, "場所", location), MakeLabeled(where, "出現方法", kind)}));
  g->addLayout(
      MakeRow({MakeCheck(where, "GbaFeebasTile", "ヒンバスの釣れる場所"), MakeCheck(where, "GbaOutbreak", "大量発生"),
               MakeLabeled(where, "固定シンボル", templ), MakeLabeled(where, "ID", Edit(where, "GbaTID", "0", 70)),
               MakeLabeled(where, "裏ID", Edit(where, "GbaSID", "0", 70))}));
  g->addWidget(MakeLabel(where, "GbaLeadNote", ""));
  // These handlers answer to a change by the user or by code that sets an input. Refill blocks
  // signals, so refilling one combo does not set off the handler of that combo.
  connect(game, &QComboBox::currentIndexChanged, this, [this] { GameChanged(); });
  connect(target, &QComboBox::currentIndexChanged, this, [this] { TargetChanged(); });
  connect(location, &QComboBox::currentIndexChanged, this, [this] { RefillKinds(); });
  connect(kind, &QComboBox::currentIndexChanged, this, [this] { RefillSpecies(); });
  connect(templ, &QComboBox::currentIndexChanged, this, [this] { RefillSpecies(); });
  // Ticking either box changes which species can appear, so the species filter is rebuilt.
  for (const char* name : {"GbaFeebasTile", "GbaOutbreak"})
    connect(findChild<QCheckBox*>(name), &QCheckBox::toggled, this, [this] { RefillSpecies(); });
  return where;
}

// ---- Initial seeds ----

QGroupBox* GbaPage::BuildInitial() {
  QGroupBox* box = MakeGroup(this, "GbaInitial", "初期シード");
  auto* g = new QVBoxLayout(box);
  QComboBox* source = MakeEnumCombo(box, "GbaSeedSource", kGbaSeedSourceNames);
  QLineEdit* from = Edit(box, "GbaClockFrom", "2000-01-01 00:00", 140);
  g->addLayout(
      MakeRow({MakeLabel(box, "GbaInitialNote", ""), MakeLabeled(box, "ルビー・サファイア", source),
               MakeLabeled(box, "日時", from), MakeLabeled(box, "～", Edit(box, "GbaClockTo", "2000-01-01 00:00", 140)),
               MakeLabel(box, "GbaClockSeed", "")}));
  g->addLayout(MakeRow({MakeLabeled(box, "シード (カンマ区切りで複数可)", Edit(box, "GbaSeeds", "", 300))}));
  // Goes through GameChanged because the state of the clock and seed fields depends on the game
  // and the source together. The combos are refilled on the way, but they keep their chosen texts.
  connect(source, &QComboBox::currentIndexChanged, this, [this] { GameChanged(); });
  // The seed preview follows the start of the range; the end has no preview.
  connect(from, &QLineEdit::textChanged, this, [this] { ShowClockSeed(); });
  return box;
}

// ---- The clock tool ----

// Ruby/Sapphire's clock seed (or a seed after it) and the clock times that
// give it in a year.
QWidget* GbaPage::BuildClockTab() {
  auto* w = new QWidget(tools_);
  auto* box = new QVBoxLayout(w);
  QPushButton* toTime = MakeButton(w, "GbaTimeRun", "シード → 日時");
  OnClick(toTime, [this] { SeedToTimeClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "時計のシード", Edit(w, "GbaTimeSeed", "0x5A0", 100)),
                          MakeLabeled(w, "年", Edit(w, "GbaTimeYear", "2000", 60)), toTime}));
  QPlainTextEdit* memo = MakeMemo(w, "GbaTimeMemo", "");
  // The memo is for output alone: SeedToTimeClick replaces its whole text.
  memo->setReadOnly(true);
  box->addWidget(memo, 1);
  return w;
}

// ---- Filters ----

QGroupBox* GbaPage::BuildFilters() {
  QGroupBox* filters = MakeGroup(this, "GbaFilters", "絞り込み");
  auto* g = new QVBoxLayout(filters);
  auto* slotRow = new QHBoxLayout;
  slotRow->addWidget(new QLabel("スロット", filters));
  // Twelve boxes because the largest encounter table, that of the grass, has twelve slots; smaller
  // tables use the first ones.
  for (int k = 0; k < 12; ++k)
    slotRow->addWidget(MakeCheck(filters, SlotName(k).c_str(), std::to_string(k).c_str(), true));
  slotRow->addStretch(1);
  g->addLayout(slotRow);
  g->addLayout(MakeRow(
      {MakeLabeled(filters, "ポケモン", MakeCombo(filters, "GbaSpecies", {}, 0, false)),
       MakeLabeled(filters, "性格", MakeCombo(filters, "GbaNature", NatureItems(true), 0, false)),
       MakeLabeled(filters, "特性", MakeCombo(filters, "GbaAbility", {kAnyChoice, kAbility1, kAbility2}, 0, false)),
       MakeLabeled(filters, "性別", MakeCombo(filters, "GbaGender", {kAnyChoice, "♂", "♀", "-"}, 0, false))}));
  auto* ivs = new QGridLayout;
  ivs->addWidget(new QLabel("個体値", filters), 0, 0);
  // For one stat the column holds a lower bound, an upper bound and a field of candidate values.
  // FilterForm sends the three texts on together.
  for (int d = 0; d < 6; ++d) {
    ivs->addWidget(new QLabel(kDisplayLabels[d], filters), 0, d + 1);
    ivs->addWidget(Edit(filters, Numbered("GbaIVMin", d), "0", 40), 1, d + 1);
    ivs->addWidget(Edit(filters, Numbered("GbaIVMax", d), "31", 40), 2, d + 1);
    ivs->addWidget(Edit(filters, Numbered("GbaIVSet", d), "", 90), 3, d + 1);
  }
  ivs->addWidget(new QLabel("以上", filters), 1, 0);
  ivs->addWidget(new QLabel("以下", filters), 2, 0);
  ivs->addWidget(new QLabel("候補 (0-3/30/31)", filters), 3, 0);
  ivs->addWidget(MakeLabeled(filters, "めざパ", MakeCombo(filters, "GbaHPType", HiddenPowerItems(true), 0, false)), 1,
                 8);
  ivs->addWidget(MakeLabeled(filters, "威力", Edit(filters, "GbaHPPower", "30", 40)), 2, 8);
  ivs->addWidget(MakeCheck(filters, "GbaShiny", "色違いのみ"), 1, 9);
  ivs->setColumnStretch(10, 1);
  g->addLayout(ivs);
  return filters;
}

// ---- Generator ----

QWidget* GbaPage::BuildListTab() {
  auto* w = new QWidget(tools_);
  auto* box = new QVBoxLayout(w);
  box->addLayout(
      MakeRow({MakeLabeled(w, "方法", MakeEnumCombo(w, "GbaListMethod", kGbaMethodNames)),
               MakeLabeled(w, "先頭", MakeEnumCombo(w, "GbaLead", kGbaLeadNames)),
               MakeLabeled(w, "シンクロの性格", MakeCombo(w, "GbaSyncNature", NatureItems(false), 0, false))}));
  QPushButton* run = MakeButton(w, "GbaListRun", kListCaption);
  OnClick(run, [this] { ListClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "初期シード", Edit(w, "GbaListSeed", "0x00000000", 110)),
                          MakeLabeled(w, "開始フレーム", Edit(w, "GbaFirst", "0", 100)),
                          MakeLabeled(w, "フレーム数", Edit(w, "GbaCount", "1000", 90)), run}));
  listProgress_ = AddRunProgress(box, w, "GbaListProgress", "GbaListStatus");
  listTable_ = new ResultTable(w, "GbaListTable", "GBAの出現.csv");
  // Must follow the line that creates listTable_, because NewModel puts the model straight into
  // that table.
  NewModel(false);
  AddTableWithCsv(box, w, listTable_, "GbaListCsv");
  return w;
}

// ---- Searcher ----

QWidget* GbaPage::BuildSearchTab() {
  auto* w = new QWidget(tools_);
  auto* box = new QVBoxLayout(w);
  auto* methods = new QHBoxLayout;
  methods->addWidget(new QLabel("方法", w));
  for (int m = 0; m < kGbaMethodCount; ++m)
    methods->addWidget(MakeCheck(w, Numbered("GbaMethod", m).c_str(), kGbaMethodNames[static_cast<size_t>(m)], m == 0));
  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel("先頭", w));
  for (int l = 0; l < kGbaLeadCount; ++l)
    choices->addWidget(MakeCheck(w, Numbered("GbaLead", l).c_str(), kGbaLeadNames[static_cast<size_t>(l)], l == 0));
  choices->addStretch(1);
  box->addLayout(choices);
  QPushButton* run = MakeButton(w, "GbaSearchRun", kSearchCaption);
  OnClick(run, [this] { SearchClick(); });
  methods->addWidget(MakeLabeled(w, "シンクロの性格", MakeCombo(w, "GbaSearchSync", NatureItems(true), 0, false)));
  methods->addStretch(1);
  // The lead row is already in the layout, so the methods are inserted at position 0 to stand
  // above it.
  box->insertLayout(0, methods);
  box->addLayout(MakeRow({MakeLabeled(w, "最大フレーム", Edit(w, "GbaMaxFrame", "100000", 110)),
                          MakeLabeled(w, "最大件数", Edit(w, "GbaMax", "1000", 80)), run}));
  searchProgress_ = AddRunProgress(box, w, "GbaSearchProgress", "GbaSearchStatus");
  searchTable_ = new ResultTable(w, "GbaSearchTable", "GBAの逆算.csv");
  // Needs searchTable_ from the line before; the columns are replaced at the next search if the
  // target has changed by then.
  NewModel(true);
  // Both actions read searchModel_ when they are used, not now, so they follow the model of the
  // latest search.
  searchTable_->AddRowAction("GbaSearchToList", "この行をリストで見る", [this](int row) { SearchRowToList(row); });
  searchTable_->AddRowAction("GbaSearchToTime", "初期シードの日時を調べる", [this](int row) { SearchRowToTime(row); });
  AddTableWithCsv(box, w, searchTable_, "GbaSearchCsv");
  return w;
}

// ---- Choices that follow others ----

GbaGame GbaPage::Game() const { return static_cast<GbaGame>(std::max(0, Data(this, "GbaGame"))); }
bool GbaPage::Fixed() const { return Data(this, "GbaTarget") == static_cast<int>(GbaTarget::Fixed); }

// Start of the chain, run for a change of game or of seed source. The locations bring the kinds
// and species with them. TargetChanged comes last and rebuilds the species once more, because for
// a fixed encounter they depend on the templates refilled just before.
void GbaPage::GameChanged() {
  const GbaGame game = Game();
  const bool emerald = game == GbaGame::Emerald, rs = IsRubySapphire(game);
  // The clock applies when the game is Ruby or Sapphire and the source is the clock. Typed seeds
  // are for the remaining cases outside Emerald: FireRed and LeafGreen, or Ruby and Sapphire with
  // another source.
  const bool clock = rs && Data(this, "GbaSeedSource") == static_cast<int>(GbaSeedSource::Clock);
  findChild<QComboBox*>("GbaSeedSource")->setEnabled(rs);
  for (const char* name : {"GbaClockFrom", "GbaClockTo"}) findChild<QLineEdit*>(name)->setEnabled(clock);
  findChild<QLineEdit*>("GbaSeeds")->setEnabled(!emerald && !clock);
  findChild<QLabel*>("GbaInitialNote")
      ->setText(emerald ? "エメラルドの初期シードは 0 です"
                        : (rs ? "ルビー・サファイアは時計の日時 (電池切れは 0x5A0)"
                              : "ファイアレッド・リーフグリーンは入力したシード"));
  // Overwrites the list's seed whenever this runs with Emerald chosen. Code that sets both the
  // game and the seed must therefore set the seed last, as SearchRowToList does.
  if (emerald) SetText("GbaListSeed", HexSeed(0));
  ShowClockSeed();
  RefillLocations();
  RefillTemplates();
  TargetChanged();
}

// Switches between wild and fixed encounters: the location, kind and slots serve the first, the
// template the second. The species list is rebuilt at the end to match.
void GbaPage::TargetChanged() {
  const bool fixed = Fixed(), emerald = Game() == GbaGame::Emerald;
  for (const char* name : {"GbaLocation", "GbaKind"}) findChild<QComboBox*>(name)->setEnabled(!fixed);
  findChild<QComboBox*>("GbaTemplate")->setEnabled(fixed);
  for (int k = 0; k < 12; ++k) findChild<QCheckBox*>(Q(SlotName(k)))->setEnabled(!fixed);
  // Only Emerald's wild encounters read the lead.
  const bool leads = !fixed && emerald;
  auto* lead = findChild<QComboBox*>("GbaLead");
  // Put back to the first lead, not just disabled, because ListClick reads the combo without
  // asking whether it is enabled.
  if (!leads) lead->setCurrentIndex(0);
  lead->setEnabled(leads);
  findChild<QComboBox*>("GbaSyncNature")->setEnabled(leads);
  findChild<QComboBox*>("GbaSearchSync")->setEnabled(leads);
  for (int l = 0; l < kGbaLeadCount; ++l) {
    auto* box = findChild<QCheckBox*>(Q(Numbered("GbaLead", l)));
    // Same reason as for the combo: SearchClick reads the ticks of disabled boxes too, so the
    // first lead is left as the single one ticked.
    if (!leads) box->setChecked(l == 0);
    box->setEnabled(leads);
  }
  // The note takes its line only when it has something to say.
  auto* note = findChild<QLabel*>("GbaLeadNote");
  note->setText(fixed || emerald ? "" : kLeadNotInGameText);
  note->setHidden(fixed || emerald);
  // Both name tables are indexed by the method's number. Renaming the items in place keeps the
  // chosen method and its value, which refilling by text could lose.
  const auto& methods = fixed ? kGbaStaticMethodNames : kGbaMethodNames;
  auto* method = findChild<QComboBox*>("GbaListMethod");
  for (int m = 0; m < kGbaMethodCount; ++m) {
    method->setItemText(m, methods[static_cast<size_t>(m)]);
    findChild<QCheckBox*>(Q(Numbered("GbaMethod", m)))->setText(methods[static_cast<size_t>(m)]);
  }
  RefillSpecies();
}

// The value stored with an item is its index in kGbaHeaders, not its position in the combo, so
// Place() can hand it on unchanged.
void GbaPage::RefillLocations() {
  const uint8_t game = static_cast<uint8_t>(Game());
  std::vector<std::pair<std::string, int>> items;
  for (int i = 0; i < kGbaHeaderCount; ++i)
    if (kGbaHeaders[i].game == game) items.emplace_back(kGbaHeaders[i].name, i);
  Refill(findChild<QComboBox*>("GbaLocation"), items);
  RefillKinds();
}

// Offers just the kinds for which the location has a table. With no location (-1) the list stays
// empty and RefillSpecies treats the page as having no wild place.
void GbaPage::RefillKinds() {
  const int header = Data(this, "GbaLocation");
  std::vector<std::pair<std::string, int>> items;
  for (int k = 0; k < kGbaKindCount; ++k)
    if (header >= 0 && HasTable(kGbaHeaders[header], static_cast<GbaKind>(k)))
      items.emplace_back(kGbaKindNames[static_cast<size_t>(k)], k);
  Refill(findChild<QComboBox*>("GbaKind"), items);
  RefillSpecies();
}

// The item values are indices into kGbaStatics. The species are not rebuilt here; GameChanged does
// that afterwards through TargetChanged.
void GbaPage::RefillTemplates() {
  std::vector<std::pair<std::string, int>> items;
  for (int t : GbaStaticsOf(Game())) items.emplace_back(TemplateCaption(t), t);
  Refill(findChild<QComboBox*>("GbaTemplate"), items);
}

// The species the chosen table (or template) can give, and whether the
// Feebas tile and the outbreak apply here.
void GbaPage::RefillSpecies() {
  const GbaPlaceForm p = Place();
  // The kind is checked on the combo itself because Place() clamps a missing one to 0, which would
  // look like a real choice.
  const bool wild = !Fixed() && p.encounter.header >= 0 && Data(this, "GbaKind") >= 0;
  const GbaHeader* h = wild ? &kGbaHeaders[p.encounter.header] : nullptr;
  const bool hoenn = !IsFireRedLeafGreen(p.encounter.game);
  auto* feebas = findChild<QCheckBox*>("GbaFeebasTile");
  auto* outbreak = findChild<QCheckBox*>("GbaOutbreak");
  // h is null unless wild holds. The test of wild comes first and cuts the expression short, so h
  // is not read then; the next line relies on the same order.
  feebas->setEnabled(wild && hoenn && IsRod(p.encounter.kind) && std::strcmp(h->map, "MAP_ROUTE119") == 0);
  outbreak->setEnabled(wild && hoenn && p.encounter.kind == GbaKind::Grass && HasOutbreak(p.encounter.game, *h));
  std::vector<uint16_t> dex;
  if (Fixed() && p.templ >= 0) dex.push_back(kGbaStatics[p.templ].dex);
  if (wild) {
    // The two arrays are indexed by GbaKind and must follow its order. The fishing slots lie in
    // one array of ten, split among the rods as 2, 3 and 5: index 4 starts at fish + 2 and takes
    // three entries, fish[2] to fish[4].
    const GbaSlot* tables[] = {h->land, h->surf, h->rock, h->fish, h->fish + 2, h->fish + 5};
    const int counts[] = {12, 5, 5, 2, 3, 5};
    const int k = static_cast<int>(p.encounter.kind);
    for (int i = 0; i < counts[k]; ++i) dex.push_back(tables[k][i].dex);
    // Asks for enabled as well as ticked, since a box keeps its tick when the place changes and it
    // no longer applies.
    if (feebas->isEnabled() && feebas->isChecked()) dex.push_back(kFeebas);
    for (const GbaOutbreak& o : kGbaOutbreaks)
      if (outbreak->isEnabled() && outbreak->isChecked() && std::strcmp(o.map, h->map) == 0 &&
          (o.games >> static_cast<int>(p.encounter.game) & 1))
        dex.push_back(o.dex);
  }
  // The first item means no filter and has value 0. Species 0 is skipped below, as is one already
  // listed, so a species that fills several slots appears once, at its first place.
  std::vector<std::pair<std::string, int>> items = {{kAnyChoice, 0}};
  for (uint16_t d : dex)
    if (d != 0 && std::none_of(items.begin(), items.end(), [d](const auto& i) { return i.second == d; }))
      items.emplace_back(kSpeciesFacts[d].nameJa, d);
  // Keeps the chosen species if the new place has it; otherwise the filter falls back to the first
  // item, no choice.
  Refill(findChild<QComboBox*>("GbaSpecies"), items);
}

// Runs on each change of the text, so a half-typed date is normal here. The error is caught and
// shown as text beside the field instead of reaching the user as a failure.
void GbaPage::ShowClockSeed() {
  std::string text;
  try {
    text = "時計のシード " + HexSeed(ReadClockSeed(T("GbaClockFrom")));
  } catch (const ConvertError&) {
    text = "日時が正しくありません";
  }
  // The seed is worked out for whatever game is set, but the label stays blank outside Ruby and
  // Sapphire, where the clock is not used.
  SetText("GbaClockSeed", IsRubySapphire(Game()) ? text : "");
}

// ---- Reading the page ----

GbaPlaceForm GbaPage::Place() const {
  GbaPlaceForm p;
  p.target = Fixed() ? GbaTarget::Fixed : GbaTarget::Wild;
  p.encounter.game = Game();
  p.encounter.header = Data(this, "GbaLocation");
  p.encounter.kind = static_cast<GbaKind>(std::max(0, Data(this, "GbaKind")));
  // A box that does not apply is disabled but may still be ticked, so it counts when it is both
  // enabled and ticked.
  const auto on = [this](const char* name) {
    const auto* c = findChild<QCheckBox*>(name);
    return c->isEnabled() && c->isChecked();
  };
  p.encounter.feebasTile = on("GbaFeebasTile");
  p.encounter.outbreak = on("GbaOutbreak");
  p.templ = Data(this, "GbaTemplate");
  return p;
}

GbaFilterForm GbaPage::FilterForm() const {
  GbaFilterForm f;
  // No box checked lets no slot through; a fixed encounter has none.
  for (int k = 0; k < 12; ++k) f.slotOn[static_cast<size_t>(k)] = Fixed() || Checked(SlotName(k).c_str());
  // 0 is the value of the first species item and stands for no species filter.
  f.dex = static_cast<uint16_t>(std::max(0, Data(this, "GbaSpecies")));
  f.nature = T("GbaNature");
  f.ability = T("GbaAbility");
  f.gender = T("GbaGender");
  for (size_t d = 0; d < 6; ++d) {
    f.ivMin[d] = T(Numbered("GbaIVMin", static_cast<int>(d)));
    f.ivMax[d] = T(Numbered("GbaIVMax", static_cast<int>(d)));
    f.ivSets[d] = T(Numbered("GbaIVSet", static_cast<int>(d)));
  }
  f.hpType = T("GbaHPType");
  f.hpPower = T("GbaHPPower");
  f.shinyOnly = Checked("GbaShiny");
  // The IDs sit in the place group on the page but travel with the filter; ListClick keeps them
  // even when it drops the other filters.
  f.tid = T("GbaTID");
  f.sid = T("GbaSID");
  return f;
}

// Copies the fields of the clock and of typed seeds together, disabled or not, along with the
// source, so the reader of the form has to pick by game and source.
GbaInitialForm GbaPage::InitialForm() const {
  GbaInitialForm f;
  f.source = static_cast<GbaSeedSource>(std::max(0, Data(this, "GbaSeedSource")));
  f.clockFrom = T("GbaClockFrom");
  f.clockTo = T("GbaClockTo");
  f.seeds = T("GbaSeeds");
  return f;
}

// ---- Runs ----

ToolRun& GbaPage::Run(bool search) const {
  return ToolRun::Of(findChild<QAbstractButton*>(search ? "GbaSearchRun" : "GbaListRun"), search ? "組" : "フレーム");
}

// Gives the table a new, empty model with the columns for wild or fixed encounters, as the target
// stands now. The columns cannot follow a later change of target, so Start asks for a new model at
// each run.
ResultModel<GbaRow>* GbaPage::NewModel(bool search) {
  const bool fixed = Fixed();
  const auto& cols = search ? (fixed ? GbaStaticSearchColumns() : GbaSearchColumns())
                            : (fixed ? GbaStaticListColumns() : GbaListColumns());
  auto* model = new ResultModel<GbaRow>(cols);
  model->SetMarker([](const GbaRow& r) { return r.shiny; });
  (search ? searchTable_ : listTable_)->SetModel(model);
  (search ? searchModel_ : listModel_) = model;
  return model;
}

void GbaPage::ListClick(bool filtersOff) {
  // A click while the list runs stops it and returns, so a caller that wants a fresh list has to
  // end the old one first, as SearchRowToList does.
  if (Run(false).Running()) {
    Run(false).Stop();
    return;
  }
  GbaListForm f;
  f.place = Place();
  f.method = static_cast<GbaMethod>(std::max(0, Data(this, "GbaListMethod")));
  f.lead = static_cast<GbaLead>(std::max(0, Data(this, "GbaLead")));
  f.syncNature = T("GbaSyncNature");
  f.seed = T("GbaListSeed");
  f.firstFrame = T("GbaFirst");
  f.frameCount = T("GbaCount");
  f.filter = FilterForm();
  // Used to show the frames around a search row: a default filter form replaces the one of the
  // page, so neighbours that fail the filters can appear. The trainer ID and secret ID are carried
  // over because whether a row is shiny depends on them.
  if (filtersOff) {
    GbaFilterForm all;
    all.tid = f.filter.tid;
    all.sid = f.filter.sid;
    f.filter = all;
  }
  // The Read call is an argument of Start and so runs before it: an input error leaves the running
  // search and the old rows alone.
  if (f.place.target == GbaTarget::Fixed)
    Start(false, Work(ReadGbaStaticList(f), ListGbaStatic));
  else
    Start(false, Work(ReadGbaList(f), ListGbaWild));
}

void GbaPage::SearchClick() {
  if (Run(true).Running()) {
    Run(true).Stop();
    return;
  }
  GbaSearchForm f;
  f.place = Place();
  for (int m = 0; m < kGbaMethodCount; ++m)
    f.methods[static_cast<size_t>(m)] = Checked(Numbered("GbaMethod", m).c_str());
  for (int l = 0; l < kGbaLeadCount; ++l) f.leads[static_cast<size_t>(l)] = Checked(Numbered("GbaLead", l).c_str());
  f.syncNature = T("GbaSearchSync");
  f.initial = InitialForm();
  f.maxFrame = T("GbaMaxFrame");
  f.maxRows = T("GbaMax");
  f.filter = FilterForm();
  // The request is kept in a variable here because it is needed twice, for the work and for the
  // allowed IVs that Start uses in its note.
  if (f.place.target == GbaTarget::Fixed) {
    const GbaStaticSearchRequest r = ReadGbaStaticSearch(f);
    Start(true, Work(r, SearchGbaStatic), GbaAllowedIvs(r.filter));
  } else {
    const GbaSearchRequest r = ReadGbaSearch(f);
    Start(true, Work(r, SearchGbaWild), GbaAllowedIvs(r.filter));
  }
  // Taken after the inputs have been read without error, so a refused search leaves the snapshot
  // that belongs to the rows still in the table. The inputs of the place and of the initial seeds
  // are joined in one list, and the row actions put them back together.
  searchMade_ = TakeInputs(findChild<QWidget*>("GbaWhere"));
  const InputSnapshot initial = TakeInputs(findChild<QWidget*>("GbaInitial"));
  searchMade_.values.insert(searchMade_.values.end(), initial.values.begin(), initial.values.end());
}

// Begins a list or a search in its own table. The other run is told to stop but not waited for,
// which is enough here because the two have separate tables, models and progress bars.
void GbaPage::Start(bool search, std::function<GbaOutcome(RunProgress&, const GbaRowsSink&)> work,
                    const std::array<uint32_t, 6>& allowed) {
  // One of the page's runs at a time: a list started during a search asks
  // the search to stop, and the other way round.
  Run(!search).Stop();
  // Takes the frame to select and clears it in one step, so it serves a single list and the next
  // ordinary one selects nothing. A search leaves it untouched.
  const int64_t select = search ? -1 : std::exchange(selectFrame_, -1);
  StartTableRun<GbaRow, GbaOutcome>(
      Run(search), NewModel(search), search ? searchProgress_ : listProgress_,
      search ? "GbaSearchStatus" : "GbaListStatus", std::move(work),
      [search, allowed](const GbaOutcome& out) {
        // The search note is worked out from the outcome and the IVs the filters allow; the list
        // note merely names the fixed row limit.
        return search ? "　" + RowLimitNote(out.capIvs, allowed)
                      : " (多すぎるため最初の " + std::to_string(kMaxGbaRows) + " 件だけ表示)";
      },
      [this, select, page = QPointer<GbaPage>(this)] {
        // The page may be gone when the run ends. The QPointer turns null then, so it is tested
        // before the members reached through this.
        if (!page || select < 0) return;
        SetText("GbaListStatus", Text("GbaListStatus") + kAroundRowNote);
        // Selects the first row whose frame matches and stops there. If no row has that frame, the
        // selection is left as it is.
        for (int i = 0; i < listModel_->Count(); ++i)
          if (static_cast<int64_t>(listModel_->Row(i).frame) == select) return listTable_->SelectModelRow(i);
      });
}

// ---- Seed → time ----

void GbaPage::SeedToTimeClick() {
  const uint32_t seed = ReadGbaSeed(T("GbaTimeSeed"), "シード");
  const int year = static_cast<int>(ReadNumberIn(T("GbaTimeYear"), 2000, 2099, "年"));
  // A seed of up to 16 bits is taken as a clock seed itself, zero frames back: 0x5A0 stays 0x5A0.
  // A larger one, such as 0x12345, is traced back to a clock seed by NearestClockSeed, which also
  // gives the frames in between.
  ClockOrigin origin{static_cast<uint16_t>(seed), 0};
  if (seed > 0xFFFF) origin = NearestClockSeed(seed);
  std::string text = "時計のシード " + HexSeed(origin.seed) + " (" + std::to_string(origin.frames) + " フレーム前)";
  const std::vector<ClockTime> times = ClockTimesOfSeed(origin.seed, year);
  // A year without a matching time is a valid answer and gets its own line; the seed and the frame
  // count above it still stand.
  if (times.empty()) text += "\n" + std::to_string(year) + "年にこのシードになる日時はありません";
  for (const ClockTime& t : times) {
    text += '\n';
    text += ClockTimeText(t);
  }
  SetText("GbaTimeMemo", text);
}

// ---- Row hand-overs ----

void GbaPage::SearchRowToList(int row) {
  // Copied before the inputs change. The table it comes from stays in place, since the list has a
  // table of its own.
  const GbaRow r = searchModel_->Row(row);
  // The encounter the search was made for, whatever the combos show now.
  PutInputs(this, searchMade_);
  // Written after the inputs are put back, because restoring the game can run GameChanged, which
  // sets this field to 0 for Emerald.
  SetText("GbaListSeed", HexSeed(r.initialSeed));
  const int64_t frame = static_cast<int64_t>(r.frame);
  // Centres the list on the row without going below frame 0. Away from the start the count is
  // twice kFramesAroundRow plus 1; for frame 0 it is kFramesAroundRow plus 1.
  const int64_t first = std::max<int64_t>(0, frame - kFramesAroundRow);
  SetText("GbaFirst", std::to_string(first));
  SetText("GbaCount", std::to_string(frame - first + 1 + kFramesAroundRow));
  const size_t method = r.method;
  // Fixed() reads the target restored above, so the name is looked up in the table whose texts the
  // combo shows now. A name from the other table might not be found in it.
  SetText("GbaListMethod", (Fixed() ? kGbaStaticMethodNames : kGbaMethodNames)[method]);
  if (!Fixed()) {
    SetText("GbaLead", kGbaLeadNames[r.lead]);
    // The nature matters for this lead alone; for the others the combo keeps what it had.
    if (r.lead == static_cast<uint8_t>(GbaLead::Synchronize)) SetText("GbaSyncNature", kNatureNames[r.syncNature]);
  }
  tools_->setCurrentIndex(0);
  // A list still running ends first.
  if (Run(false).Running()) Run(false).StopAndWait();
  // Set just before the list starts, which takes it and clears it. The wait above is needed
  // because ListClick would treat a list still running as a request to stop and would not start
  // the new one.
  selectFrame_ = frame;
  ListClick(true);
}

void GbaPage::SearchRowToTime(int row) {
  PutInputs(this, searchMade_);
  SetText("GbaTimeSeed", HexSeed(searchModel_->Row(row).initialSeed));
  // For Ruby and Sapphire the year is the first four characters of the restored start time, so
  // "2000-01-01 00:00" gives "2000". The other games have no clock seed of their own to date, so
  // the year falls back to 2000.
  SetText("GbaTimeYear", IsRubySapphire(Game()) ? T("GbaClockFrom").substr(0, 4) : "2000");
  tools_->setCurrentIndex(2);
  // Called through RunHandler because reading the seed or the year can throw, and this is not
  // reached by a button set up with OnClick.
  RunHandler([this] { SeedToTimeClick(); });
}

// ---- From other pages ----

void GbaPage::takeTrainer(const Trainer& t) {
  SetText("GbaTID", std::to_string(t.tid));
  SetText("GbaSID", std::to_string(t.sid));
  const GbaGame now = Game();
  int game = -1;
  // A profile does not tell Ruby from Sapphire, so a page already on either one stays there and
  // another page goes to Ruby. FireRed and LeafGreen are handled the same way.
  if (t.version == GameVersion::RubySapphire)
    game = static_cast<int>(IsRubySapphire(now) ? now : GbaGame::Ruby);
  else if (t.version == GameVersion::Emerald)
    game = static_cast<int>(GbaGame::Emerald);
  else if (t.version == GameVersion::FireRedLeafGreen)
    game = static_cast<int>(IsFireRedLeafGreen(now) ? now : GbaGame::FireRed);
  // Uses the enum value as the position in the combo, so the items must stay in the order of
  // GbaGame. If the game changes, the combo's signal runs GameChanged.
  if (game >= 0) findChild<QComboBox*>("GbaGame")->setCurrentIndex(game);
}

void GbaPage::takeIvSets(const IvNarrowing& n) {
  for (int d = 0; d < 6; ++d) {
    // The fields count in display order and the sets come in storage order, so the index is
    // translated first. Without this the values of some stats would land under the wrong letter.
    const uint32_t set = n.sets[kDisplayToStorage[static_cast<size_t>(d)]];
    // The bounds are opened fully so that the candidate set alone narrows the stat. A set that
    // allows every IV is written as an empty field.
    SetText(Numbered("GbaIVMin", d).c_str(), "0");
    SetText(Numbered("GbaIVMax", d).c_str(), "31");
    SetText(Numbered("GbaIVSet", d).c_str(), set == kAllIVs ? "" : IvSetText(set));
  }
  // A narrowing without a Hidden Power type resets the filter to no choice, and one without a
  // power goes back to 30, so nothing from an earlier filter remains.
  SetText("GbaHPType", n.hiddenPowerType ? kHiddenPowerTypeNames[static_cast<size_t>(*n.hiddenPowerType)] : kAnyChoice);
  SetText("GbaHPPower", std::to_string(n.hiddenPowerPower.value_or(30)));
  tools_->setCurrentIndex(1);
}

// ---- Settings ----

void LoadGbaPageSettings(const std::string& iniPath) {
  // Restores in the order of Fields(), because setting a combo such as the game refills those
  // below it and would otherwise undo them. A key that is not in the file leaves its input as it
  // was built. The file holds CP932 text, converted to UTF-8 for the widgets.
  const IniFile ini(iniPath);
  for (const Field& f : Fields())
    if (auto v = ini.Find(kSection, f.name)) SetInputText(f.name.c_str(), cp932::ToUtf8(*v));
}

void SaveGbaPageSettings(const std::string& iniPath) {
  IniFile ini(iniPath);
  bool wrote = false;
  for (const Field& f : Fields()) {
    const std::string text = InputText(f.name.c_str());
    // A combo filled by the game starts at its first entry.
    const auto* combo = Form()->findChild<QComboBox*>(Q(f.name));
    // Such a combo has no fixed default text to compare with, so standing at index 0 counts as
    // unchanged. Edits with an empty default are not combos and go by their text alone.
    const bool firstItem = combo && f.def.empty() && combo->currentIndex() == 0;
    // An unchanged input is skipped when the file does not have its key. If the key exists, the
    // value is written even when it is the default: a count saved as 500 and set back to 1000 must
    // replace the old 500.
    if ((text == f.def || firstItem) && !ini.Find(kSection, f.name)) continue;
    ini.WriteString(kSection, f.name, cp932::FromUtf8(text));
    wrote = true;
  }
  // With nothing to write, Save is not called and the file stays untouched. A failed save is
  // reported to the user, and the page keeps its inputs.
  if (wrote && !ini.Save()) GetDesktop().ShowError(SettingsNotSavedMessage(ini.Error()));
}
