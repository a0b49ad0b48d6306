/*
 * Builds the page for the honey trees and the radar and runs its tools. Widgets are found again by
 * object name, so the name strings tie together the builders, the click handlers and the saved
 * settings. A click handler gathers the inputs into a form, has the matching reader turn it into a
 * request and gives Start a copy, which runs the engine and fills the tool's table. Some inputs
 * and requests behind the rows are kept in members, so that row actions can work with what the
 * rows were made from after the inputs have changed.
 */
#include "honey/gui/honeypage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ivorder.h"
#include "core/values.h"
#include "honey/gui/radargrid.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/fieldread.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/qt/gui.h"
#include "platform/qt/pagekit.h"

namespace {

// The ini section of this page; a new name would leave values already saved under the old one
// unread.
constexpr const char* kSection = "Honey";
constexpr const char* kListCaption = "リスト表示";
constexpr const char* kSearchCaption = "検索";
constexpr const char* kToTimeCaption = "初期シードの日時を調べる";

// Index d is the stat in display order, H A B C D S, the order HoneyFilterForm expects. The
// strings serve as widget names and ini keys at once.
constexpr const char* kIvMinNames[6] = {"HoneyIVMin0", "HoneyIVMin1", "HoneyIVMin2",
                                        "HoneyIVMin3", "HoneyIVMin4", "HoneyIVMin5"};
constexpr const char* kIvMaxNames[6] = {"HoneyIVMax0", "HoneyIVMax1", "HoneyIVMax2",
                                        "HoneyIVMax3", "HoneyIVMax4", "HoneyIVMax5"};
// Box g sets flag g of SlatherForm::groups and carries the label kTreeGroupNames[g], so the three
// must keep one order.
constexpr const char* kGroupBoxes[4] = {"HoneyGroup0", "HoneyGroup1", "HoneyGroup2", "HoneyGroup3"};
constexpr const char* kLeadBoxes[kCreatureLeadCount] = {"HoneySearchLead0", "HoneySearchLead1", "HoneySearchLead2",
                                                        "HoneySearchLead3", "HoneySearchLead4", "HoneySearchLead5"};
constexpr const char* kRingBoxes[4] = {"RadarRing0", "RadarRing1", "RadarRing2", "RadarRing3"};
constexpr const char* kDisplayLabels[6] = {"H", "A", "B", "C", "D", "S"};
// The groups a battle can come from, starting at TreeGroup value 1. BuildBattleTab stores i + 1 as
// the item's data, so a change of order here must go with one there.
constexpr std::array<const char*, 3> kBattleGroupNames = {"ふつう", "レア", "ゴンベ"};
// StepAfterCreature goes by the index: 1 is a capture and 0 a win.
constexpr std::array<const char*, 2> kBattleEndNames = {"倒した後", "捕まえた後"};

// Edits and combo boxes remembered in settei.ini (keyed by their names) with
// their defaults (a combo's by its text); a combo after the ones it depends on.
struct Field {
  // Both the widget's object name and the key in the ini file.
  const char* name;
  // Should equal the text the widget starts with, because SaveHoneyPageSettings skips a text equal
  // to it; with a different default a chosen value could be missing at the next start.
  // RadarLocation has its own test there.
  const char* def;
};
constexpr Field kFields[] = {
    {"HoneyLowMin", "0x256"},
    {"HoneyLowMax", "0x1000"},
    {"HoneyTree", "205ばんどうろ（ソノオ側）"},
    {"HoneySameTree", "別の木"},
    {"HoneySlatherSeed", "0x00000000"},
    {"HoneySlatherFirst", "0"},
    {"HoneySlatherCount", "1000"},
    {"HoneyGroup", "ゴンベ"},
    {"HoneySlot", "0"},
    {"HoneyNature", "指定無し"},
    {"HoneyIVMin0", "0"},
    {"HoneyIVMin1", "0"},
    {"HoneyIVMin2", "0"},
    {"HoneyIVMin3", "0"},
    {"HoneyIVMin4", "0"},
    {"HoneyIVMin5", "0"},
    {"HoneyIVMax0", "31"},
    {"HoneyIVMax1", "31"},
    {"HoneyIVMax2", "31"},
    {"HoneyIVMax3", "31"},
    {"HoneyIVMax4", "31"},
    {"HoneyIVMax5", "31"},
    {"HoneyLevelMin", "5"},
    {"HoneyLead", "特に無し"},
    {"HoneySyncNature", "がんばりや"},
    {"HoneyBattleSeed", "0x00000000"},
    {"HoneyBattleFirst", "0"},
    {"HoneyBattleCount", "1000"},
    {"HoneySearchSync", "指定無し"},
    {"HoneyMax", "1000"},
    {"RadarSeed", "0x00000000"},
    {"RadarChain", "0"},
    {"RadarStart", "レーダーを使う"},
    {"RadarListFirst", "0"},
    {"RadarListCount", "100"},
    {"RadarSpecies", ""},
    {"RadarLevel", "1"},
    {"RadarLocation", ""},
    {"RadarTime", "朝"},
    {"RadarLead", "特に無し"},
    {"RadarSyncNature", "がんばりや"},
    {"RadarCreatureFirst", "0"},
    {"RadarCreatureCount", "100"},
    {"RadarBattleEnd", "倒した後"},
    {"RadarChains", "1"},
    {"RadarPlanFirst", "0"},
    {"RadarPlanCount", "10000"},
    {"RadarPlanMax", "1000"},
};

QLineEdit* Edit(QWidget* parent, const char* name, const char* text, int width) {
  QLineEdit* e = MakeEdit(parent, name, text);
  e->setMaximumWidth(width);
  return e;
}

QComboBox* Combo(QWidget* parent, const char* name, const std::vector<std::string>& items, int index = 0) {
  return MakeCombo(parent, name, items, index, false);
}

std::string T(const char* name) { return Text(name); }

std::string Named(const char* prefix, const char* part) { return std::string(prefix) + part; }

// "ゴンベの木: A, B, C, D" with a tree met twice named once and said so.
std::string MunchlaxText(uint32_t tid, uint32_t sid, int chosenTree) {
  const auto trees = MunchlaxTrees(tid, sid);
  std::string text = "ゴンベの木: ";
  int distinct = 0;
  for (size_t i = 0; i < trees.size(); ++i) {
    // The entries before i are searched, so the first of two equal trees is kept and the later one
    // skipped. Trees 3, 7, 3, 9 list three names, and the text then says there are 3.
    if (std::find(trees.begin(), trees.begin() + static_cast<long>(i), trees[i]) !=
        trees.begin() + static_cast<long>(i))
      continue;
    // distinct++ still yields 0 for the first name, which leaves out the comma before it.
    text += std::string(distinct++ ? ", " : "") + kHoneyTrees[trees[i]].nameJa;
  }
  if (distinct < 4) text += " (重なりがあるので" + std::to_string(distinct) + "本)";
  if (IsMunchlaxTree(chosenTree, tid, sid)) text += "　― 選んだ木はゴンベの木です";
  return text;
}

// One patch as the grid's caption lists it.
std::string PatchText(const RadarPatch& p) {
  std::string t = "輪" + std::to_string(p.ring) + " (" + std::to_string(p.x) + "," + std::to_string(p.z) + ") ";
  // The order of the tests decides what is said: a patch off the grass hides whatever else it
  // holds, and shiny goes before a continued chain. The shake is named when none of these applies.
  if (!p.active) return t + "草むらでない";
  if (p.shiny) return t + "色違い";
  return t + (p.continues ? "連鎖" : kPatchShakeNames[static_cast<size_t>(p.shake)]);
}

}  // namespace

