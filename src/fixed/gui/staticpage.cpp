#include "fixed/gui/staticpage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/ivorder.h"
#include "core/prng.h"
#include "core/values.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/fieldread.h"
#include "platform/inifile.h"
#include "platform/qt/gui.h"
#include "platform/qt/pagekit.h"

namespace {

constexpr const char* kSection = "Static";
constexpr const char* kListCaption = "リスト表示";
constexpr const char* kSearchCaption = "検索";
// Date-shaped seeds the dates table shows for one search row.
constexpr int kOtherDateSeeds = 50;

// IV edits in display order (H A B C D S): a value, a range or a set.
constexpr const char* kIvNames[6] = {"StaticIV0", "StaticIV1", "StaticIV2", "StaticIV3", "StaticIV4", "StaticIV5"};
constexpr const char* kSearchLeadBoxes[kStaticLeadCount] = {"StaticSearchLead0", "StaticSearchLead1",
                                                            "StaticSearchLead2", "StaticSearchLead3"};
constexpr const char* kDisplayLabels[6] = {"H", "A", "B", "C", "D", "S"};
constexpr const char* kAllIvText = "0-31";

// The first template the page offers: Diamond's first starter.
const char* FirstTemplateName() {
  static const std::string name = StaticTemplateName(StaticTemplatesOf(0).front());
  return name.c_str();
}

// Inputs kept in settei.ini; the version before the template it lists, the
// template before the leads it offers.
const std::vector<PageField>& Fields() {
  static const std::vector<PageField> fields = {
      {"StaticVersion", kFixedVersionNames[0]},
      {"StaticTemplate", FirstTemplateName()},
      {"StaticRoutePicks", "0"},
      {"StaticLead", kStaticLeadNames[0]},
      {"StaticSearchLead0", "1"},
      {"StaticSearchLead1", "0"},
      {"StaticSearchLead2", "0"},
      {"StaticSearchLead3", "0"},
      {"StaticSyncNature", "がんばりや"},
      {"StaticSeed", "0x00000000"},
      {"StaticFirst", "0"},
      {"StaticCount", "1000"},
      {"StaticNature", kAnyChoice},
      {"StaticAbility", kAnyChoice},
      {"StaticGender", kAnyChoice},
      {"StaticIV0", kAllIvText},
      {"StaticIV1", kAllIvText},
      {"StaticIV2", kAllIvText},
      {"StaticIV3", kAllIvText},
      {"StaticIV4", kAllIvText},
      {"StaticIV5", kAllIvText},
      {"StaticHPType", kAnyChoice},
      {"StaticHPPower", "30"},
      {"StaticSearchSync", kAnyChoice},
      {"StaticLowMin", "0x256"},
      {"StaticLowMax", "0x1000"},
      {"StaticDateSeeds", "10"},
      {"StaticMax", "1000"},
      {"StaticManaphySeed", "0x00000000"},
      {"StaticManaphyFrame", "0"},
      {"StaticManaphyPid", "0x00000000"},
      {"StaticSeedFlag", "1"},
      {"StaticEvenOnly", "1"},
      {"StaticShiny", "0"},
      {"StaticManaphySeedFlag", "1"},
      {"StaticTools", "0"},
  };
  return fields;
}

std::string T(const char* name) { return Text(name); }

// Where and when the template is met, as the note under the combo shows it.
std::string NoteOf(int tpl) {
  if (tpl < 0) return "";
  const StaticTemplate& t = kStaticTemplates[tpl];
  std::string s = std::string("場所: ") + t.place + "　Lv" + std::to_string(t.level) + "　" +
                  kStaticMethodNames[static_cast<size_t>(t.method)];
  if (*t.when) s += std::string("　条件: ") + t.when;
  if (t.bird > 0)
    s += "　(ファイヤーの後、ルート抽選1回ずつを最小として計算。多い場合は「追加のルート抽選」で候補を表示)";
  return s;
}

std::string VersionCode(const QWidget* page) {
  return kFixedVersionCodes[static_cast<size_t>(ComboValue<int>(page, "StaticVersion"))];
}

}  // namespace

void BuildStaticPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new StaticPage(page));
}

