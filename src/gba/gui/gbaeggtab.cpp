/*
 * Turns the inputs of the egg tab into requests for the egg engine and shows the rows that come
 * back in one table. The constructor gives the inputs object names, and the later code finds them
 * by those names: the settings, GameChanged and the form readers. A click gathers the texts into a
 * form, a Read function makes a request of it, and Start hands the work to a run that fills a new
 * model. List and search share table_, model_ and progress_, so Start ends the other run before it
 * replaces the model. RowToList goes the other way: it writes a row back into the inputs and
 * starts a list.
 */
#include "gba/gui/gbaeggtab.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/values.h"
#include "platform/convert.h"
#include "platform/fieldread.h"
#include "platform/qt/gui.h"
#include "platform/qt/pagekit.h"

namespace {

constexpr const char* kSection = "GbaEgg";
// Display order of the six stats. The digit at the end of the IV field names counts in this order,
// so GbaEggP1IV5 is the S of the first parent.
constexpr const char* kDisplayLabels[6] = {"H", "A", "B", "C", "D", "S"};

// Builds the names of repeated widgets: Numbered("GbaEggIVMin", 3) is "GbaEggIVMin3". The
// constructor, the form readers and the settings must all build a name the same way, because a
// lookup by name is the sole link between them.
std::string Numbered(const char* stem, int i) { return stem + std::to_string(i); }
std::string T(const std::string& name) { return Text(name.c_str()); }

// What the page cannot take from the game's code: said where the inputs are.
constexpr const char* kFramesNote =
    "エメラルドの性格値の上位は電源を入れてからのフレーム数で決まります。フレーム = 預け後の消費 + 1 - 補正 "
    "- 3×再描画 - マッチコールの消費 (補正 18 は利用者の実測値。マッチコールはコンティニュー後10歩目に1回、"
    "その後10分に1回まで、着信でさらに消費)。かわらずのいしのループ中の VBlank は 0 (割り込まない) "
    "を既定とし、17 回以上のループの行は実機とずれることがあります。受け取りのタイミングも実測の並びです。";

// The remembered inputs with their defaults: 18 written out, then 12 parent IVs and 12 IV bounds.
// A default here should agree with the text the constructor puts in the same widget. The check
// boxes, the ability, gender and Hidden Power type combos and the two IDs are not in the list.
std::vector<PageField> Fields() {
  // Static because the entries below are made from c_str() pointers into these strings. With a
  // local vector those pointers would dangle as soon as the function returned.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int p = 1; p <= 2; ++p)
      for (int d = 0; d < 6; ++d) n.push_back("GbaEggP" + std::to_string(p) + "IV" + std::to_string(d));
    for (int d = 0; d < 6; ++d) {
      n.push_back(Numbered("GbaEggIVMin", d));
      n.push_back(Numbered("GbaEggIVMax", d));
    }
    return n;
  }();
  std::vector<PageField> f = {{"GbaEggGame", kGbaFamilyNames[2]},
                              {"GbaEggSpecies", "フシギダネ"},
                              {"GbaEggCompat", "70"},
                              {"GbaEggEverstoneNature", "がんばりや"},
                              {"GbaEggHeldSeeds", "0"},
                              {"GbaEggPickupSeeds", "0"},
                              {"GbaEggCalibration", "18"},
                              {"GbaEggRedraws", "0"},
                              {"GbaEggRedrawsMax", "0"},
                              {"GbaEggMatchCalls", "0"},
                              {"GbaEggLoopVBlank", "0"},
                              {"GbaEggHeldMin", "0"},
                              {"GbaEggHeldMax", "100"},
                              {"GbaEggPickupMin", "0"},
                              {"GbaEggPickupMax", "100"},
                              {"GbaEggNature", kAnyChoice},
                              {"GbaEggMax", "1000"},
                              {"GbaEggHPPower", "30"}};
  // The lower bounds start at 0, the rest at 31: "GbaEggIVMin2" contains "IVMin" and gets "0",
  // while "GbaEggIVMax2" and "GbaEggP1IV2" do not and get "31".
  for (const std::string& n : names) f.push_back({n.c_str(), n.find("IVMin") != std::string::npos ? "0" : "31"});
  return f;
}

}  // namespace

