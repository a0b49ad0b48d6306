/*
 * Builds the page's controls under fixed object names and wires them to handlers that find them
 * again by those names. A run button reads the form into settings, opens its output file and hands
 * both to a file run; clicked while its run lasts, it stops that run instead. The settings are the
 * run's own copies, whereas the start point and the even-only box reach it through the shared
 * live_ object and may change midway. BuildList2Page makes the List2Page object last, since its
 * constructor looks the controls up.
 */
#include "sweetscent/gui/list2page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/desktop.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"
#include "platform/qt/runner.h"

namespace {

constexpr const char* kButton29Caption = "リスト出力";
constexpr const char* kButton32Caption = "個体値からシードを逆算";
const char* const kStartNames[4] = {"L2Start01", "L2Start02", "L2Start03", "L2Start04"};

// format takes one int, and the result is cut at 31 characters. "L2FEnc%02d" with 3 gives
// "L2FEnc03"; Button30Click's literal L2FEnc00 relies on the same zero padding.
std::string Name(const char* format, int k) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, k);
  return buf;
}
std::string IVMinName(int k) { return Name("L2IV%dMin", k); }
std::string IVMaxName(int k) { return Name("L2IV%dMax", k); }
std::string SlotName(int k) { return Name("L2FEnc%02d", k); }

void ShowMemo(const std::vector<std::string>& lines) {
  QPlainTextEdit* memo = Ctl<QPlainTextEdit>("List2Memo");
  memo->clear();
  for (const auto& l : lines) MemoAdd(memo, l);
}

// caption, w and after side by side, packed to the left.
QWidget* Labeled(QWidget* parent, const char* caption, QWidget* w, const char* after = nullptr) {
  auto* box = new QWidget(parent);
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  // An empty caption adds no label; the Hidden Power field uses this to show only the text behind
  // it.
  if (caption && *caption) h->addWidget(new QLabel(Q(caption), box));
  // The control arrives as a child of the group and moves into the box; findChild searches nested
  // children too, so its name still finds it.
  w->setParent(box);
  h->addWidget(w);
  if (after) h->addWidget(new QLabel(Q(after), box));
  h->addStretch(1);
  return box;
}

QLineEdit* Narrow(QLineEdit* e, int width) {
  e->setMaximumWidth(width);
  return e;
}

QPushButton* Small(QPushButton* b) {
  b->setMaximumWidth(40);
  return b;
}