StaticPage::StaticPage(QWidget* parent) : QWidget(parent) {
  setObjectName("StaticPage");
  auto* v = new QVBoxLayout(this);
  tools_ = new QTabWidget(this);
  tools_->setObjectName("StaticTools");
  AddSettingsAndTools(v, this, {BuildWhere(), BuildFilters()}, tools_);
  tools_->addTab(BuildListTab(), "リスト");
  tools_->addTab(BuildSearchTab(), "個体値から逆算");
  tools_->addTab(BuildManaphyTab(), "マナフィのタマゴ");
  RefillTemplates();
}

// ---- The encounter ----

QWidget* StaticPage::BuildWhere() {
  QGroupBox* where = MakeGroup(this, "StaticWhere", "固定シンボルの設定");
  auto* g = new QVBoxLayout(where);
  QComboBox* version = MakeEnumCombo(where, "StaticVersion", kFixedVersionNames);
  QComboBox* tpl = MakeCombo(where, "StaticTemplate", {}, 0, false);
  tpl->setMinimumWidth(220);
  g->addLayout(MakeRow({MakeLabeled(where, "バージョン", version), MakeLabeled(where, "ポケモン", tpl),
                        MakeLabeled(where, "追加のルート抽選", SizedEdit(where, "StaticRoutePicks", "0", 40))}));
  QLabel* note = MakeLabel(where, "StaticNote", "");
  note->setWordWrap(true);
  g->addWidget(note);
  g->addLayout(MakeRow({MakeLabeled(where, "ID", SizedEdit(where, "StaticTID", "0", 70)),
                        MakeLabeled(where, "裏ID", SizedEdit(where, "StaticSID", "0", 70))}));
  connect(version, &QComboBox::currentIndexChanged, this, [this] { RefillTemplates(); });
  connect(tpl, &QComboBox::currentIndexChanged, this, [this] { TemplateChanged(); });
  return where;
}

QWidget* StaticPage::BuildFilters() {
  QGroupBox* filters = MakeGroup(this, "StaticFilters", "絞り込み");
  auto* g = new QVBoxLayout(filters);
  g->addLayout(MakeRow(
      {MakeLabeled(filters, "性格", MakeCombo(filters, "StaticNature", NatureItems(true), 0, false)),
       MakeLabeled(filters, "特性", MakeCombo(filters, "StaticAbility", {kAnyChoice, kAbility1, kAbility2}, 0, false)),
       MakeLabeled(filters, "性別", MakeCombo(filters, "StaticGender", {kAnyChoice, "♂", "♀", "-"}, 0, false)),
       MakeCheck(filters, "StaticShiny", "色違いのみ")}));
  auto* ivs = new QGridLayout;
  ivs->addWidget(new QLabel("個体値 (31, 0-3, 0-3/30/31)", filters), 1, 0);
  for (int d = 0; d < 6; ++d) {
    ivs->addWidget(new QLabel(kDisplayLabels[d], filters), 0, d + 1);
    ivs->addWidget(SizedEdit(filters, kIvNames[d], kAllIvText, 90), 1, d + 1);
  }
  ivs->addWidget(MakeLabeled(filters, "めざパ", MakeCombo(filters, "StaticHPType", HiddenPowerItems(true), 0, false)),
                 1, 8);
  ivs->addWidget(MakeLabeled(filters, "威力", SizedEdit(filters, "StaticHPPower", "30", 40)), 1, 9);
  ivs->setColumnStretch(10, 1);
  g->addLayout(ivs);
  return filters;
}

// ---- Generator ----

QWidget* StaticPage::BuildListTab() {
  auto* w = new QWidget(tools_);
  auto* box = new QVBoxLayout(w);
  box->addLayout(
      MakeRow({MakeLabeled(w, "先頭", MakeCombo(w, "StaticLead", {}, 0, false)),
               MakeLabeled(w, "シンクロの性格", MakeCombo(w, "StaticSyncNature", NatureItems(false), 0, false))}));
  connect(findChild<QComboBox*>("StaticLead"), &QComboBox::currentIndexChanged, this, [this] {
    findChild<QComboBox*>("StaticSyncNature")
        ->setEnabled(ComboValue<StaticLead>(this, "StaticLead") == StaticLead::Synchronize);
  });
  QPushButton* run = MakeButton(w, "StaticListRun", kListCaption);
  OnClick(run, [this] { ListClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "シード", SizedEdit(w, "StaticSeed", "0x00000000", 110)),
                          MakeLabeled(w, "開始フレーム", SizedEdit(w, "StaticFirst", "0", 90)),
                          MakeLabeled(w, "フレーム数", SizedEdit(w, "StaticCount", "1000", 90)), run}));
  box->addWidget(MakeCheck(w, "StaticSeedFlag", kCurrentSeedCaption, true));
  listProgress_ = AddRunProgress(box, w, "StaticListProgress", "StaticListStatus");
  listTable_ = new ResultTable(w, "StaticListTable", "固定シンボル.csv");
  listModel_ = new ResultModel<StaticRow>(StaticListColumns());
  listTable_->SetModel(listModel_);
  AddTableWithCsv(box, w, listTable_, "StaticListCsv");
  return w;
}