GbaEggTab::GbaEggTab(QWidget* parent) : QWidget(parent) {
  setObjectName("GbaEggTab");
  // The inputs scroll in a pane of their own, so that the tab asks no more
  // height of the page's tools than the encounter tabs do.
  auto* page = new QVBoxLayout(this);
  auto* pane = new QScrollArea(this);
  // Lets the inner widget follow the width of the pane. Without it the inner widget would keep its
  // own size and the word-wrapped notes would not adapt to the tab.
  pane->setWidgetResizable(true);
  pane->setFrameShape(QFrame::NoFrame);
  // Maximum makes the size hint the upper limit of the height: the pane can shrink and scroll, but
  // it does not take room from the table when the tab grows.
  pane->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* inner = new QWidget(pane);
  // The layout belongs to inner, so widgets created with the tab as parent move under inner when
  // their rows are added. The lookups still work, since findChild searches through nested
  // children.
  QVBoxLayout* box = new QVBoxLayout(inner);
  box->setContentsMargins(0, 0, 0, 0);
  // Starts at Emerald, the same family as the default in Fields() and the columns of the first
  // model below.
  QComboBox* game = MakeEnumCombo(this, "GbaEggGame", kGbaFamilyNames, static_cast<int>(GbaFamily::Emerald));
  box->addLayout(MakeRow({MakeLabeled(this, "ゲーム", game),
                          MakeLabeled(this, "ポケモン", SizedEdit(this, "GbaEggSpecies", "フシギダネ", 110)),
                          MakeLabeled(this, "相性", MakeCombo(this, "GbaEggCompat", {"20", "50", "70"}, 2, false)),
                          MakeCheck(this, "GbaEggEverstone", "メス (メタモン) にかわらずのいし"),
                          MakeCombo(this, "GbaEggEverstoneNature", NatureItems(false), 0, false)}));
  // Grid columns: 0 holds the row captions, 1 to 6 the parents' IVs, 7 a gap, 8 the captions of
  // the bounds, 9 to 14 the bounds, 16 and 17 the other filters, and 18 takes the spare width.
  auto* grid = new QGridLayout;
  for (int d = 0; d < 6; ++d) grid->addWidget(new QLabel(kDisplayLabels[d], this), 0, d + 1);
  grid->addWidget(new QLabel("親1 (預けた1匹目)", this), 1, 0);
  grid->addWidget(new QLabel("親2", this), 2, 0);
  grid->addWidget(new QLabel("個体値 以上", this), 1, 8);
  grid->addWidget(new QLabel("以下", this), 2, 8);
  for (int d = 0; d < 6; ++d) {
    // p serves twice, as the parent's number in the name and as the grid row, which works because
    // row 0 holds the stat letters.
    for (int p = 1; p <= 2; ++p)
      grid->addWidget(SizedEdit(this, ("GbaEggP" + std::to_string(p) + "IV" + std::to_string(d)).c_str(), "31", 36), p,
                      d + 1);
    grid->addWidget(new QLabel(kDisplayLabels[d], this), 0, d + 9);
    grid->addWidget(SizedEdit(this, Numbered("GbaEggIVMin", d).c_str(), "0", 36), 1, d + 9);
    grid->addWidget(SizedEdit(this, Numbered("GbaEggIVMax", d).c_str(), "31", 36), 2, d + 9);
  }
  grid->setColumnMinimumWidth(7, 16);
  grid->addWidget(MakeLabeled(this, "性格", MakeCombo(this, "GbaEggNature", NatureItems(true), 0, false)), 0, 16);
  grid->addWidget(
      MakeLabeled(this, "特性", MakeCombo(this, "GbaEggAbility", {kAnyChoice, kAbility1, kAbility2}, 0, false)), 1, 16);
  grid->addWidget(MakeLabeled(this, "性別", MakeCombo(this, "GbaEggGender", {kAnyChoice, "♂", "♀", "-"}, 0, false)), 2,
                  16);
  grid->addWidget(MakeLabeled(this, "めざパ", MakeCombo(this, "GbaEggHPType", HiddenPowerItems(true), 0, false)), 0,
                  17);
  grid->addWidget(MakeLabeled(this, "威力", SizedEdit(this, "GbaEggHPPower", "30", 36)), 1, 17);
  grid->addWidget(MakeCheck(this, "GbaEggShiny", "色違いのみ"), 2, 17);
  grid->setColumnStretch(18, 1);
  box->addLayout(grid);
  box->addLayout(MakeRow({MakeLabeled(this, "預けたときの初期シード", SizedEdit(this, "GbaEggHeldSeeds", "0", 170)),
                          MakeLabeled(this, "受け取るときの初期シード", SizedEdit(this, "GbaEggPickupSeeds", "0", 170)),
                          MakeLabeled(this, "ID", SizedEdit(this, "GbaEggTID", "0", 60)),
                          MakeLabeled(this, "裏ID", SizedEdit(this, "GbaEggSID", "0", 60))}));
  QLabel* seedNote = MakeLabel(this, "GbaEggSeedNote", "");
  seedNote->setWordWrap(true);
  box->addWidget(seedNote);
  box->addLayout(
      MakeRow({MakeLabeled(this, "補正", SizedEdit(this, "GbaEggCalibration", "18", 50)),
               MakeLabeled(this, "再描画", SizedEdit(this, "GbaEggRedraws", "0", 40)),
               MakeLabeled(this, "～", SizedEdit(this, "GbaEggRedrawsMax", "0", 40)),
               MakeLabeled(this, "マッチコールの消費", SizedEdit(this, "GbaEggMatchCalls", "0", 50)),
               MakeLabeled(this, "ループ中のVBlank (N回ごと, 0:なし)", SizedEdit(this, "GbaEggLoopVBlank", "0", 50))}));
  QLabel* note = MakeLabel(this, "GbaEggFrameNote", kFramesNote);
  note->setWordWrap(true);
  box->addWidget(note);
  auto* timings = new QHBoxLayout;
  timings->addWidget(new QLabel("受け取りのタイミング", this));
  // The first timing starts ticked, so a list can run without a choice being made; ListClick
  // refuses to run with none ticked.
  for (int t = 0; t < kEggTimingCount; ++t)
    timings->addWidget(
        MakeCheck(this, Numbered("GbaEggTiming", t).c_str(), kEggTimingNames[static_cast<size_t>(t)], t == 0));
  timings->addStretch(1);
  box->addLayout(timings);
  // Comes after inner has its layout: QScrollArea does not show a widget properly when its layout
  // is added after setWidget.
  pane->setWidget(inner);
  page->addWidget(pane);
  // From here on rows go to the tab's outer layout, below the pane, so the run buttons, the
  // progress and the table stay in view while the inputs scroll.
  box = page;
  QPushButton* list = MakeButton(this, "GbaEggListRun", "リスト表示");
  QPushButton* search = MakeButton(this, "GbaEggSearchRun", "検索");
  OnClick(list, [this] { ListClick(); });
  OnClick(search, [this] { SearchClick(); });
  box->addLayout(MakeRow({MakeLabeled(this, "預け後の消費", SizedEdit(this, "GbaEggHeldMin", "0", 90)),
                          MakeLabeled(this, "～", SizedEdit(this, "GbaEggHeldMax", "100", 90)),
                          MakeLabeled(this, "受け取りの消費", SizedEdit(this, "GbaEggPickupMin", "0", 90)),
                          MakeLabeled(this, "～", SizedEdit(this, "GbaEggPickupMax", "100", 90)),
                          MakeLabeled(this, "最大件数", SizedEdit(this, "GbaEggMax", "1000", 70)), list, search}));
  progress_ = AddRunProgress(box, this, "GbaEggProgress", "GbaEggStatus");
  table_ = new ResultTable(this, "GbaEggTable", "GBAのタマゴ.csv");
  // A first, empty model so that the table has its headers before a run. Start puts a new one in
  // its place for the family chosen by then.
  model_ = new ResultModel<GbaEggRow>(GbaEggColumns(GbaFamily::Emerald));
  table_->SetModel(model_);
  table_->AddRowAction("GbaEggToList", "この行をリストで見る", [this](int row) { RowToList(row); });
  AddTableWithCsv(box, this, table_, "GbaEggCsv");
  // The combo already has its starting item at this point, so no signal comes for it and
  // GameChanged is called once by hand. It looks up widgets from the whole tab and therefore has
  // to come after they are built.
  connect(game, &QComboBox::currentIndexChanged, this, [this] { GameChanged(); });
  GameChanged();
}

