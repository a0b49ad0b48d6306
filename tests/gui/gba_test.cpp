// The GBA page in the window: its combos against the engine's tables, the
// list against the engine, a search row to its frame in the list, and what
// the page takes from the profile and the IV calculator.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>

#include "core/identify_ranges.h"
#include "core/prng.h"
#include "core/values.h"
#include "fixture.h"
#include "gba/form.h"
#include "gba/gba.h"
#include "gba/gui/gbapage.h"
#include "platform/convert.h"

namespace {

// Works the GBA page through its named widgets and checks what it shows against engine functions
// called directly with the same inputs. A test picks a place from the combos, starts a list or
// search, waits for the run button to get its idle text back, then reads the rows from the table's
// model. Choices go from game to location to kind, because each one decides what the next combo
// offers. Rows are addressed in the source model, and have to be mapped through the table's proxy
// before they can be selected in the view.
class GbaTest : public TabbedPageTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
    ShowPage();
  }
  void ShowPage() {
    auto* tabs = W<QTabWidget>("page");
    tabs->setCurrentWidget(W<QWidget>("TabSheetGba"));
  }
  // The match is exact, so the item has to be the full shown text. A failed ASSERT leaves only
  // this helper: the combo keeps its old choice and the calling test goes on.
  void Choose(const char* combo, const std::string& item) {
    QComboBox* c = W<QComboBox>(combo);
    const int i = c->findText(QString::fromStdString(item));
    ASSERT_GE(i, 0) << combo << " " << item;
    c->setCurrentIndex(i);
  }
  // Keep this order: the game fills the locations and the location fills the kinds. The map is
  // turned into the name the combo shows, and the index found is used unchecked, so the map must
  // exist in that game.
  void ChoosePlace(GbaGame g, const char* map, GbaKind kind) {
    Choose("GbaGame", kGbaGameNames[static_cast<size_t>(g)]);
    Choose("GbaTarget", kGbaTargetNames[0]);
    Choose("GbaLocation", kGbaHeaders[FindGbaHeader(g, map)].name);
    Choose("GbaKind", kGbaKindNames[static_cast<size_t>(kind)]);
  }
  void Check(const std::string& box, bool on) { W<QCheckBox>(box.c_str())->setChecked(on); }
  // Types one exact IV per stat by setting minimum and maximum alike. The fields are in display
  // order while the packed value has 5 bits per stat in storage order: C is display 3 but storage
  // 4, so it is read from bit 20 up.
  void TypeIVs(uint32_t ivs) {
    for (int d = 0; d < 6; ++d) {
      const std::string iv = std::to_string((ivs >> (5 * kDisplayToStorage[static_cast<size_t>(d)])) & 31);
      Type(("GbaIVMin" + std::to_string(d)).c_str(), iv);
      Type(("GbaIVMax" + std::to_string(d)).c_str(), iv);
    }
  }
  // The idle text is also there before a run, so this tells that a run has ended only once a click
  // has started it.
  bool ListDone() { return Txt("GbaListRun") == "リスト表示"; }
  bool SearchDone() { return Txt("GbaSearchRun") == "検索"; }
  // Gives the source model, whose row numbers do not follow the view's sorting. The cast yields
  // null if the table holds rows of another type.
  ResultModel<GbaRow>* Model(const char* table) { return dynamic_cast<ResultModel<GbaRow>*>(Table(table)->Model()); }
  // The engine hands its rows over in batches; they are joined in the order they come, and the
  // outcome is dropped.
  static std::vector<GbaRow> Collect(const std::function<GbaOutcome(const GbaRowsSink&)>& run) {
    std::vector<GbaRow> rows;
    run([&rows](std::vector<GbaRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
    return rows;
  }
};

TEST_F(GbaTest, EveryHeaderIsReachableByNameWithOnlyItsKinds) {
  for (int g = 0; g < kGbaGameCount; ++g) {
    Choose("GbaGame", kGbaGameNames[static_cast<size_t>(g)]);
    QComboBox* location = W<QComboBox>("GbaLocation");
    std::vector<int> headers;
    for (int h = 0; h < kGbaHeaderCount; ++h)
      if (kGbaHeaders[h].game == g) headers.push_back(h);
    // Equal counts, with each header found by name below, mean the combo holds no location of
    // another game.
    ASSERT_EQ(location->count(), static_cast<int>(headers.size())) << g;
    for (size_t i = 0; i < headers.size(); ++i) {
      const GbaHeader& h = kGbaHeaders[headers[i]];
      const int at = location->findText(QString::fromUtf8(h.name));
      ASSERT_GE(at, 0) << h.map;
      location->setCurrentIndex(at);
      // findText returns the first match, so two headers sharing a name within a game would fail
      // here for the second one.
      EXPECT_EQ(location->currentData().toInt(), headers[i]) << h.map;
      // The engine finds the same header by the text the combo shows.
      EXPECT_EQ(FindGbaHeader(static_cast<GbaGame>(g), Txt("GbaLocation")), headers[i]) << h.map;
      QComboBox* kind = W<QComboBox>("GbaKind");
      std::vector<int> kinds;
      for (int k = 0; k < kGbaKindCount; ++k)
        if (HasTable(h, static_cast<GbaKind>(k))) kinds.push_back(k);
      ASSERT_EQ(kind->count(), static_cast<int>(kinds.size())) << h.map;
      // The kinds must also come in enum order, with the enum value as item data.
      for (int k = 0; k < kind->count(); ++k) EXPECT_EQ(kind->itemData(k).toInt(), kinds[static_cast<size_t>(k)]);
    }
  }
}

TEST_F(GbaTest, ListShowsTheEngineRows) {
  // Emerald, Granite Cave B1F with Magnet Pull, H-2, only Aron of one nature.
  ChoosePlace(GbaGame::Emerald, "MAP_GRANITE_CAVE_B1F", GbaKind::Grass);
  Choose("GbaLead", kGbaLeadNames[static_cast<size_t>(GbaLead::MagnetPull)]);
  Choose("GbaListMethod", "H-2");
  Choose("GbaSpecies", "ココドラ");
  Choose("GbaNature", "いじっぱり");
  Type("GbaListSeed", "0x1A2B3C4D");
  Type("GbaFirst", "100");
  Type("GbaCount", "5000");
  Click("GbaListRun");
  ASSERT_TRUE(WaitUntil([&] { return ListDone(); }));
  GbaListRequest r;
  // Built from constants and not read back from the page, so a field the page passes on wrongly
  // shows up as a difference in the rows.
  r.encounter = {GbaGame::Emerald, FindGbaHeader(GbaGame::Emerald, "MAP_GRANITE_CAVE_B1F"), GbaKind::Grass, false,
                 false};
  r.method = GbaMethod::H2;
  r.lead = GbaLead::MagnetPull;
  r.initialSeed = 0x1A2B3C4D;
  r.firstFrame = 100;
  // Counts the frames looked at, not the rows shown: frames 100 to 5099 are tried and the filter
  // keeps a few.
  r.frameCount = 5000;
  // These two repeat the species and nature chosen by name in the combos above.
  r.filter.dex = 304;
  r.filter.nature = 3;
  std::vector<std::string> lines;
  // Formatted with the page's own columns, so the comparison covers the shown text and the order
  // of the rows as well as the values.
  for (const GbaRow& row : Collect([&](const GbaRowsSink& k) { return ListGbaWild(r, k); }))
    lines.push_back(TsvLine(GbaListColumns(), row));
  // Two empty lists would also be equal, so at least one row is demanded first.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(ViewLines("GbaListTable"), lines);
  EXPECT_EQ(Txt("GbaListStatus"), std::to_string(lines.size()) + "件");
  EXPECT_EQ(W<QProgressBar>("GbaListProgress")->value(), 1000);

  // Set before the click, since the click brings up the save dialog that takes this path.
  desktop_.SetNextSavePath("gba.csv");
  Click("GbaListCsv");
  ASSERT_EQ(desktop_.saveDialogs.size(), 1u);
  EXPECT_EQ(desktop_.saveDialogs[0].folder, "output");
  EXPECT_TRUE(desktop_.messages.empty());
}

// A frame of the list found again by its IVs, and the search row shown in the
// list at its initial seed and frame: Ruby's clock seeds for a wild
// encounter, FireRed's typed seeds for a fixed one with the Method 4 gap.
TEST_F(GbaTest, SearchRowGoesToItsFrameAndInitialSeedInTheList) {
  // 10:03 lies inside the range 10:00 to 10:05 typed below, so the search has to tell which
  // minute's seed led to the row.
  const uint32_t clockSeed = RubySapphireClockSeed({2005, 3, 1, 10, 3});
  struct Case {
    bool fixed;
    uint32_t initial;
    int64_t frame;
    GbaMethod method;
  } cases[] = {{false, clockSeed, 700, GbaMethod::H1}, {true, 0xABCD, 1234, GbaMethod::H4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixed ? "fixed" : "wild");
    GbaRow want;
    if (c.fixed) {
      Choose("GbaGame", kGbaGameNames[static_cast<size_t>(GbaGame::FireRed)]);
      Choose("GbaTarget", kGbaTargetNames[1]);
      const int templ = FindGbaStatic(GbaGame::FireRed, "ミュウツー");
      // The item is found by its data, the template's index, and then chosen by whatever text the
      // combo shows for it.
      Choose("GbaTemplate",
             W<QComboBox>("GbaTemplate")->itemText(W<QComboBox>("GbaTemplate")->findData(templ)).toStdString());
      // The expected row is made straight from the state reached by advancing the initial seed by
      // the frame number.
      want = GbaStaticAt(templ, c.method, JumpAhead(c.initial, static_cast<uint32_t>(c.frame)));
      // Only the second seed leads to the wanted row; the result must name it and not the first.
      Type("GbaSeeds", "0x1111, 0xABCD");
    } else {
      ChoosePlace(GbaGame::Ruby, "MAP_ROUTE102", GbaKind::Grass);
      // Outside Emerald the lead is not read, and the page says why.
      EXPECT_FALSE(W<QCheckBox>("GbaLead1")->isEnabled());
      EXPECT_FALSE(W<QComboBox>("GbaLead")->isEnabled());
      EXPECT_EQ(Txt("GbaLeadNote"), kLeadNotInGameText);
      Choose("GbaSeedSource", kGbaSeedSourceNames[0]);
      Type("GbaClockFrom", "2005-03-01 10:00");
      Type("GbaClockTo", "2005-03-01 10:05");
      want = GbaWildAt({GbaGame::Ruby, FindGbaHeader(GbaGame::Ruby, "MAP_ROUTE102"), GbaKind::Grass, false, false},
                       c.method, GbaLead::None, 0, JumpAhead(c.initial, static_cast<uint32_t>(c.frame)));
    }
    // Each box is set on or off, so the method left on by the previous case cannot add rows.
    for (int m = 0; m < kGbaMethodCount; ++m) Check("GbaMethod" + std::to_string(m), m == static_cast<int>(c.method));
    TypeIVs(want.ivs);
    Type("GbaMaxFrame", "5000");
    Click("GbaSearchRun");
    ASSERT_TRUE(WaitUntil([&] { return SearchDone(); }));
    ResultModel<GbaRow>* found = Model("GbaSearchTable");
    int at = -1;
    // Other frames can share these IVs, so the row is recognized by its generator state.
    for (int i = 0; i < found->Count(); ++i)
      if (found->Row(i).seed == want.seed) at = i;
    ASSERT_GE(at, 0);
    EXPECT_EQ(found->Row(at).initialSeed, c.initial);
    EXPECT_EQ(found->Row(at).frame, c.frame);

    ResultTable* table = Table("GbaSearchTable");
    // selectRow counts rows as the view shows them, so the model row goes through the proxy first.
    table->selectRow(table->Proxy()->mapFromSource(found->index(at, 0)).row());
    Trigger("GbaSearchToList");
    // The list around the row (20 frames each side, no filter), the row selected.
    ASSERT_TRUE(WaitUntil([&] { return ListDone() && Rows("GbaListTable") == 41; }));
    EXPECT_EQ(W<QTabWidget>("GbaTools")->currentIndex(), 0);
    EXPECT_EQ(Txt("GbaListSeed"), HexSeed(c.initial));
    // For frame 700 the list starts at 680, and its 41 rows end at 720 with the wanted frame in
    // the middle.
    EXPECT_EQ(Txt("GbaFirst"), std::to_string(c.frame - 20));
    const int selected = Table("GbaListTable")->CurrentRow();
    ASSERT_GE(selected, 0);
    const GbaRow& shown = Model("GbaListTable")->Row(selected);
    EXPECT_EQ(shown.frame, c.frame);
    EXPECT_EQ(shown.seed, want.seed);
    EXPECT_EQ(shown.pid, want.pid);
    EXPECT_EQ(shown.ivs, want.ivs);
    EXPECT_EQ(shown.dex, want.dex);
    EXPECT_EQ(shown.level, want.level);
    // The same row's initial seed in the seed → time tool.
    Trigger("GbaSearchToTime");
    EXPECT_EQ(Txt("GbaTimeSeed"), HexSeed(c.initial));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(desktop_.messages.empty()) << desktop_.messages.front();
  }
}

TEST_F(GbaTest, InitialSeedsFollowTheGameAndTheClockToolFindsTheMinutes) {
  Choose("GbaGame", kGbaGameNames[static_cast<size_t>(GbaGame::Sapphire)]);
  // A typed seed, there to show that the change to Emerald below puts 0 in its place.
  Type("GbaListSeed", "0x1234");
  Type("GbaClockFrom", "2000-01-01 12:34");
  EXPECT_EQ(Txt("GbaClockSeed"), "時計のシード " + HexSeed(RubySapphireClockSeed({2000, 1, 1, 12, 34})));
  // The two inputs exclude each other: the clock source enables the clock fields and disables the
  // seed list, and the typed source does the reverse.
  EXPECT_TRUE(W<QLineEdit>("GbaClockFrom")->isEnabled());
  EXPECT_FALSE(W<QLineEdit>("GbaSeeds")->isEnabled());
  Choose("GbaSeedSource", kGbaSeedSourceNames[1]);
  EXPECT_FALSE(W<QLineEdit>("GbaClockFrom")->isEnabled());
  EXPECT_TRUE(W<QLineEdit>("GbaSeeds")->isEnabled());
  Choose("GbaGame", kGbaGameNames[static_cast<size_t>(GbaGame::Emerald)]);
  EXPECT_EQ(Txt("GbaListSeed"), HexSeed(0));
  EXPECT_FALSE(W<QLineEdit>("GbaSeeds")->isEnabled());
  EXPECT_TRUE(W<QComboBox>("GbaLead")->isEnabled());
  // Emerald's search may leave the plain lead out.
  for (int l = 0; l < kGbaLeadCount; ++l)
    EXPECT_TRUE(W<QCheckBox>(("GbaLead" + std::to_string(l)).c_str())->isEnabled());

  // The dead battery's seed: its minutes in 2000.
  Type("GbaTimeSeed", "0x5A0");
  Type("GbaTimeYear", "2000");
  Click("GbaTimeRun");
  const std::vector<ClockTime> times = ClockTimesOfSeed(0x5A0, 2000);
  ASSERT_FALSE(times.empty());
  const QString memo = W<QPlainTextEdit>("GbaTimeMemo")->toPlainText();
  // The memo may hold other text too; each time the engine finds must appear somewhere in it.
  for (const ClockTime& t : times) EXPECT_TRUE(memo.contains(QString::fromStdString(ClockTimeText(t))));
  // Fields that hold no number are named.
  struct Bad {
    const char* edit;
    const char* text;
    const char* button;
  } bad[] = {{"GbaTimeYear", "20x0", "GbaTimeRun"},
             {"GbaListSeed", "0xZZ", "GbaListRun"},
             {"GbaIVSet2", "1/4o", "GbaListRun"},
             {"GbaMaxFrame", "-5", "GbaSearchRun"}};
  for (const Bad& b : bad) {
    // The old text is put back at the end of the round, so the next case has a single bad field.
    const std::string before = Txt(b.edit);
    Type(b.edit, b.text);
    // Cleared after typing, so only what the button reports is counted.
    desktop_.messages.clear();
    Click(b.button);
    ASSERT_EQ(desktop_.messages.size(), 1u) << b.edit;
    // The IV set is split at the slash and only its bad part is quoted: '4o', not '1/4o'.
    // Comparing with a std::string compares the text and not the pointers.
    EXPECT_NE(desktop_.messages[0].find(b.edit == std::string("GbaIVSet2") ? "'4o'" : std::string("'") + b.text + "'"),
              std::string::npos)
        << desktop_.messages[0];
    // Both buttons still show their idle text, so the bad field started no run.
    EXPECT_TRUE(ListDone());
    EXPECT_TRUE(SearchDone());
    Type(b.edit, before);
  }
}

TEST_F(GbaTest, TheProfileAndTheIvCalculatorFillThePage) {
  AddProfile("12345", "54321", static_cast<int>(GameVersion::FireRedLeafGreen), "FR用");
  ChooseProfile(1);
  EXPECT_EQ(Txt("GbaTID"), "12345");
  EXPECT_EQ(Txt("GbaSID"), "54321");
  // The profile's version covers two games, and the page settles on FireRed.
  EXPECT_EQ(Txt("GbaGame"), kGbaGameNames[static_cast<size_t>(GbaGame::FireRed)]);

  // IV sets as the IV calculator hands them over, searched on Route 1.
  ChoosePlace(GbaGame::FireRed, "MAP_ROUTE1", GbaKind::Grass);
  IvNarrowing n;
  // A set is a mask in which bit n allows IV n, so bit 31 alone means exactly 31.
  for (uint32_t& s : n.sets) s = 1u << 31;
  n.sets[1] = (1u << 0) | (1u << 1) | (1u << 30);  // Attack
  n.sets[3] = kAllIVs;                             // Speed: any
  form_->findChild<GbaPage*>()->takeIvSets(n);
  // Bits 0 and 1 join into a range and bit 30 stands alone, giving 0-1/30. A set with all IVs is
  // shown as an empty field.
  EXPECT_EQ(Txt("GbaIVSet1"), "0-1/30");
  EXPECT_EQ(Txt("GbaIVSet5"), "");
  EXPECT_EQ(Txt("GbaIVSet3"), "31");  // C, stored fifth
  Type("GbaSeeds", "0");
  // The largest 32-bit number, so that IVs this narrow have room to turn up from the one seed.
  Type("GbaMaxFrame", "4294967295");
  Click("GbaSearchRun");
  ASSERT_TRUE(WaitUntil([&] { return SearchDone(); }));
  ResultModel<GbaRow>* found = Model("GbaSearchTable");
  ASSERT_GT(found->Count(), 0);
  for (int i = 0; i < found->Count(); ++i) {
    const uint32_t ivs = found->Row(i).ivs;
    // Shifts the stat's mask by its IV and tests the lowest bit: an Attack of 30 leaves 1 and
    // passes, an Attack of 2 leaves a 0 bit and fails.
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(n.sets[k] >> ((ivs >> (5 * k)) & 31) & 1) << i;
  }
}

TEST_F(GbaTest, InputsComeBackAfterARestart) {
  Choose("GbaGame", kGbaGameNames[static_cast<size_t>(GbaGame::LeafGreen)]);
  Choose("GbaTarget", kGbaTargetNames[1]);
  // Taken from the combo itself, so the test depends on no particular template name.
  const std::string templ = W<QComboBox>("GbaTemplate")->itemText(2).toStdString();
  Choose("GbaTemplate", templ);
  Type("GbaSeeds", "0x1234, 0x5678");
  Type("GbaIVSet4", "30-31");
  Choose("GbaListMethod", "Method 4");
  // The old form must be gone before the new one is built. Assigning make_unique directly would
  // construct the second form while the first still lives, and the first would not yet have been
  // destroyed when the inputs are read back.
  form_.reset();
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(Txt("GbaGame"), kGbaGameNames[static_cast<size_t>(GbaGame::LeafGreen)]);
  EXPECT_EQ(Txt("GbaTarget"), kGbaTargetNames[1]);
  EXPECT_EQ(Txt("GbaTemplate"), templ);
  EXPECT_EQ(Txt("GbaSeeds"), "0x1234, 0x5678");
  EXPECT_EQ(Txt("GbaIVSet4"), "30-31");
  EXPECT_EQ(Txt("GbaListMethod"), "Method 4");
}

}  // namespace