// ---- Searcher ----

QWidget* StaticPage::BuildSearchTab() {
  auto* w = new QWidget(tools_);
  w->setObjectName("StaticSearchTab");
  auto* box = new QVBoxLayout(w);
  auto* leads = new QHBoxLayout;
  leads->addWidget(new QLabel("先頭", w));
  for (int l = 0; l < kStaticLeadCount; ++l)
    leads->addWidget(MakeCheck(w, kSearchLeadBoxes[l], kStaticLeadNames[static_cast<size_t>(l)], l == 0));
  leads->addWidget(MakeLabeled(w, "シンクロの性格", MakeCombo(w, "StaticSearchSync", NatureItems(true), 0, false)));
  leads->addStretch(1);
  box->addLayout(leads);
  QPushButton* run = MakeButton(w, "StaticSearchRun", kSearchCaption);
  OnClick(run, [this] { SearchClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "下4桁の範囲", SizedEdit(w, "StaticLowMin", "0x256", 80)),
                          MakeLabeled(w, "～", SizedEdit(w, "StaticLowMax", "0x1000", 80)),
                          MakeCheck(w, "StaticEvenOnly", "逆算回数は偶数のみ（冒険ノート用）", true),
                          MakeLabeled(w, "探す初期シードの数", SizedEdit(w, "StaticDateSeeds", "10", 40)),
                          MakeLabeled(w, "最大件数", SizedEdit(w, "StaticMax", "1000", 80)), run}));
  searchProgress_ = AddRunProgress(box, w, "StaticSearchProgress", "StaticSearchStatus");
  searchTable_ = new ResultTable(w, "StaticSearchTable", "固定シンボルの逆算.csv");
  searchModel_ = new ResultModel<StaticRow>(StaticSearchColumns());
  searchTable_->SetModel(searchModel_);
  searchTable_->AddRowAction("StaticSearchToList", "この行をリストで見る", [this](int row) { SearchRowToList(row); });
  searchTable_->AddRowAction("StaticSearchToTime", "初期シードの日時を調べる",
                             [this](int row) { SearchRowToTime(row); });
  searchTable_->AddRowAction("StaticSearchDates", "ほかの初期シードを見る", [this](int row) { SearchRowDates(row); });
  AddTableWithCsv(box, w, searchTable_, "StaticSearchCsv");
  box->addWidget(MakeLabel(w, "StaticDatesFor", ""));
  datesTable_ = new ResultTable(w, "StaticDatesTable", "初期シードの候補.csv");
  datesModel_ = new ResultModel<DateSeedHit>(DateSeedHitColumns());
  datesTable_->SetModel(datesModel_);
  datesTable_->AddRowAction("StaticDatesToList", "この初期シードでリストを見る",
                            [this](int row) { DatesRowToList(row); });
  datesTable_->AddRowAction("StaticDatesToTime", "日時を調べる", [this](int row) { DatesRowToTime(row); });
  // The other seeds of one row: a short list below the search's table.
  datesTable_->setMaximumHeight(datesTable_->horizontalHeader()->sizeHint().height() +
                                5 * datesTable_->verticalHeader()->defaultSectionSize() + 8);
  AddTable(box, datesTable_, 0);
  return w;
}

// ---- The Manaphy egg ----