// The simulator's own controls: seed, count, map lists, start points, and
// the memo with the chosen map's slots beside them.
QGroupBox* BuildSimulatorGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox23", "あまいかおりシミュレータ");
  auto* v = new QVBoxLayout(g);
  v->addLayout(
      MakeRow({Labeled(g, "シード", MakeEdit(g, "L2Seed", "0")),
               Labeled(g, "出力行数", MakeEdit(g, "L2Counter", "65000"), "※とりあえず最大2億行まで（容量に注意！）"),
               MakeButton(g, "Button29", kButton29Caption)}));
  // Checked, frame 0 starts at the typed seed. Unchecked, ReadSweetScentSettings steps back one
  // seed more, so frame 0 starts at the seed before it.
  v->addWidget(MakeCheck(g, "L2SeedFlag",
                         "これをゲーム中の現在のシードとして計算する。　（チェックしているとこのシード自体は使わずに、"
                         "次のシードから各値の生成を行います）",
                         true));

  auto* left = new QVBoxLayout;
  std::vector<std::string> types(kEncountTypeItems.begin(), kEncountTypeItems.end());
  left->addWidget(Labeled(g, "処理パターン", MakeCombo(g, "L2EncountType", types, 0)));
  // Both map lists share one place; the land list lies above the surfing one.
  std::vector<std::string> water(WaterMapNames, WaterMapNames + kWaterRows);
  std::vector<std::string> land(LandMapNames, LandMapNames + kLandRows);
  auto* mapBox = new QWidget(g);
  auto* mapGrid = new QGridLayout(mapBox);
  mapGrid->setContentsMargins(0, 0, 0, 0);
  mapGrid->addWidget(new QLabel(Q("マップ名（表示用）"), mapBox), 0, 0);
  mapGrid->addWidget(MakeCombo(mapBox, "L2MapListWater", water, 0), 0, 1, Qt::AlignLeft);
  QComboBox* landCombo = MakeCombo(mapBox, "L2MapList", land, 113);
  mapGrid->addWidget(landCombo, 0, 1, Qt::AlignLeft);
  // Neither list is hidden until the encounter kind first changes, so until then the stacking
  // order decides which one lies on top in the shared cell.
  landCombo->raise();
  mapGrid->setColumnStretch(2, 1);
  left->addWidget(mapBox);

  QGroupBox* settings = MakeGroup(g, "GroupBox31", "計算開始位置と特別な処理の設定");
  auto* sl = new QVBoxLayout(settings);
  const char* captions[4] = {"1.出現ポケモン選択から（あまいみつ使用時など）",
                             "2.性格決定から（その場で戦闘になる固定シンボルポケモンなど",
                             "3.性格値生成から（徘徊ポケモンなど）", "4.個体値生成から"};
  for (int i = 0; i < 4; ++i) sl->addWidget(MakeRadio(settings, kStartNames[i], captions[i], i == 0));
  std::vector<std::string> leads(kLeadItems.begin(), kLeadItems.end());
  QComboBox* sync = MakeCombo(settings, "L2AbiSyncList", NatureItems(false), 0);
  sync->setVisible(false);
  sl->addLayout(MakeRow({Labeled(settings, "先頭特性", MakeCombo(settings, "L2AbiList", leads, kLeadNone)), sync}));
  // Only start point 3 uses this count: the list discards that many draws before the PID, and the
  // search steps its seed back as far. Zero and negative numbers change nothing.
  sl->addWidget(Labeled(settings, "処理開始前に捨てる乱数の回数", Narrow(MakeEdit(settings, "L2Offset", "0"), 80)));
  left->addWidget(settings);
  left->addStretch(1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  QPlainTextEdit* memo = MakeMemo(g, "List2Memo", "");
  // The change handlers are connected only later, so selecting item 113 above fills no memo. This
  // loop shows that row and has to name the same item.
  for (const auto& l : LandMapMemoLines(113)) MemoAdd(memo, l);
  memo->setMinimumWidth(260);
  memo->setMaximumWidth(400);
  columns->addWidget(memo, 1);
  v->addLayout(columns);
  return g;
}

// The filters: nature, ability, gender value, IV ranges with their buttons,
// Hidden Power, shininess, slots.
QGroupBox* BuildFilterGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox24", "フィルタ");
  auto* v = new QVBoxLayout(g);
  v->addLayout(MakeRow({Labeled(g, "性格", MakeCombo(g, "L2Nature", NatureItems(true), 0)),
                        Labeled(g, "特性", MakeCombo(g, "L2Ability", {kAnyChoice, kAbility1, kAbility2}, 0)),
                        Labeled(g, "性別値", Narrow(MakeEdit(g, "L2GenderValue", "255"), 60), "以下")}));

  QGroupBox* ivs = MakeGroup(g, "GroupBox25", "個体値");
  auto* il = new QGridLayout(ivs);
  for (int d = 0; d < 6; ++d) {
    // Columns follow the display order while the names carry the storage index. Speed, for
    // example, stands in the last column but is stored at index 3, so its fields are L2IV3Min and
    // L2IV3Max.
    const int k = kDisplayToStorage[d];
    il->addWidget(new QLabel(Q(kStatLabels[d]), ivs), 0, d + 1);
    il->addWidget(Narrow(MakeEdit(ivs, IVMinName(k).c_str(), "0"), 50), 1, d + 1);
    il->addWidget(Narrow(MakeEdit(ivs, IVMaxName(k).c_str(), "31"), 50), 3, d + 1);
    il->addWidget(MakeCheck(ivs, Name("L2IVrFlag%d", k).c_str(), "", true), 4, d + 1);
  }
  il->addWidget(new QLabel(Q("以上"), ivs), 1, 0);
  il->addWidget(new QLabel(Q("以下"), ivs), 3, 0);
  il->addWidget(Small(MakeButton(ivs, "Button36", "0")), 1, 7);
  il->addWidget(Small(MakeButton(ivs, "Button27", "31")), 3, 7);
  il->addWidget(Small(MakeButton(ivs, "Button33", "↓")), 2, 7);
  il->addWidget(Small(MakeButton(ivs, "Button34", "↑")), 2, 8);
  il->setColumnStretch(9, 1);
  QLabel* note = MakeLabel(ivs, "Label136", "チェックを入れると最大から最小に向かって検索します（時間調整用のみ）");
  note->setWordWrap(true);
  il->addWidget(note, 5, 0, 1, 10);
  v->addWidget(ivs);

  v->addLayout(MakeRow({Labeled(g, "めざめるパワー", MakeCombo(g, "L2HPT", HiddenPowerItems(true), 0)),
                        Labeled(g, "", Narrow(MakeEdit(g, "L2HPV", "0"), 60), "以上")}));

  QGroupBox* shiny = MakeGroup(g, "GroupBox26", "色違い設定");
  auto* shl = new QHBoxLayout(shiny);
  shl->addWidget(MakeCheck(shiny, "L2Shiny", "色違い", false));
  shl->addWidget(Labeled(shiny, "ID", Narrow(MakeEdit(shiny, "L2TID", "0"), 80)));
  shl->addWidget(Labeled(shiny, "裏ID", Narrow(MakeEdit(shiny, "L2SID", "0"), 80)));
  shl->addStretch(1);
  v->addWidget(shiny);

  QGroupBox* slotBoxes = MakeGroup(g, "GroupBox28", "表示するエンカウントテーブルの番号");
  auto* stl = new QGridLayout(slotBoxes);
  // Two rows of six: slot 7 goes to row 1, column 1. A surfing run has only slots 0 to 4, so the
  // other boxes have no effect on it.
  for (int k = 0; k < kLandSlots; ++k)
    stl->addWidget(MakeCheck(slotBoxes, SlotName(k).c_str(), std::to_string(k).c_str(), true), k / 6, k % 6);
  stl->addWidget(Small(MakeButton(slotBoxes, "Button30", "仝")), 0, 6, 2, 1);
  stl->setColumnStretch(7, 1);
  v->addWidget(slotBoxes);
  v->addStretch(1);
  return g;
}