// page owns the layout and the HoneyPage through Qt's parent links, so no pointer is kept here for
// deletion.
void BuildHoneyPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new HoneyPage(page));
}

// The three refreshes come after the tabs because they look widgets up by name across the page:
// RefillSlots needs the version of the trainer row and the group of the battle tab, and
// RefillLocations the radar tab's combo. Run before the tabs exist, those lookups would return
// null.
HoneyPage::HoneyPage(QWidget* parent) : QWidget(parent) {
  setObjectName("HoneyPage");
  auto* v = new QVBoxLayout(this);
  v->addWidget(BuildTrainerRow());
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("HoneyTabs");
  v->addWidget(tabs, 1);
  tabs->addTab(BuildHoneyTab(), "甘い蜜");
  tabs->addTab(BuildRadarTab(), "ポケトレ");
  RefillSlots();
  RefillLocations();
  ShowMunchlaxTrees();
  // Three levels of tabs: narrow margins leave the tables their rows.
  TightenLayouts(this, 4);
}

// ---- What every tool of the page shares ----

QWidget* HoneyPage::BuildTrainerRow() {
  auto* w = new QWidget(this);
  w->setObjectName("HoneyTrainerRow");
  auto* h =
      MakeRow({MakeLabeled(w, "バージョン", MakeEnumCombo(w, "HoneyVersion", kVersionNames, 2)),
               MakeLabeled(w, "ID", Edit(w, "HoneyTID", "0", 70)), MakeLabeled(w, "裏ID", Edit(w, "HoneySID", "0", 70)),
               MakeLabeled(w, "日時シードの下4桁", Edit(w, "HoneyLowMin", "0x256", 80)),
               MakeLabeled(w, "～", Edit(w, "HoneyLowMax", "0x1000", 80)),
               MakeCheck(w, "HoneyEvenOnly", "さかのぼる回数は偶数のみ（冒険ノート用）", true)});
  h->setContentsMargins(0, 0, 0, 0);
  w->setLayout(h);
  auto* version = w->findChild<QComboBox*>("HoneyVersion");
  connect(version, &QComboBox::currentIndexChanged, this, [this] {
    RefillSlots();
    RefillLocations();
  });
  for (const char* id : {"HoneyTID", "HoneySID"})
    connect(w->findChild<QLineEdit*>(id), &QLineEdit::textChanged, this, [this] { ShowMunchlaxTrees(); });
  return w;
}

// Writing the IDs and the version sets off the signals connected in BuildTrainerRow, so the tree
// text, the slot's species and the locations follow without a call here. When IsDsGame refuses the
// trainer's version, the combo stays as it was.
void HoneyPage::takeTrainer(const Trainer& t) {
  SetText("HoneyTID", std::to_string(t.tid));
  SetText("HoneySID", std::to_string(t.sid));
  // The version's value is used as the combo index, so kVersionNames has to be in the same order.
  if (IsDsGame(t.version)) findChild<QComboBox*>("HoneyVersion")->setCurrentIndex(static_cast<int>(t.version));
}

int HoneyPage::Version() const { return findChild<QComboBox*>("HoneyVersion")->currentIndex(); }

DateWindowForm HoneyPage::Window() const { return {T("HoneyLowMin"), T("HoneyLowMax"), Checked("HoneyEvenOnly")}; }

template <class Row>
ResultModel<Row>* HoneyPage::AddResults(QWidget* tab, const char* prefix, const char* csvName,
                                        const std::vector<TableColumn<Row>>& cols) {
  // The cast holds because the tabs set a QVBoxLayout before they call this. The names made from
  // prefix are the ones Start looks up, so both must get the same prefix: "HoneySlather" gives
  // HoneySlatherProgress and HoneySlatherStatus.
  auto* box = static_cast<QVBoxLayout*>(tab->layout());
  AddRunProgress(box, tab, Named(prefix, "Progress").c_str(), Named(prefix, "Status").c_str());
  auto* table = new ResultTable(tab, Named(prefix, "Table").c_str(), csvName);
  auto* model = new ResultModel<Row>(cols);
  table->SetModel(model);
  AddTableWithCsv(box, tab, table, Named(prefix, "Csv").c_str());
  return model;
}