QWidget* StaticPage::BuildManaphyTab() {
  auto* w = new QWidget(tools_);
  auto* box = new QVBoxLayout(w);
  box->addWidget(new QLabel("タマゴの性格値は届いたときの時計で決まります。個体値は2回の消費から決まります。", w));
  QPushButton* ivs = MakeButton(w, "StaticManaphyIVsRun", "個体値を見る");
  OnClick(ivs, [this] { ManaphyIvsClick(); });
  box->addLayout(MakeRow({MakeLabeled(w, "シード", SizedEdit(w, "StaticManaphySeed", "0x00000000", 110)),
                          MakeCheck(w, "StaticManaphySeedFlag", "現在のシード", true),
                          MakeLabeled(w, "フレーム", SizedEdit(w, "StaticManaphyFrame", "0", 90)), ivs}));
  box->addWidget(MakeLabel(w, "StaticManaphyIVs", ""));
  QPushButton* hatch = MakeButton(w, "StaticManaphyHatchRun", "孵化後の性格値");
  OnClick(hatch, [this] { ManaphyHatchClick(); });
  box->addLayout(
      MakeRow({MakeLabeled(w, "届いたタマゴの性格値", SizedEdit(w, "StaticManaphyPid", "0x00000000", 110)), hatch}));
  box->addWidget(new QLabel("孵す人のIDと裏IDは上の「ID」「裏ID」を使います。", w));
  box->addWidget(MakeLabel(w, "StaticManaphyResult", ""));
  box->addStretch(1);
  return w;
}

// ---- Choices that depend on others ----

void StaticPage::RefillTemplates() {
  auto* c = findChild<QComboBox*>("StaticTemplate");
  const QString keep = c->currentText();
  {
    const QSignalBlocker block(c);
    c->clear();
    auto* model = qobject_cast<QStandardItemModel*>(c->model());
    int category = -1;
    for (int i : StaticTemplatesOf(static_cast<int>(ComboValue<int>(this, "StaticVersion")))) {
      const int cat = static_cast<int>(kStaticTemplates[i].category);
      if (cat != category) {
        // The group's heading, not a choice.
        category = cat;
        c->addItem(Q(std::string("―― ") + kStaticCategoryNames[static_cast<size_t>(cat)] + " ――"), -1);
        model->item(c->count() - 1)->setFlags(Qt::NoItemFlags);
      }
      c->addItem(Q(StaticTemplateName(i)), i);
    }
    int at = c->findText(keep);
    if (at < 0 || c->itemData(at).toInt() < 0) at = 1;
    c->setCurrentIndex(at);
  }
  TemplateChanged();
}

int StaticPage::Template() const {
  auto* c = findChild<QComboBox*>("StaticTemplate");
  return c->currentData().isValid() ? c->currentData().toInt() : -1;
}

void StaticPage::TemplateChanged() {
  const int tpl = Template();
  SetText("StaticNote", NoteOf(tpl));
  auto offered = [tpl](int l) { return tpl >= 0 && LeadOffered(kStaticTemplates[tpl], static_cast<StaticLead>(l)); };
  auto* lead = findChild<QComboBox*>("StaticLead");
  const QString keep = lead->currentText();
  {
    const QSignalBlocker block(lead);
    lead->clear();
    for (int l = 0; l < kStaticLeadCount; ++l)
      if (l == 0 || offered(l)) lead->addItem(Q(kStaticLeadNames[static_cast<size_t>(l)]), l);
    lead->setCurrentIndex(std::max(0, lead->findText(keep)));
  }
  lead->setEnabled(lead->count() > 1);
  findChild<QComboBox*>("StaticSyncNature")
      ->setEnabled(ComboValue<StaticLead>(this, "StaticLead") == StaticLead::Synchronize);
  for (int l = 1; l < kStaticLeadCount; ++l) {
    auto* box = findChild<QCheckBox*>(kSearchLeadBoxes[l]);
    box->setEnabled(offered(l));
    if (!offered(l)) box->setChecked(false);
  }
  findChild<QComboBox*>("StaticSearchSync")->setEnabled(offered(static_cast<int>(StaticLead::Synchronize)));
  findChild<QLineEdit*>("StaticRoutePicks")->setEnabled(tpl >= 0 && kStaticTemplates[tpl].bird > 0);
}

// ---- Reading the page ----