// Button32Click reads these fields on top of the whole form, so the filters, the map and the start
// point elsewhere on the page steer the search as well.
QGroupBox* BuildSearchGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBox32", "時間調整用シードを逆算");
  auto* v = new QVBoxLayout(g);
  v->addLayout(MakeRow({new QLabel(Q("下4桁の範囲"), g), MakeEdit(g, "L2R4LimitMin", "0x256"), new QLabel(Q("～"), g),
                        MakeEdit(g, "L2R4LimitMax", "0x1000")}));
  // The limit is approximate. It is checked after a candidate whose variants all got their lines,
  // and one candidate can write three, so a limit of 1 may end with 3 lines.
  v->addWidget(Labeled(g, "候補を", Narrow(MakeEdit(g, "L2CountLimit", "1"), 80), "個くらい見つけたら終了する"));
  v->addWidget(MakeCheck(g, "L2R4Limit3", "逆算回数は偶数のみ（冒険ノート用）", true));
  v->addLayout(MakeRow({MakeButton(g, "Button32", kButton32Caption), MakeLabel(g, "L2Label", "0")}));
  return g;
}

}  // namespace

// The simulator across the top; below it the filters, and beside them the
// time-adjustment search.
void BuildList2Page(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  v->addWidget(BuildSimulatorGroup(page));
  auto* lower = new QHBoxLayout;
  lower->addWidget(BuildFilterGroup(page));
  auto* right = new QVBoxLayout;
  right->addWidget(BuildSearchGroup(page));
  right->addStretch(1);
  lower->addLayout(right, 1);
  v->addLayout(lower);
  v->addStretch(1);
  new List2Page(page);
}