GbaFamily GbaEggTab::Family() const { return ComboValue<GbaFamily>(this, "GbaEggGame"); }

// Switches the inputs between the two ways of seeding: Emerald uses the frame inputs and the
// Everstone, the other families the two initial seed fields. Disabling leaves the texts as they
// are, and the form readers copy them all the same, so the family in the form has to decide which
// ones count.
void GbaEggTab::GameChanged() {
  const bool emerald = Family() == GbaFamily::Emerald;
  SetText("GbaEggSeedNote", SeedNote(Family()));
  for (const char* name : {"GbaEggHeldSeeds", "GbaEggPickupSeeds"}) findChild<QLineEdit*>(name)->setEnabled(!emerald);
  for (const char* name :
       {"GbaEggCalibration", "GbaEggRedraws", "GbaEggRedrawsMax", "GbaEggMatchCalls", "GbaEggLoopVBlank"})
    findChild<QLineEdit*>(name)->setEnabled(emerald);
  findChild<QCheckBox*>("GbaEggEverstone")->setEnabled(emerald);
  findChild<QComboBox*>("GbaEggEverstoneNature")->setEnabled(emerald);
  auto* mixed = findChild<QCheckBox*>(Q(Numbered("GbaEggTiming", static_cast<int>(EggTiming::Mixed))));
  // Unticked as well as disabled, because ListClick and SearchClick read the tick and do not look
  // at whether the box is enabled. Going back to another game does not tick it again.
  if (emerald) mixed->setChecked(false);
  mixed->setEnabled(!emerald);
}