// ---- Honey trees ----

QWidget* HoneyPage::BuildHoneyTab() {
  auto* w = new QWidget(this);
  auto* box = new QVBoxLayout(w);
  box->addWidget(MakeLabel(w, "HoneyMunchlax", ""));
  box->addWidget(MakeLabel(w, "HoneyTimerNote", kHoneyTimerNote));
  auto* tools = new QTabWidget(w);
  tools->setObjectName("HoneyTools");
  // Slathering has to stay at index 0 and the battle at index 1, which SlatherRowToBattle selects
  // by number.
  tools->addTab(BuildSlatherTab(tools), "蜜を塗る");
  tools->addTab(BuildBattleTab(tools), "戦闘");
  box->addWidget(tools, 1);
  return w;
}

QWidget* HoneyPage::BuildSlatherTab(QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName("HoneySlatherTab");
  auto* box = new QVBoxLayout(w);
  std::vector<std::string> trees;
  for (const HoneyTreeInfo& t : kHoneyTrees) trees.push_back(t.nameJa);
  QComboBox* tree = Combo(w, "HoneyTree", trees);
  connect(tree, &QComboBox::currentIndexChanged, this, [this] { ShowMunchlaxTrees(); });
  QComboBox* same = Combo(w, "HoneySameTree", {});
  // -1 marks another tree. The other items carry a TreeGroup value counted from 0, and
  // SlatherClick passes the item's data on as sameTree.
  same->addItem("別の木", QVariant::fromValue(-1));
  for (size_t g = 0; g < kTreeGroupNames.size(); ++g)
    same->addItem(Q(std::string("同じ木 (") + kTreeGroupNames[g] + ")"), QVariant::fromValue(static_cast<int>(g)));
  // One line: the tree, the last tree and the groups listed.
  auto* groups = new QHBoxLayout;
  groups->addWidget(MakeLabeled(w, "木", tree));
  groups->addWidget(MakeLabeled(w, "前回蜜を塗った木", same));
  groups->addWidget(new QLabel("グループ", w));
  for (size_t g = 0; g < 4; ++g) groups->addWidget(MakeCheck(w, kGroupBoxes[g], kTreeGroupNames[g], true));
  groups->addWidget(MakeCheck(w, "HoneyWalkBack", "日時シードまでさかのぼる"));
  groups->addStretch(1);
  box->addLayout(groups);
  QPushButton* run = MakeButton(w, "HoneySlatherRun", kListCaption);
  OnClick(run, [this] { SlatherClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "蜜を塗るときのシード", Edit(w, "HoneySlatherSeed", "0x00000000", 110)),
                          MakeLabeled(w, "開始フレーム", Edit(w, "HoneySlatherFirst", "0", 90)),
                          MakeLabeled(w, "フレーム数", Edit(w, "HoneySlatherCount", "1000", 90)), run}));
  slatherModel_ = AddResults(w, "HoneySlather", "甘い蜜を塗る.csv", SlatherColumns());
  findChild<ResultTable*>("HoneySlatherTable")->AddRowAction("HoneySlatherToTime", kToTimeCaption, [this](int row) {
    const SlatherRow& r = slatherModel_->Row(row);
    // Rows that were walked back hand over their date seed. A negative framesBack means there is
    // none, and the row's own seed goes out instead.
    emit seedForTimes(r.framesBack >= 0 ? r.dateSeed : r.seed);
  });
  findChild<ResultTable*>("HoneySlatherTable")
      ->AddRowAction("HoneySlatherToBattle", "このグループとスロットの戦闘を見る",
                     [this](int row) { SlatherRowToBattle(row); });
  return w;
}

QWidget* HoneyPage::BuildBattleTab(QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName("HoneyBattleTab");
  auto* box = new QVBoxLayout(w);
  // Sits above the inner tabs because the list and the search both read it: the group and the slot
  // directly, the rest through FilterForm.
  QGroupBox* settings = MakeGroup(w, "HoneyBattleSettings", "木と絞り込み");
  auto* g = new QVBoxLayout(settings);
  QComboBox* group = Combo(settings, "HoneyGroup", {});
  for (size_t i = 0; i < kBattleGroupNames.size(); ++i)
    group->addItem(Q(kBattleGroupNames[i]), QVariant::fromValue(static_cast<int>(i + 1)));
  // Chosen before the connections below, as RefillSlots would otherwise run while the species
  // label does not exist yet.
  group->setCurrentIndex(2);
  QComboBox* slot = Combo(settings, "HoneySlot", {"0", "1", "2", "3", "4", "5"});
  connect(group, &QComboBox::currentIndexChanged, this, [this] { RefillSlots(); });
  connect(slot, &QComboBox::currentIndexChanged, this, [this] { RefillSlots(); });
  g->addLayout(MakeRow({MakeLabeled(settings, "グループ", group), MakeLabeled(settings, "スロット", slot),
                        MakeLabel(settings, "HoneySlotSpecies", ""),
                        MakeLabeled(settings, "性格", Combo(settings, "HoneyNature", NatureItems(true))),
                        MakeCheck(settings, "HoneyShiny", "色違いのみ"),
                        MakeLabeled(settings, "レベル", Edit(settings, "HoneyLevelMin", "5", 40)),
                        new QLabel("以上", settings)}));
  auto* ivs = new QGridLayout;
  ivs->addWidget(new QLabel("個体値", settings), 0, 0);
  ivs->addWidget(new QLabel("以上", settings), 1, 0);
  ivs->addWidget(new QLabel("以下", settings), 2, 0);
  for (int d = 0; d < 6; ++d) {
    ivs->addWidget(new QLabel(kDisplayLabels[d], settings), 0, d + 1);
    ivs->addWidget(Edit(settings, kIvMinNames[d], "0", 40), 1, d + 1);
    ivs->addWidget(Edit(settings, kIvMaxNames[d], "31", 40), 2, d + 1);
  }
  // Columns 0 to 6 hold the row labels and the six stats. The empty column 7 takes the spare
  // width, which keeps the narrow edits together.
  ivs->setColumnStretch(7, 1);
  g->addLayout(ivs);
  auto* tools = new QTabWidget(w);
  tools->setObjectName("HoneyBattleTools");
  tools->addTab(BuildBattleListTab(tools), "リスト");
  tools->addTab(BuildSearchTab(tools), "個体値から逆算");
  AddSettingsAndTools(box, w, {settings}, tools);
  return w;
}