List2Page::List2Page(QWidget* page) : QObject(page), page_(page) {
  setObjectName("List2Page");
  auto find = [page](const char* name) { return page->findChild<QWidget*>(Q(name)); };
  auto combo = [&](const char* name) { return qobject_cast<QComboBox*>(find(name)); };
  auto button = [&](const char* name) { return qobject_cast<QAbstractButton*>(find(name)); };
  auto onChange = [&](const char* name, void (List2Page::*handler)()) {
    // handler is copied into the slot because onChange's parameter is gone by the time the signal
    // fires.
    connect(combo(name), &QComboBox::currentIndexChanged, this,
            [this, handler] { RunHandler([&] { (this->*handler)(); }); });
  };
  onChange("L2EncountType", &List2Page::L2EncountTypeChange);
  onChange("L2MapList", &List2Page::L2MapListChange);
  onChange("L2MapListWater", &List2Page::L2MapListWaterChange);
  onChange("L2AbiList", &List2Page::L2AbiListChange);
  const std::pair<const char*, void (List2Page::*)()> clicks[] = {
      {"Button29", &List2Page::Button29Click}, {"Button32", &List2Page::Button32Click},
      {"Button36", &List2Page::Button36Click}, {"Button27", &List2Page::Button27Click},
      {"Button33", &List2Page::Button33Click}, {"Button34", &List2Page::Button34Click},
      {"Button30", &List2Page::Button30Click}};
  // The init-capture copies the member pointer: C++17 does not let a lambda capture a structured
  // binding by its plain name.
  for (const auto& [name, handler] : clicks) OnClick(button(name), [this, h = handler] { (this->*h)(); });
  // Snapshots of the controls a running search or list reads while it lasts.
  for (const char* name : kStartNames)
    connect(button(name), &QAbstractButton::toggled, this, [this] { UpdateStartPoint(); });
  connect(button("L2R4Limit3"), &QAbstractButton::toggled, this, [this](bool on) { live_->evenOnly = on; });
}

int List2Page::CheckedStartPoint() const {
  for (int i = 0; i < 4; ++i) {
    auto* r = page_->findChild<QAbstractButton*>(Q(kStartNames[i]));
    if (r && r->isChecked()) return i + 1;
  }
  return 1;
}

// One change of the radio group toggles two buttons, the one switched off and the one switched on.
// Reading the checked button instead of the signal's value leaves the new number in place after
// both.
void List2Page::UpdateStartPoint() { live_->startPoint = StartPointOf(CheckedStartPoint()); }

void List2Page::L2EncountTypeChange() {
  // An index that is not the surfing item counts as land, so exactly one list is shown. The hidden
  // one keeps its selection and is still read by ReadForm.
  const bool surfing = EncounterAreaOfItem(ItemIndex("L2EncountType")) == EncounterArea::Surfing;
  Ctl<QWidget>("L2MapList")->setVisible(!surfing);
  Ctl<QWidget>("L2MapListWater")->setVisible(surfing);
}

void List2Page::L2MapListChange() { ShowMemo(LandMapMemoLines(ItemIndex("L2MapList"))); }

void List2Page::L2MapListWaterChange() { ShowMemo(WaterMapMemoLines(ItemIndex("L2MapListWater"))); }

void List2Page::L2AbiListChange() {
  Ctl<QWidget>("L2AbiSyncList")->setVisible(LeadAbilityOfItem(ItemIndex("L2AbiList")) == LeadAbility::Synchronize);
}

// Takes texts and item indexes as they stand. Numbers are converted later by
// ReadSweetScentSettings, which raises ConvertError for a text that holds none, so both runs
// reject these fields in the same place.
SweetScentForm List2Page::ReadForm() const {
  SweetScentForm f;
  f.seed = Text("L2Seed");
  f.currentSeed = Checked("L2SeedFlag");
  f.counter = Text("L2Counter");
  for (int k = 0; k < kLandSlots; ++k) f.slotBoxes[k] = Checked(SlotName(k).c_str());
  for (int k = 0; k < 6; ++k) {
    f.ivMin[k] = Text(IVMinName(k).c_str());
    f.ivMax[k] = Text(IVMaxName(k).c_str());
  }
  f.hpType = ItemIndex("L2HPT");
  f.hpPower = Text("L2HPV");
  f.nature = ItemIndex("L2Nature");
  f.genderMax = Text("L2GenderValue");
  f.ability = ItemIndex("L2Ability");
  f.shiny = Checked("L2Shiny");
  f.tid = Text("L2TID");
  f.sid = Text("L2SID");
  f.lead = ItemIndex("L2AbiList");
  f.syncNature = ItemIndex("L2AbiSyncList");
  f.encountType = ItemIndex("L2EncountType");
  f.landMap = ItemIndex("L2MapList");
  f.waterMap = ItemIndex("L2MapListWater");
  f.offset = Text("L2Offset");
  f.startPoint = CheckedStartPoint();
  return f;
}