// Copies the texts without checking them; numbers are parsed later by ReadGbaEggList or
// ReadGbaEggSearch. Both the list and the search start from this form, so a new setup input needs
// reading here once.
GbaEggSetupForm GbaEggTab::SetupForm() const {
  GbaEggSetupForm s;
  s.family = Family();
  s.compat = T("GbaEggCompat");
  s.species = T("GbaEggSpecies");
  s.everstone = Checked("GbaEggEverstone");
  s.everstoneNature = T("GbaEggEverstoneNature");
  // The array counts parents from 0 and the widget names from 1: parents[1][5] comes from
  // "GbaEggP2IV5".
  for (int p = 0; p < 2; ++p)
    for (int d = 0; d < 6; ++d)
      s.parents[static_cast<size_t>(p)][static_cast<size_t>(d)] =
          T("GbaEggP" + std::to_string(p + 1) + "IV" + std::to_string(d));
  s.tid = T("GbaEggTID");
  s.sid = T("GbaEggSID");
  return s;
}

GbaEggFilterForm GbaEggTab::FilterForm() const {
  GbaEggFilterForm f;
  f.natures = T("GbaEggNature");
  f.ability = T("GbaEggAbility");
  f.gender = T("GbaEggGender");
  f.shinyOnly = Checked("GbaEggShiny");
  for (int d = 0; d < 6; ++d) {
    f.ivMin[static_cast<size_t>(d)] = T(Numbered("GbaEggIVMin", d));
    f.ivMax[static_cast<size_t>(d)] = T(Numbered("GbaEggIVMax", d));
  }
  f.hpType = T("GbaEggHPType");
  f.hpPower = T("GbaEggHPPower");
  return f;
}

// Carries the lower redraw bound alone. The list works with that single value, while SearchClick
// adds GbaEggRedrawsMax itself to get a range.
EmeraldFramesForm GbaEggTab::FramesForm() const {
  EmeraldFramesForm f;
  f.calibration = T("GbaEggCalibration");
  f.redraws = T("GbaEggRedraws");
  f.matchCallDraws = T("GbaEggMatchCalls");
  f.loopVBlankEvery = T("GbaEggLoopVBlank");
  return f;
}

// A run is found through its button, so there is one for the list and one for the search, and no
// pointer to either is stored in the tab.
ToolRun& GbaEggTab::Run(bool search) const {
  return ToolRun::Of(findChild<QAbstractButton*>(search ? "GbaEggSearchRun" : "GbaEggListRun"), "位置");
}