QWidget* HoneyPage::BuildBattleListTab(QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* box = new QVBoxLayout(w);
  QPushButton* run = MakeButton(w, "HoneyBattleRun", kListCaption);
  OnClick(run, [this] { BattleClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "先頭", MakeEnumCombo(w, "HoneyLead", kHoneyLeadNames)),
                          MakeLabeled(w, "シンクロの性格", Combo(w, "HoneySyncNature", NatureItems(false)))}));
  box->addLayout(MakeRow({MakeLabeled(w, "戦闘が始まるときのシード", Edit(w, "HoneyBattleSeed", "0x00000000", 110)),
                          MakeLabeled(w, "開始フレーム", Edit(w, "HoneyBattleFirst", "0", 90)),
                          MakeLabeled(w, "フレーム数", Edit(w, "HoneyBattleCount", "1000", 90)), run}));
  battleModel_ = AddResults(w, "HoneyBattle", "甘い香りの木の戦闘.csv", HoneyBattleColumns());
  return w;
}

QWidget* HoneyPage::BuildSearchTab(QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* box = new QVBoxLayout(w);
  auto* leads = new QHBoxLayout;
  leads->addWidget(new QLabel("先頭", w));
  for (int l = 0; l < kCreatureLeadCount; ++l)
    leads->addWidget(MakeCheck(w, kLeadBoxes[l], kHoneyLeadNames[l], l == 0));
  leads->addStretch(1);
  box->addLayout(leads);
  QPushButton* run = MakeButton(w, "HoneySearchRun", kSearchCaption);
  OnClick(run, [this] { SearchClick(); });
  // The search offers an open Synchronize nature, while the battle list has NatureItems(false) and
  // needs a fixed one.
  box->addLayout(MakeRow({MakeLabeled(w, "シンクロの性格", Combo(w, "HoneySearchSync", NatureItems(true))),
                          MakeLabeled(w, "最大件数", Edit(w, "HoneyMax", "1000", 80)), run}));
  searchModel_ = AddResults(w, "HoneySearch", "甘い香りの木の逆算.csv", HoneySearchColumns());
  findChild<ResultTable*>("HoneySearchTable")->AddRowAction("HoneySearchToTime", kToTimeCaption, [this](int row) {
    const HoneyBattleRow& r = searchModel_->Row(row);
    // A row with a negative frame has no date seed to offer, so the battle's own seed is sent.
    emit seedForTimes(r.frame >= 0 ? r.dateSeed : r.b.seed);
  });
  return w;
}

// Runs while the IDs are being typed, so bad text leads to a hint in the label and not to an
// error. The range test comes before the casts to uint32_t: 65535 passes and 65536 brings the
// hint.
void HoneyPage::ShowMunchlaxTrees() {
  int64_t tid = 0, sid = 0;
  const bool ids = TryStrToInt64(T("HoneyTID"), tid) && TryStrToInt64(T("HoneySID"), sid) && tid >= 0 &&
                   tid <= 0xFFFF && sid >= 0 && sid <= 0xFFFF;
  const int tree = findChild<QComboBox*>("HoneyTree")->currentIndex();
  SetText("HoneyMunchlax", ids ? MunchlaxText(static_cast<uint32_t>(tid), static_cast<uint32_t>(sid), tree)
                               : "ゴンベの木: IDと裏IDを0～65535で入れてください");
}

void HoneyPage::SlatherRowToBattle(int row) {
  // Puts back the inputs of the run first, so that the battle tab works with the version and the
  // IDs the row was made for, whatever was typed since.
  PutInputs(this, slatherMade_);
  const Slathering& s = slatherModel_->Row(row).s;
  // A bare tree or the group None has no battle to show, and None has no entry in the group combo
  // either.
  if (s.bare || s.group == TreeGroup::None) throw ConvertError("この行の木には何も来ません");
  // The combo leaves out TreeGroup value 0, so the index is one less than the value: group 3
  // selects index 2.
  findChild<QComboBox*>("HoneyGroup")->setCurrentIndex(static_cast<int>(s.group) - 1);
  findChild<QComboBox*>("HoneySlot")->setCurrentIndex(s.slot);
  findChild<QTabWidget*>("HoneyTools")->setCurrentIndex(1);
}

// Refreshes the species name shown beside the slot; the items of the slot combo are not touched.
void HoneyPage::RefillSlots() {
  const auto group = static_cast<TreeGroup>(findChild<QComboBox*>("HoneyGroup")->currentData().toInt());
  const int slot = findChild<QComboBox*>("HoneySlot")->currentIndex();
  // A combo without a choice reports -1, which max turns into slot 0. A dex of 0 empties the
  // label.
  const uint16_t dex = HoneySpecies(Version(), group, std::max(0, slot));
  SetText("HoneySlotSpecies", dex ? kSpecies[dex].name : "");
}