StaticFilterForm StaticPage::FilterForm() const {
  StaticFilterForm f;
  f.natures = T("StaticNature");
  f.ability = T("StaticAbility");
  f.gender = T("StaticGender");
  // An emptied edit allows every IV, as the form's range does.
  for (size_t d = 0; d < 6; ++d) f.ivSets[d] = T(kIvNames[d]);
  f.hpType = T("StaticHPType");
  f.hpPower = T("StaticHPPower");
  f.shinyOnly = Checked("StaticShiny");
  f.tid = T("StaticTID");
  f.sid = T("StaticSID");
  return f;
}

DateSeedShape StaticPage::DateShape() const {
  return ReadDateSeedShape(T("StaticLowMin"), T("StaticLowMax"), Checked("StaticEvenOnly"), "999999");
}

// ---- Runs ----

ToolRun& StaticPage::Run(bool search) const {
  return ToolRun::Of(findChild<QAbstractButton*>(search ? "StaticSearchRun" : "StaticListRun"),
                     search ? "組" : "フレーム");
}

void StaticPage::ListClick(bool filtersOff) {
  if (Run(false).Running()) {
    Run(false).Stop();
    return;
  }
  StaticListForm f;
  f.version = VersionCode(this);
  f.templ = Template() < 0 ? "" : std::to_string(Template());
  f.lead = kStaticLeadWords[static_cast<size_t>(ComboValue<StaticLead>(this, "StaticLead"))];
  f.syncNature = T("StaticSyncNature");
  f.seed = T("StaticSeed");
  f.currentSeed = Checked("StaticSeedFlag");
  f.firstFrame = T("StaticFirst");
  f.frameCount = T("StaticCount");
  f.routePicks = T("StaticRoutePicks");
  f.filter = FilterForm();
  if (filtersOff) {
    StaticFilterForm all;
    all.tid = f.filter.tid;
    all.sid = f.filter.sid;
    f.filter = all;
  }
  StaticListRequest r = ReadStaticList(f);
  CheckStaticList(r);
  Start(false, [r](RunProgress& p, const StaticRowsSink& sink) mutable {
    r.progress = &p;
    return ListStatic(r, sink);
  });
}

void StaticPage::SearchClick() {
  if (Run(true).Running()) {
    Run(true).Stop();
    return;
  }
  StaticSearchForm f;
  f.version = VersionCode(this);
  f.templ = Template() < 0 ? "" : std::to_string(Template());
  f.leads.clear();
  for (int l = 0; l < kStaticLeadCount; ++l) {
    if (!Checked(kSearchLeadBoxes[l])) continue;
    if (!f.leads.empty()) f.leads += ',';
    f.leads += kStaticLeadWords[static_cast<size_t>(l)];
  }
  if (f.leads.empty()) throw ConvertError("先頭のポケモンを一つ以上選んでください");
  f.syncNature = T("StaticSearchSync");
  f.filter = FilterForm();
  f.lowMin = T("StaticLowMin");
  f.lowMax = T("StaticLowMax");
  f.evenOnly = Checked("StaticEvenOnly");
  f.dateSeeds = T("StaticDateSeeds");
  f.routePicks = T("StaticRoutePicks");
  f.maxRows = T("StaticMax");
  StaticSearchRequest r = ReadStaticSearch(f);
  CheckStaticSearch(r);
  searchMade_ = TakeInputs(findChild<QWidget*>("StaticWhere"));
  const InputSnapshot band = TakeInputs(findChild<QWidget*>("StaticSearchTab"));
  searchMade_.values.insert(searchMade_.values.end(), band.values.begin(), band.values.end());
  Start(true, [r](RunProgress& p, const StaticRowsSink& sink) mutable {
    r.progress = &p;
    return SearchStatic(r, sink);
  });
}