// Starts the work for one of the two buttons. Callers have parsed their inputs by now, so an input
// error leaves the shown rows and the other run untouched. The other run is waited for, not just
// told to stop, since it fills the model that is about to be replaced.
void GbaEggTab::Start(bool search, std::function<GbaEggOutcome(RunProgress&, const GbaEggSink&)> work) {
  // One run at a time in the one table.
  Run(!search).StopAndWait();
  // The columns depend on the family, so the model is made anew for each run and the rows of the
  // previous run go with the old one.
  model_ = new ResultModel<GbaEggRow>(GbaEggColumns(Family()));
  model_->SetMarker([](const GbaEggRow& r) { return r.shiny != 0; });
  table_->SetModel(model_);
  // The note is composed before the run starts and does not look at the outcome: a search ends at
  // the limit the user typed, a list at the fixed kMaxGbaEggRows.
  StartTableRun<GbaEggRow, GbaEggOutcome>(Run(search), model_, progress_, "GbaEggStatus", std::move(work),
                                          [note = search ? std::string(" (最大件数に達したので終了しました)")
                                                         : " (多すぎるため最初の " + std::to_string(kMaxGbaEggRows) +
                                                               " 件だけ表示)"](const GbaEggOutcome&) { return note; });
}

// The list takes one seed each and one timing: the first of each.
void GbaEggTab::ListClick() {
  // The button doubles as a stop button: a click during its own run ends that run and starts
  // nothing.
  if (Run(false).Running()) {
    Run(false).Stop();
    return;
  }
  GbaEggListForm f;
  f.setup = SetupForm();
  const bool emerald = f.setup.family == GbaFamily::Emerald;
  // Emerald leaves both seed texts of the form at their defaults. For the other families more than
  // one seed in either field is refused with an error, not cut down to the first.
  if (!emerald) {
    const std::vector<uint32_t> held = ReadGen3Seeds(T("GbaEggHeldSeeds"), "預けたときの初期シード");
    const std::vector<uint32_t> pickup = ReadGen3Seeds(T("GbaEggPickupSeeds"), "受け取るときの初期シード");
    if (held.size() > 1 || pickup.size() > 1)
      throw ConvertError("リスト表示の初期シードは預けたとき・受け取るとき一つずつにしてください");
    // Written back as decimal text because the form holds texts, which ReadGbaEggList parses.
    f.heldSeed = std::to_string(held[0]);
    f.pickupSeed = std::to_string(pickup[0]);
  }
  // The upper bound must lie between the lower one and 99999 above it, so a range covers 1 to
  // 100000 advances. The sums are done in 64 bits because a lower bound near 0xFFFFFFFF plus 99999
  // does not fit in 32.
  const int64_t heldMin = ReadNumberIn(T("GbaEggHeldMin"), 0, 0xFFFFFFFFll, "預け後の消費");
  const int64_t heldMax = ReadNumberIn(T("GbaEggHeldMax"), heldMin, heldMin + 99999, "預け後の消費");
  const int64_t pickMin = ReadNumberIn(T("GbaEggPickupMin"), 0, 0xFFFFFFFFll, "受け取りの消費");
  const int64_t pickMax = ReadNumberIn(T("GbaEggPickupMax"), pickMin, pickMin + 99999, "受け取りの消費");
  f.heldFirst = std::to_string(heldMin);
  // Both ends count: 0 to 100 becomes first 0 and count 101.
  f.heldCount = std::to_string(heldMax - heldMin + 1);
  f.pickupFirst = std::to_string(pickMin);
  f.pickupCount = std::to_string(pickMax - pickMin + 1);
  f.frames = FramesForm();
  int timing = -1;
  // Runs downwards so that the lowest ticked timing is assigned last and wins; -1 is left when
  // none is ticked.
  for (int t = kEggTimingCount - 1; t >= 0; --t)
    if (Checked(Numbered("GbaEggTiming", t).c_str())) timing = t;
  if (timing < 0) throw ConvertError("受け取りのタイミングを選んでください");
  f.timing = static_cast<EggTiming>(timing);
  f.filter = FilterForm();
  const GbaEggListRequest r = ReadGbaEggList(f);
  // The request is captured by value because the run outlives this call. The captured copy is
  // const inside the lambda, so a second copy takes the pointer to the run's progress.
  Start(false, [r](RunProgress& p, const GbaEggSink& sink) {
    GbaEggListRequest q = r;
    q.progress = &p;
    return ListGbaEggs(q, sink);
  });
}