// The texts go over unconverted and in display order; ReadHoneyFilter checks them and moves them
// to storage order.
HoneyFilterForm HoneyPage::FilterForm() const {
  HoneyFilterForm f;
  f.nature = T("HoneyNature");
  for (size_t d = 0; d < 6; ++d) {
    f.ivMin[d] = T(kIvMinNames[d]);
    f.ivMax[d] = T(kIvMaxNames[d]);
  }
  f.shinyOnly = Checked("HoneyShiny");
  f.levelMin = T("HoneyLevelMin");
  return f;
}

// ---- Runs ----

template <class Row, class Outcome>
void HoneyPage::Start(const char* prefix, ResultModel<Row>* model,
                      std::function<Outcome(RunProgress&, const std::function<void(std::vector<Row>&&)>&)> work,
                      std::function<void()> after, std::function<std::string(const Outcome&)> limitNote) {
  const std::string status = Named(prefix, "Status");
  auto* bar = findChild<QProgressBar*>(Q(Named(prefix, "Progress")));
  ResetShare(bar);
  SetText(status.c_str(), "計算中…");
  // Turns null if the bar is destroyed during the run, and the callbacks test it before they draw.
  QPointer<QProgressBar> shown(bar);
  // The run is looked up under the button's name: "HoneySlather" gives "HoneySlatherRun", the same
  // key StopIfRunning is called with.
  ToolRun::Of(Named(prefix, "Run").c_str(), "フレーム")
      .StartRows<Row, Outcome>(
          model, std::move(work),
          [status, shown, after, limitNote](const Outcome& out, const RunProgress&) {
            // A stopped run returns here, so after and the limit note belong to runs that were not
            // stopped.
            if (out.stopped) {
              SetText(status.c_str(), StoppedRowsText(out.rows));
              ReportStopped(nullptr, StoppedRowsText(out.rows));
              return;
            }
            if (shown) ShowRowsEnd(shown, out.truncated, out.rows);
            std::string text = std::to_string(out.rows) + "件";
            // limitNote may be empty, and then the plain text about the row limit is used.
            if (out.truncated) text += limitNote ? "　" + limitNote(out) : " (最大件数に達したので終了しました)";
            SetText(status.c_str(), text);
            if (after) after();
          },
          [shown](const RunProgress& p) {
            if (shown) ShowShare(shown, p);
          });
}

// True when the tool's run was running and is now asked to stop.
static bool StopIfRunning(const char* runButton) {
  // The name must be the same string as the one built in Start, or the running tool would not be
  // found.
  ToolRun& run = ToolRun::Of(runButton, "フレーム");
  if (!run.Running()) return false;
  run.Stop();
  return true;
}

void HoneyPage::SlatherClick() {
  // Tested before the inputs are read, so a run can be stopped while the edits hold text that
  // would not parse.
  if (StopIfRunning("HoneySlatherRun")) return;
  SlatherForm f;
  f.version = Version();
  f.tree = findChild<QComboBox*>("HoneyTree")->currentIndex();
  f.tid = T("HoneyTID");
  f.sid = T("HoneySID");
  f.sameTree = findChild<QComboBox*>("HoneySameTree")->currentData().toInt();
  f.seed = T("HoneySlatherSeed");
  f.firstFrame = T("HoneySlatherFirst");
  f.frameCount = T("HoneySlatherCount");
  for (size_t g = 0; g < 4; ++g) f.groups[g] = Checked(kGroupBoxes[g]);
  f.walkBack = Checked("HoneyWalkBack");
  f.window = Window();
  // ReadSlather throws on bad input. slatherMade_ is set after it, so the rows already in the
  // table then keep the inputs they belong to.
  SlatherRequest r = ReadSlather(f);
  // The version and the tree the rows were made for, for their actions.
  slatherMade_ = TakeInputs(findChild<QWidget*>("HoneyTrainerRow"));
  const InputSnapshot tab = TakeInputs(findChild<QWidget*>("HoneySlatherTab"));
  slatherMade_.values.insert(slatherMade_.values.end(), tab.values.begin(), tab.values.end());
  // SlatherForm has no field for a row limit, so the engine's maximum is set here.
  r.maxRows = kMaxHoneyRows;
  Start<SlatherRow, HoneyOutcome>("HoneySlather", slatherModel_,
                                  [r](RunProgress& p, const SlatherRowsSink& sink) mutable {
                                    // The progress object comes with the run, so its address can
                                    // be set no earlier than here. The lambda is mutable because
                                    // it changes its own copy of r.
                                    r.progress = &p;
                                    return ListSlathering(r, sink);
                                  });
}

void HoneyPage::BattleClick() {
  if (StopIfRunning("HoneyBattleRun")) return;
  HoneyBattleForm f;
  f.version = Version();
  // The item's data is the TreeGroup value, one more than the index; the bare index would pick the
  // group before it.
  f.group = static_cast<TreeGroup>(findChild<QComboBox*>("HoneyGroup")->currentData().toInt());
  f.slot = findChild<QComboBox*>("HoneySlot")->currentIndex();
  f.lead = ComboValue<CreatureLead>(findChild<QComboBox*>("HoneyLead"));
  f.syncNature = T("HoneySyncNature");
  f.tid = T("HoneyTID");
  f.sid = T("HoneySID");
  f.seed = T("HoneyBattleSeed");
  f.firstFrame = T("HoneyBattleFirst");
  f.frameCount = T("HoneyBattleCount");
  f.filter = FilterForm();
  HoneyBattleRequest r = ReadHoneyBattle(f);
  Start<HoneyBattleRow, HoneyOutcome>("HoneyBattle", battleModel_,
                                      [r](RunProgress& p, const HoneyRowsSink& sink) mutable {
                                        r.progress = &p;
                                        return ListHoneyBattles(r, sink);
                                      });
}