namespace {

// The output file, made and opened; null (and the message shown) when it
// cannot be.
std::shared_ptr<OutputFile> OpenOutput(const char* name, OutputFile::Writing writing) {
  EnsureOutputDir();
  auto file = std::make_shared<OutputFile>();
  if (file->Open(OutputPath(name), writing)) return file;
  GetDesktop().ShowError(kCannotCreateMessage);
  return nullptr;
}

// Both runs open their file when they have ended, stopped or not.
const FileRunEnd kOpenedAlways{nullptr, nullptr, true};

}  // namespace

void List2Page::Button29Click() {
  ToolRun& run = ToolRun::Of("Button29", "フレーム");
  if (run.Running()) {
    run.Stop();
    return;
  }
  // A bad number or a refused space question ends the click here, before the output file is
  // opened.
  const SweetScentSettings s = ReadSweetScentSettings(ReadForm());
  if (!ConfirmOutputSpace(EstimateSweetScentOutput(s))) return;
  // The list is computed as fast as the disk takes it: its text is written
  // while the frames after it are computed.
  auto file = OpenOutput(kSweetScentFile, OutputFile::Writing::InBackground);
  if (!file) return;
  // The list takes its start point from live_ rather than from s, so it must be stored before the
  // run starts.
  UpdateStartPoint();
  // The work function owns what it needs: s is a copy, and file and live are shared pointers. The
  // engine keeps only references to them, so none of these may become a reference capture.
  StartFileRun(
      run, file,
      [s, file, live = live_](RunProgress& p) {
        WriteSweetScentList(s, *live, p, *file);
        return true;
      },
      kOpenedAlways);
}

void List2Page::Button32Click() {
  ToolRun& run = ToolRun::Of("Button32", "個体値");
  if (run.Running()) {
    run.Stop();
    return;
  }
  const SweetScentSettings s = ReadSweetScentSettings(ReadForm());
  TimeSeedForm tf;
  tf.lowMin = Text("L2R4LimitMin");
  tf.lowMax = Text("L2R4LimitMax");
  tf.countLimit = Text("L2CountLimit");
  for (int k = 0; k < 6; ++k) tf.descending[k] = Checked(Name("L2IVrFlag%d", k).c_str());
  auto file = OpenOutput(kTimeSeedFile, OutputFile::Writing::InCaller);
  if (!file) return;
  SetText("L2Label", "0");
  // The search's own fields are read once the file is there: a field that
  // holds no number leaves the file with its header only, closed, not opened.
  TimeSeedSettings t;
  try {
    t = ReadTimeSeedSettings(tf);
  } catch (...) {
    WriteTimeSeedHeader(*file);
    file->Close();
    // Rethrown so that the error still reaches the handler's caller and no run is started.
    throw;
  }
  UpdateStartPoint();
  live_->evenOnly = Checked("L2R4Limit3");
  // L2Label counts the lines found so far, below the header.
  FileRunEnd end = kOpenedAlways;
  // p.lines stays 0 until the first found line and from then on includes the header, so 0 shows 0
  // and 4 shows 3. The max keeps the unsigned subtraction from wrapping at 0.
  end.tick = [](const RunProgress& p) { SetText("L2Label", std::to_string(std::max<uint64_t>(p.lines, 1) - 1)); };
  StartFileRun(
      run, file,
      [s, t, file, live = live_](RunProgress& p) {
        FindTimeAdjustSeeds(s, t, *live, p, *file);
        return true;
      },
      std::move(end));
}

void List2Page::Button36Click() {
  for (int k = 0; k < 6; ++k) SetText(IVMinName(k).c_str(), "0");
}

void List2Page::Button27Click() {
  for (int k = 0; k < 6; ++k) SetText(IVMaxName(k).c_str(), "31");
}

// Copies the minima over the maxima as text, unconverted, so each range shrinks to one value: a
// minimum of 12 gives 12 to 12.
void List2Page::Button33Click() {
  for (int k = 0; k < 6; ++k) SetText(IVMaxName(k).c_str(), Text(IVMinName(k).c_str()));
}

void List2Page::Button34Click() {
  for (int k = 0; k < 6; ++k) SetText(IVMinName(k).c_str(), Text(IVMaxName(k).c_str()));
}

void List2Page::Button30Click() {
  // Box 0 alone decides for all twelve: if it is off, all go on, even those already on. It is read
  // before the loop, which changes it.
  const bool on = !Checked("L2FEnc00");
  for (int k = 0; k < kLandSlots; ++k) Ctl<QAbstractButton>(SlotName(k).c_str())->setChecked(on);
}