// Unlike the list, the search passes on the seed fields, both advance ranges and the row limit as
// typed and leaves their parsing to ReadGbaEggSearch. It also takes the whole set of ticked
// timings and a range of redraws.
void GbaEggTab::SearchClick() {
  if (Run(true).Running()) {
    Run(true).Stop();
    return;
  }
  GbaEggSearchForm f;
  f.setup = SetupForm();
  f.heldSeeds = T("GbaEggHeldSeeds");
  f.pickupSeeds = T("GbaEggPickupSeeds");
  f.heldMin = T("GbaEggHeldMin");
  f.heldMax = T("GbaEggHeldMax");
  f.pickupMin = T("GbaEggPickupMin");
  f.pickupMax = T("GbaEggPickupMax");
  f.frames = FramesForm();
  f.redrawsMax = T("GbaEggRedrawsMax");
  for (int t = 0; t < kEggTimingCount; ++t)
    f.timings[static_cast<size_t>(t)] = Checked(Numbered("GbaEggTiming", t).c_str());
  f.filter = FilterForm();
  f.maxRows = T("GbaEggMax");
  const GbaEggSearchRequest r = ReadGbaEggSearch(f);
  Start(true, [r](RunProgress& p, const GbaEggSink& sink) {
    GbaEggSearchRequest q = r;
    q.progress = &p;
    return SearchGbaEggs(q, sink);
  });
}

// Narrows the inputs to exactly one egg and lists it. The row is copied first because the list
// replaces the model it came from. The filters are left as they are and still apply to the list.
void GbaEggTab::RowToList(int row) {
  const GbaEggRow r = model_->Row(row);
  // The game goes first: changing it runs GameChanged, which can untick a timing, so the timings
  // have to be set after it.
  SetText("GbaEggGame", kGbaFamilyNames[r.family]);
  if (r.family != static_cast<uint8_t>(GbaFamily::Emerald)) {
    SetText("GbaEggHeldSeeds", HexSeed(r.heldSeed));
    SetText("GbaEggPickupSeeds", HexSeed(r.pickupSeed));
  } else {
    // Emerald rows are told apart by their redraws where the other families use seeds. Both bounds
    // get the same value, so a later search stays on it too.
    SetText("GbaEggRedraws", std::to_string(r.redraws));
    SetText("GbaEggRedrawsMax", std::to_string(r.redraws));
  }
  // Equal bounds make a count of 1 for the held advance, and the same is done for the pick-up
  // advance.
  SetText("GbaEggHeldMin", std::to_string(r.heldAdvance));
  SetText("GbaEggHeldMax", std::to_string(r.heldAdvance));
  SetText("GbaEggPickupMin", std::to_string(r.pickupAdvance));
  SetText("GbaEggPickupMax", std::to_string(r.pickupAdvance));
  for (int t = 0; t < kEggTimingCount; ++t)
    findChild<QCheckBox*>(Q(Numbered("GbaEggTiming", t)))->setChecked(t == r.timing);
  if (Run(true).Running()) Run(true).StopAndWait();
  ListClick();
}

// The IDs are taken whatever the version is; the game combo stays as it is when the version
// matches none of the three families.
void GbaEggTab::takeTrainer(const Trainer& t) {
  SetText("GbaEggTID", std::to_string(t.tid));
  SetText("GbaEggSID", std::to_string(t.sid));
  if (t.version == GameVersion::RubySapphire) SetText("GbaEggGame", kGbaFamilyNames[0]);
  if (t.version == GameVersion::FireRedLeafGreen) SetText("GbaEggGame", kGbaFamilyNames[1]);
  if (t.version == GameVersion::Emerald) SetText("GbaEggGame", kGbaFamilyNames[2]);
}

void LoadGbaEggTabSettings(const std::string& iniPath) { LoadPageFields(iniPath, kSection, Fields()); }
void SaveGbaEggTabSettings(const std::string& iniPath) { SavePageFields(iniPath, kSection, Fields()); }