void HoneyPage::SearchClick() {
  if (StopIfRunning("HoneySearchRun")) return;
  HoneySearchForm f;
  f.version = Version();
  f.group = static_cast<TreeGroup>(findChild<QComboBox*>("HoneyGroup")->currentData().toInt());
  f.slot = findChild<QComboBox*>("HoneySlot")->currentIndex();
  for (size_t l = 0; l < kCreatureLeadCount; ++l) f.leads[l] = Checked(kLeadBoxes[l]);
  f.syncNature = T("HoneySearchSync");
  f.tid = T("HoneyTID");
  f.sid = T("HoneySID");
  f.filter = FilterForm();
  f.window = Window();
  f.maxRows = T("HoneyMax");
  HoneySearchRequest r = ReadHoneySearch(f);
  // Made now because the note is written when the run ends, when this function's locals may be
  // gone; the lambda takes a copy.
  const std::array<uint32_t, 6> allowed = IvRangeMasks(r.filter.ivMin, r.filter.ivMax);
  Start<HoneyBattleRow, HoneyOutcome>(
      "HoneySearch", searchModel_,
      [r](RunProgress& p, const HoneyRowsSink& sink) mutable {
        r.progress = &p;
        return SearchHoneyBattles(r, sink);
      },
      nullptr, [allowed](const HoneyOutcome& out) { return RowLimitNote(out.capIvs, allowed); });
}

// ---- The Poké Radar ----

QWidget* HoneyPage::BuildRadarTab() {
  auto* w = new QWidget(this);
  auto* h = new QHBoxLayout(w);
  auto* left = new QVBoxLayout;
  // These stand above the inner tabs because the tools share them: the seed is read by the three
  // of them, the chain by the patches and the creatures, and the start by the patches and the
  // plan.
  left->addLayout(MakeRow({MakeLabeled(w, "シード", Edit(w, "RadarSeed", "0x00000000", 110)),
                           MakeLabeled(w, "連鎖数", Edit(w, "RadarChain", "0", 50)),
                           MakeLabeled(w, "草むらを出すとき", MakeEnumCombo(w, "RadarStart", kRadarStartNames))}));
  auto* tools = new QTabWidget(w);
  tools->setObjectName("RadarTools");
  tools->addTab(BuildPatchesTab(tools), "揺れる草むら");
  tools->addTab(BuildCreatureTab(tools), "草むらのポケモン");
  tools->addTab(BuildPlanTab(tools), "色違いの計画");
  left->addWidget(tools, 1);
  h->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  grid_ = new RadarGrid(w);
  right->addWidget(grid_);
  gridCaption_ = MakeLabel(w, "RadarGridCaption", "");
  gridCaption_->setWordWrap(true);
  // Word wrap needs a bound: limited to the grid's width, a long caption does not widen the
  // column.
  gridCaption_->setMaximumWidth(grid_->width());
  right->addWidget(gridCaption_);
  // Colours and names are taken from RadarGrid, so the legend follows when its definitions change.
  std::string legend;
  for (RadarCellKind k : {RadarCellKind::Player, RadarCellKind::Patch, RadarCellKind::ShinyPatch,
                          RadarCellKind::BreakingPatch, RadarCellKind::NoGrass}) {
    const QColor c = RadarGrid::ColorOf(k);
    legend += "<span style=\"color:" + c.name().toStdString() + "\">■</span> " + RadarGrid::NameOf(k) + "<br>";
  }
  QLabel* key = MakeLabel(w, "RadarGridLegend", legend.c_str());
  key->setTextFormat(Qt::RichText);
  right->addWidget(key);
  // The rings the tools look at, beside the grid that shows them.
  right->addWidget(MakeLabel(w, nullptr, "草むらの輪 (輪0 が外側、輪3 が内側)"));
  auto* rings = new QHBoxLayout;
  for (size_t r = 0; r < 4; ++r)
    rings->addWidget(MakeCheck(w, kRingBoxes[r], ("輪" + std::to_string(r)).c_str(), true));
  rings->addStretch(1);
  right->addLayout(rings);
  right->addStretch(1);
  h->addLayout(right);
  return w;
}

// Making a row of table the current one calls shown with its model row.
static void OnCurrentRow(ResultTable* table, const std::function<void(int row)>& shown) {
  // Qt makes a new selection model when a view gets a model, so this has to run after AddResults
  // has set one. Passing the table as the context ends the connection when the table is destroyed.
  QObject::connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, table,
                   [table, shown](const QModelIndex& current) {
                     // The view counts rows as its proxy shows them, and mapToSource gives the
                     // model's row. An invalid index, as when there is no current row, comes out
                     // as -1 and is ignored.
                     const int row = table->Proxy()->mapToSource(current).row();
                     if (row >= 0) shown(row);
                   });
}

QWidget* HoneyPage::BuildPatchesTab(QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* box = new QVBoxLayout(w);
  QPushButton* run = MakeButton(w, "RadarListRun", kListCaption);
  OnClick(run, [this] { PatchesClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "開始フレーム", Edit(w, "RadarListFirst", "0", 90)),
                          MakeLabeled(w, "フレーム数", Edit(w, "RadarListCount", "100", 90)),
                          MakeCheck(w, "RadarShinyOnly", "色違いの草むらがあるときだけ"), run}));
  patchesModel_ = AddResults(w, "RadarList", "ポケトレの草むら.csv", RadarListColumns());
  OnCurrentRow(findChild<ResultTable*>("RadarListTable"), [this](int row) {
    const RadarListRow& r = patchesModel_->Row(row);
    ShowSetup(r.setup, "フレーム " + std::to_string(r.frame));
  });
  return w;
}