void StaticPage::Start(bool search, std::function<StaticOutcome(RunProgress&, const StaticRowsSink&)> work) {
  // One of the page's runs at a time: a list started during a search asks
  // the search to stop, and the other way round.
  Run(!search).Stop();
  QProgressBar* bar = search ? searchProgress_ : listProgress_;
  const char* status = search ? "StaticSearchStatus" : "StaticListStatus";
  ResetShare(bar);
  SetText(status, "計算中…");
  QPointer<QProgressBar> shown(bar);
  // What a search cut short by its limit left out is said by its IV filter.
  std::optional<StaticFilter> filter;
  if (search) filter = ReadStaticFilter(FilterForm());
  const int64_t select = search ? -1 : std::exchange(selectFrame_, -1);
  Run(search).StartRows<StaticRow, StaticOutcome>(
      search ? searchModel_ : listModel_, std::move(work),
      [this, search, status, shown, filter, select, page = QPointer<StaticPage>(this)](const StaticOutcome& out,
                                                                                       const RunProgress&) {
        if (page && select >= 0) {
          for (int i = 0; i < listModel_->Count(); ++i)
            if (listModel_->Row(i).frame == select) {
              listTable_->SelectModelRow(i);
              break;
            }
        }
        if (out.stopped) {
          SetText(status, StoppedRowsText(out.rows));
          ReportStopped(nullptr, StoppedRowsText(out.rows));
          return;
        }
        if (shown) ShowRowsEnd(shown, out.truncated, out.rows);
        std::string text = std::to_string(out.rows) + "件";
        if (out.truncated && search && filter)
          text += "　" + RowLimitNote(out.capIvs, filter->ivAllowed);
        else if (out.truncated)
          text += " (多すぎるため最初の " + std::to_string(kMaxStaticRows) + " 件だけ表示)";
        SetText(status, text + (select >= 0 ? kAroundRowNote : ""));
      },
      [shown](const RunProgress& p) {
        if (shown) ShowShare(shown, p);
      });
}

// ---- The Manaphy egg ----

void StaticPage::ManaphyIvsClick() {
  const int version = ComboValue<int>(this, "StaticVersion");
  const std::vector<int> mine = StaticTemplatesOf(version);
  const auto egg = std::find_if(mine.begin(), mine.end(),
                                [](int i) { return kStaticTemplates[i].method == StaticMethod::MysteryEgg; });
  if (egg == mine.end()) throw ConvertError("このバージョンにはマナフィのタマゴがありません");
  const uint32_t seed = ReadSeed(T("StaticManaphySeed"), "シード");
  const auto frame = static_cast<uint32_t>(ReadNumberIn(T("StaticManaphyFrame"), 0, 0xFFFFFFFFll, "フレーム"));
  const uint32_t at = JumpAhead(Checked("StaticManaphySeedFlag") ? seed : PrevSeed(seed), frame);
  const cIVs ivs(StaticAt(*egg, StaticLead::None, 0, at).ivs);
  SetText("StaticManaphyIVs", "個体値 " + ivs.Text() + "　めざパ " + ivs.HiddenPowerTypeName() + " " +
                                  std::to_string(ivs.HiddenPowerPower()));
}

void StaticPage::ManaphyHatchClick() {
  const uint32_t pid = ReadSeed(T("StaticManaphyPid"), "性格値");
  const auto tid = static_cast<uint32_t>(ReadNumberIn(T("StaticTID"), 0, 65535, "ID"));
  const auto sid = static_cast<uint32_t>(ReadNumberIn(T("StaticSID"), 0, 65535, "裏ID"));
  const ManaphyHatch h = HatchManaphy(pid, tid, sid);
  std::string text = "孵化後の性格値 " + HexSeed(h.pid) + "　性格 " + kNatureNames[h.pid % 25];
  text += h.rerolls ? "　(色違いにならないよう " + std::to_string(h.rerolls) + " 回振り直し)" : "　(振り直しなし)";
  SetText("StaticManaphyResult", text);
}

// ---- Row hand-overs ----

void StaticPage::RowToTime(const StaticRow& r) {
  atTime_ = r;
  emit seedForTimes(r.frame >= 0 ? r.dateSeed : r.seed);
}

void StaticPage::ListRow(const StaticRow& r) {
  const StaticTemplate& t = kStaticTemplates[r.tpl];
  // The IDs and the band the search had, whatever the page shows now.
  PutInputs(this, searchMade_);
  // The row's own template and lead, whatever the combos show now.
  findChild<QComboBox*>("StaticVersion")->setCurrentIndex(t.version);
  auto* tpl = findChild<QComboBox*>("StaticTemplate");
  tpl->setCurrentIndex(tpl->findData(static_cast<int>(r.tpl)));
  SetText("StaticSeed", HexSeed(r.frame >= 0 ? r.dateSeed : r.seed));
  Ctl<QCheckBox>("StaticSeedFlag")->setChecked(true);
  const int64_t frame = std::max<int64_t>(r.frame, 0);
  const int64_t first = std::max<int64_t>(0, frame - kFramesAroundRow);
  SetText("StaticFirst", std::to_string(first));
  SetText("StaticCount", std::to_string(frame - first + 1 + kFramesAroundRow));
  SetText("StaticLead", kStaticLeadNames[r.lead]);
  if (r.lead == static_cast<uint8_t>(StaticLead::Synchronize)) SetText("StaticSyncNature", kNatureNames[r.syncNature]);
  if (t.bird > 0) SetText("StaticRoutePicks", std::to_string(r.before - DrawsBeforeBird(t, 0)));
  tools_->setCurrentIndex(0);
  // A list still running ends first.
  if (Run(false).Running()) Run(false).StopAndWait();
  selectFrame_ = frame;
  ListClick(true);
}