QWidget* HoneyPage::BuildCreatureTab(QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* box = new QVBoxLayout(w);
  // The tab holds the inputs of two cases. With the chain box ticked ReadPatchCreatures takes the
  // species and the level, and without it the location, the time and the hard shake.
  box->addLayout(MakeRow(
      {MakeCheck(w, "RadarChainKept", "連鎖中の草むら"), MakeLabeled(w, "ポケモン", Edit(w, "RadarSpecies", "", 120)),
       MakeLabeled(w, "レベル", Edit(w, "RadarLevel", "1", 40)), MakeCheck(w, "RadarPatchShiny", "色違いの揺れ")}));
  QComboBox* location = Combo(w, "RadarLocation", {});
  location->setMinimumWidth(200);
  box->addLayout(MakeRow({MakeLabeled(w, "最初の草むらの場所", location),
                          MakeLabeled(w, "時間帯", MakeEnumCombo(w, "RadarTime", kTimeNames)),
                          MakeCheck(w, "RadarHardShake", "強い揺れ")}));
  box->addLayout(MakeRow({MakeLabeled(w, "先頭", MakeEnumCombo(w, "RadarLead", kRadarLeadNames)),
                          MakeLabeled(w, "シンクロの性格", Combo(w, "RadarSyncNature", NatureItems(false))),
                          MakeLabeled(w, "戦闘の終わり", MakeEnumCombo(w, "RadarBattleEnd", kBattleEndNames))}));
  QPushButton* run = MakeButton(w, "RadarCreatureRun", kListCaption);
  OnClick(run, [this] { CreatureClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "開始フレーム", Edit(w, "RadarCreatureFirst", "0", 90)),
                          MakeLabeled(w, "フレーム数", Edit(w, "RadarCreatureCount", "100", 90)), run}));
  creatureModel_ = AddResults(w, "RadarCreature", "揺れる草むらのポケモン.csv", PatchCreatureColumns());
  findChild<ResultTable*>("RadarCreatureTable")
      ->AddRowAction("RadarCreatureNext", "この戦闘の後の草むらを見る", [this](int row) { StepAfterCreature(row); });
  return w;
}

QWidget* HoneyPage::BuildPlanTab(QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* box = new QVBoxLayout(w);
  QPushButton* run = MakeButton(w, "RadarPlanRun", kSearchCaption);
  OnClick(run, [this] { PlanClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "連鎖数 (カンマ区切り)", Edit(w, "RadarChains", "1", 120)),
                          MakeCheck(w, "RadarWalkBack", "日時シードまでさかのぼる"),
                          MakeLabeled(w, "最大件数", Edit(w, "RadarPlanMax", "1000", 80))}));
  box->addLayout(MakeRow({MakeLabeled(w, "開始フレーム", Edit(w, "RadarPlanFirst", "0", 90)),
                          MakeLabeled(w, "フレーム数", Edit(w, "RadarPlanCount", "10000", 90)), run}));
  planModel_ = AddResults(w, "RadarPlan", "ポケトレの色違い.csv", RadarPlanColumns());
  auto* table = findChild<ResultTable*>("RadarPlanTable");
  table->AddRowAction("RadarPlanToTime", kToTimeCaption, [this](int row) {
    const RadarPlanRow& r = planModel_->Row(row);
    emit seedForTimes(r.framesBack >= 0 ? r.dateSeed : r.seed);
  });
  OnCurrentRow(table, [this](int row) {
    const RadarPlanRow& r = planModel_->Row(row);
    // The patches are computed again from the row's seed and chain. The start and the rings come
    // from planRequest_, because the page's own inputs may have changed since the search.
    ShowSetup(RadarPatchesAt(r.seed, r.chain, planRequest_.start, planRequest_.activeRings),
              "フレーム " + std::to_string(r.frame) + " 連鎖 " + std::to_string(r.chain));
  });
  return w;
}

// Keeps the chosen location by its text, since the same index can mean another place in another
// version. If the new list lacks that text, findText gives -1 and max falls back to the first
// entry.
void HoneyPage::RefillLocations() {
  auto* location = findChild<QComboBox*>("RadarLocation");
  const QString keep = location->currentText();
  // Holds back the combo's signals until the function ends, so the clearing and refilling are not
  // taken for choices.
  const QSignalBlocker block(location);
  location->clear();
  for (int bank : LocationBanks(static_cast<WildVersion>(Version()), EncounterKind::Grass))
    location->addItem(Q(LocationName(bank, EncounterKind::Grass)), bank);
  location->setCurrentIndex(std::max(0, location->findText(keep)));
}

uint8_t HoneyPage::Rings() const {
  // Ring r sets bit r, as in ReadGrassRings: rings 1 and 2 alone give 2 + 4 = 6. With no box
  // ticked the mask is 0.
  uint8_t mask = 0;
  for (size_t r = 0; r < 4; ++r)
    if (Checked(kRingBoxes[r])) mask = static_cast<uint8_t>(mask | (1u << r));
  return mask;
}

void HoneyPage::ShowSetup(const RadarSetup& s, const std::string& caption) {
  grid_->Show(s);
  std::string text = caption;
  for (const RadarPatch& p : s.patches) text += "\n" + PatchText(p);
  gridCaption_->setText(Q(text));
}

void HoneyPage::PatchesClick() {
  if (StopIfRunning("RadarListRun")) return;
  RadarPatchesForm f;
  f.seed = T("RadarSeed");
  f.firstFrame = T("RadarListFirst");
  f.frameCount = T("RadarListCount");
  f.chain = T("RadarChain");
  f.start = ComboValue<RadarStart>(findChild<QComboBox*>("RadarStart"));
  f.rings = Rings();
  f.shinyOnly = Checked("RadarShinyOnly");
  // Read before the grid is cleared, so bad input leaves the last picture standing.
  RadarListRequest r = ReadRadarPatches(f);
  grid_->Clear();
  gridCaption_->clear();
  // The first row is drawn once the list is in; another row when chosen.
  Start<RadarListRow, RadarOutcome>(
      "RadarList", patchesModel_,
      [r](RunProgress& p, const RadarRowsSink& sink) mutable {
        r.progress = &p;
        return ListRadarPatches(r, sink);
      },
      [this] {
        // The list can come back empty, for instance when no frame has a shiny patch, and Row(0)
        // needs a row.
        if (patchesModel_->Count() > 0)
          ShowSetup(patchesModel_->Row(0).setup, "フレーム " + std::to_string(patchesModel_->Row(0).frame));
      });
}

void HoneyPage::CreatureClick() {
  if (StopIfRunning("RadarCreatureRun")) return;
  PatchCreatureForm f;
  f.seed = T("RadarSeed");
  f.firstFrame = T("RadarCreatureFirst");
  f.frameCount = T("RadarCreatureCount");
  f.chainKept = Checked("RadarChainKept");
  f.shiny = Checked("RadarPatchShiny");
  f.species = T("RadarSpecies");
  f.level = T("RadarLevel");
  f.version = static_cast<WildVersion>(Version());
  f.location = T("RadarLocation");
  f.time = ComboValue<TimeOfDay>(findChild<QComboBox*>("RadarTime"));
  f.hardShake = Checked("RadarHardShake");
  // The index goes over as it is; SetRadarLead tells the honey leads from Magnet Pull and Static,
  // which follow them in the list.
  f.lead = findChild<QComboBox*>("RadarLead")->currentIndex();
  f.syncNature = T("RadarSyncNature");
  f.tid = T("HoneyTID");
  f.sid = T("HoneySID");
  PatchCreatureListRequest r = ReadPatchCreatures(f);
  // The chain is not part of the form. It is read before the members change, so bad text leaves
  // both of them matching the rows in the table, and it is checked even when no chain is kept.
  const int chain = static_cast<int>(ReadNumberIn(T("RadarChain"), 0, kMaxRadarChain, "連鎖数"));
  creatureRequest_ = r;
  // The chain's length once this battle is over: a kept chain of 5 becomes 6, a first patch gives
  // 1 whatever the chain field holds, and a chain at the maximum of 999 stays there.
  creatureChain_ = std::min(kMaxRadarChain, (f.chainKept ? chain : 0) + 1);
  Start<PatchCreatureRow, RadarOutcome>("RadarCreature", creatureModel_,
                                        [r](RunProgress& p, const PatchCreatureRowsSink& sink) mutable {
                                          r.progress = &p;
                                          return ListPatchCreatures(r, sink);
                                        });
}

// The settings and the chain come from the run, but the battle's end and the rings are read from
// the page now. One row can so be followed through a win and a capture without a new run.
void HoneyPage::StepAfterCreature(int row) {
  const PatchCreatureRow& c = creatureModel_->Row(row);
  const int end = findChild<QComboBox*>("RadarBattleEnd")->currentIndex();
  const RadarStart result = end == 1 ? RadarStart::AfterCapture : RadarStart::AfterWin;
  const ChainStep step = StepIntoPatch(c.c.seed, creatureRequest_.settings, creatureChain_, result, Rings());
  ShowSetup(step.next, "フレーム " + std::to_string(c.frame) + " で" + kRadarStartNames[static_cast<size_t>(result)] +
                           " (連鎖 " + std::to_string(creatureChain_) + ")");
}

void HoneyPage::PlanClick() {
  if (StopIfRunning("RadarPlanRun")) return;
  RadarPlanForm f;
  f.seed = T("RadarSeed");
  f.firstFrame = T("RadarPlanFirst");
  f.frameCount = T("RadarPlanCount");
  f.chains = T("RadarChains");
  f.start = ComboValue<RadarStart>(findChild<QComboBox*>("RadarStart"));
  f.rings = Rings();
  f.walkBack = Checked("RadarWalkBack");
  f.window = Window();
  f.maxRows = T("RadarPlanMax");
  RadarPlanRequest r = ReadRadarPlan(f);
  // Kept for the row handler in BuildPlanTab, and set after the reading has succeeded.
  planRequest_ = r;
  Start<RadarPlanRow, RadarOutcome>("RadarPlan", planModel_,
                                    [r](RunProgress& p, const RadarPlanRowsSink& sink) mutable {
                                      r.progress = &p;
                                      return PlanRadar(r, sink);
                                    });
}

// ---- Settings ----

void LoadHoneyPageSettings(const std::string& iniPath) {
  const IniFile ini(iniPath);
  for (const Field& f : kFields) {
    // A key missing from the file leaves its widget as it was built. The file holds CP932 text,
    // which is turned into UTF-8 here and back when saving.
    if (auto v = ini.Find(kSection, f.name)) SetText(f.name, cp932::ToUtf8(*v));
  }
}

void SaveHoneyPageSettings(const std::string& iniPath) {
  IniFile ini(iniPath);
  bool wrote = false;
  for (const Field& f : kFields) {
    const std::string text = Text(f.name);
    // A default is written just over an entry that exists. If the file says 500 for HoneyMax and
    // the user goes back to 1000, skipping it would bring 500 back at the next start; without an
    // entry, 1000 is left out.
    if (text == f.def && !ini.Find(kSection, f.name)) continue;
    // The location starts as the list's first entry.
    if (std::string(f.name) == "RadarLocation" && !ini.Find(kSection, f.name) && ItemIndex(f.name) <= 0) continue;
    ini.WriteString(kSection, f.name, cp932::FromUtf8(text));
    wrote = true;
  }
  // When no field was written the file is not saved at all, and a failed save is shown to the user
  // instead of thrown.
  if (wrote && !ini.Save()) GetDesktop().ShowError(SettingsNotSavedMessage(ini.Error()));
}