void StaticPage::SearchRowToTime(int row) { RowToTime(searchModel_->Row(row)); }

void StaticPage::SearchRowToList(int row) { ListRow(searchModel_->Row(row)); }

void StaticPage::SearchRowDates(int row) {
  PutInputs(this, searchMade_);
  datesOf_ = searchModel_->Row(row);
  datesModel_->Reset(DateSeedsBehind(datesOf_.seed, DateShape(), kOtherDateSeeds));
  SetText("StaticDatesFor", "シード " + HexSeed(datesOf_.seed) + " の前の初期シード (近い順に " +
                                std::to_string(datesModel_->Count()) + " 件)");
}

void StaticPage::DatesRowToTime(int row) {
  StaticRow r = datesOf_;
  r.dateSeed = datesModel_->Row(row).seed;
  r.frame = datesModel_->Row(row).frames;
  RowToTime(r);
}

void StaticPage::DatesRowToList(int row) {
  StaticRow r = datesOf_;
  r.dateSeed = datesModel_->Row(row).seed;
  r.frame = datesModel_->Row(row).frames;
  ListRow(r);
}

// ---- Slots ----

void StaticPage::takeTrainer(const Trainer& t) {
  SetText("StaticTID", std::to_string(t.tid));
  SetText("StaticSID", std::to_string(t.sid));
  if (IsDsGame(t.version)) findChild<QComboBox*>("StaticVersion")->setCurrentIndex(static_cast<int>(t.version));
}

void StaticPage::takeSeed(uint32_t seed) {
  if (atTime_ && (atTime_->frame >= 0 ? atTime_->dateSeed : atTime_->seed) == seed) {
    RunHandler([this] { ListRow(*atTime_); });
    return;
  }
  SetText("StaticSeed", HexSeed(seed));
  Ctl<QCheckBox>("StaticSeedFlag")->setChecked(true);
  tools_->setCurrentIndex(0);
}

void StaticPage::takeIvSets(const IvNarrowing& n) {
  for (size_t d = 0; d < 6; ++d) SetText(kIvNames[d], IvSetEditText(n.sets[kDisplayToStorage[d]]));
  SetText("StaticHPType",
          n.hiddenPowerType ? kHiddenPowerTypeNames[static_cast<size_t>(*n.hiddenPowerType)] : kAnyChoice);
  SetText("StaticHPPower", std::to_string(n.hiddenPowerPower.value_or(30)));
  tools_->setCurrentIndex(1);
}

// ---- Settings ----

void LoadStaticPageSettings(const std::string& iniPath) {
  IniFile ini(iniPath);
  // A template kept under its former name (its place in English) comes back
  // under today's, before the leads it offers are read.
  const auto version = ini.Find(kSection, "StaticVersion");
  const auto kept = ini.Find(kSection, "StaticTemplate");
  if (kept) {
    const std::string name = cp932::ToUtf8(version.value_or(""));
    const auto* at = std::find(kFixedVersionNames.begin(), kFixedVersionNames.end(), name);
    try {
      const int v = at == kFixedVersionNames.end() ? 0 : static_cast<int>(at - kFixedVersionNames.begin());
      const int tpl = FindStaticTemplate(v, cp932::ToUtf8(*kept));
      ini.WriteString(kSection, "StaticTemplate", cp932::FromUtf8(StaticTemplateName(tpl)));
    } catch (const ConvertError&) {
      // Not a template of the version: the combo keeps its own choice.
    }
  }
  LoadPageFields(ini, kSection, Fields());
}

void SaveStaticPageSettings(const std::string& iniPath) { SavePageFields(iniPath, kSection, Fields()); }
