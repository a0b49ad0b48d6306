// The GBA page's egg and trainer ID tabs: an Emerald egg searched and listed
// at its frames, and an ID pair found and handed to the profile bar.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

#include "core/trainer.h"
#include "core/values.h"
#include "fixture.h"
#include "gbaegg/gbaegg.h"
#include "platform/convert.h"

namespace {

// Runs the egg and trainer ID tabs of the GBA page and holds their tables against rows computed by
// the engine. The egg test computes one egg first, types its parents and IVs, and then follows it
// from the search table into the list. The ID test takes a pair from the ID table to the profile
// bar and on to the egg tab. Searches run on after the click, so the tests wait before reading a
// model, and SelectRow turns a model row into a view row.
class GbaEggTest : public TabbedPageTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
    W<QTabWidget>("page")->setCurrentWidget(W<QWidget>("TabSheetGba"));
  }
  // The whole item text must match. On a miss only this helper returns, and the combo stays as it
  // was.
  void Choose(const char* combo, const std::string& item) {
    QComboBox* c = W<QComboBox>(combo);
    const int i = c->findText(QString::fromStdString(item));
    ASSERT_GE(i, 0) << combo << " " << item;
    c->setCurrentIndex(i);
  }
  template <class Row>
  ResultModel<Row>* Model(const char* table) {
    return dynamic_cast<ResultModel<Row>*>(Table(table)->Model());
  }
  // Takes a row of the source model; the proxy gives its place in the sorted view.
  template <class Row>
  void SelectRow(const char* table, int modelRow) {
    ResultTable* t = Table(table);
    t->selectRow(t->Proxy()->mapFromSource(Model<Row>(table)->index(modelRow, 0)).row());
  }
};

TEST_F(GbaEggTest, EmeraldEggIsSearchedAndListedAtItsFrames) {
  // Everstone on a Hardy mother; slot 1 (the mother) with IVs the egg can show.
  EggSetup s;
  s.family = GbaFamily::Emerald;
  s.dex = 1;
  s.everstoneNature = 0;
  // Storage order, with Speed fourth: 25 is the Speed here and is typed last in slot1 below. The
  // first parent's IVs are not typed, so the test counts on the page starting them at 31.
  s.parents = {{{31, 31, 31, 31, 31, 31}, {20, 21, 22, 25, 23, 24}}};
  s.tid = 12345;
  s.sid = 54321;
  EmeraldFrames frames;  // calibration 18
  const std::optional<GbaEggRow> egg = GbaEggAt(s, 0, 2, frames, 0, 7, EggTiming::Split);
  // The engine may give no egg for these advances; stopping here keeps the later uses of egg from
  // reading an empty optional.
  ASSERT_TRUE(egg);
  ASSERT_EQ(egg->pid, 0xD0709178u);  // the README's example PID (held advance 2)

  Choose("GbaEggGame", kGbaFamilyNames[2]);
  Type("GbaEggSpecies", "フシギダネ");
  W<QCheckBox>("GbaEggEverstone")->setChecked(true);
  Choose("GbaEggEverstoneNature", "がんばりや");
  Type("GbaEggTID", "12345");
  Type("GbaEggSID", "54321");
  const int slot1[6] = {20, 21, 22, 23, 24, 25};  // display order
  for (int d = 0; d < 6; ++d) {
    Type(("GbaEggP2IV" + std::to_string(d)).c_str(), std::to_string(slot1[d]));
    const int iv = static_cast<int>((egg->ivs >> (5 * kDisplayToStorage[static_cast<size_t>(d)])) & 31);
    Type(("GbaEggIVMin" + std::to_string(d)).c_str(), std::to_string(iv));
    Type(("GbaEggIVMax" + std::to_string(d)).c_str(), std::to_string(iv));
  }
  Choose("GbaEggNature", "がんばりや");
  Type("GbaEggHeldMin", "0");
  Type("GbaEggHeldMax", "40");
  Type("GbaEggPickupMin", "0");
  Type("GbaEggPickupMax", "30");
  // Every timing but Mixed, matching the three true entries in the request below.
  for (int t = 0; t < kEggTimingCount; ++t)
    W<QCheckBox>(("GbaEggTiming" + std::to_string(t)).c_str())->setChecked(t != static_cast<int>(EggTiming::Mixed));
  Click("GbaEggSearchRun");
  WaitForRuns();
  // The encounter settings give the tab their room.
  EXPECT_FALSE(W<QGroupBox>("GbaWhere")->isVisible());

  GbaEggSearchRequest r;
  r.setup = s;
  r.heldMax = 40;
  r.pickupMax = 30;
  r.timings = {true, true, true, false};
  // A set of nature bits: bit 0 is nature 0, the one the Everstone holds.
  r.filter.natures = 1;
  // The loop runs in storage order without conversion, while the page was filled in display order;
  // equal rows show that the page converts properly.
  for (size_t i = 0; i < 6; ++i) r.filter.ivMin[i] = r.filter.ivMax[i] = static_cast<int>((egg->ivs >> (5 * i)) & 31);
  std::vector<GbaEggRow> want;
  SearchGbaEggs(r, [&want](std::vector<GbaEggRow>&& b) { want.insert(want.end(), b.begin(), b.end()); });
  ResultModel<GbaEggRow>* found = Model<GbaEggRow>("GbaEggTable");
  // Checked before the loop, which uses the same index for both.
  ASSERT_EQ(found->Count(), static_cast<int>(want.size()));
  int at = -1;
  for (int i = 0; i < found->Count(); ++i) {
    EXPECT_EQ(TsvLine(GbaEggColumns(GbaFamily::Emerald), found->Row(i)),
              TsvLine(GbaEggColumns(GbaFamily::Emerald), want[static_cast<size_t>(i)]));
    if (found->Row(i).heldAdvance == 2 && found->Row(i).pickupAdvance == 7) at = i;
  }
  ASSERT_GE(at, 0);

  SelectRow<GbaEggRow>("GbaEggTable", at);
  Trigger("GbaEggToList");
  // Search and list share one table, so the idle text alone would not show that the search rows
  // have been replaced. The list holds the one chosen egg.
  ASSERT_TRUE(WaitUntil([&] { return Txt("GbaEggListRun") == "リスト表示" && Rows("GbaEggTable") == 1; }));
  EXPECT_EQ(Txt("GbaEggHeldMin"), "2");
  EXPECT_EQ(Txt("GbaEggPickupMin"), "7");
  const GbaEggRow& shown = Model<GbaEggRow>("GbaEggTable")->Row(0);
  EXPECT_EQ(shown.pid, egg->pid);
  EXPECT_EQ(shown.ivs, egg->ivs);
  EXPECT_EQ(shown.frameSeed, egg->frameSeed);
  // Both advances were typed again by the page; the timing shows that the row's own one was
  // carried along.
  EXPECT_EQ(shown.timing, static_cast<uint8_t>(EggTiming::Split));
}

TEST_F(GbaEggTest, IdPairFoundIsHandedToTheProfile) {
  // The SID that goes with this TID at advance 5, well inside the searched limit of 100.
  const GbaIdRow pair = GbaIdAt(GbaFamily::Emerald, 12345, 5);
  Choose("GbaIdGame", kGbaFamilyNames[2]);
  Type("GbaIdWantTID", "12345");
  Type("GbaIdWantSID", std::to_string(pair.sid));
  Type("GbaIdAdvMax", "100");
  Click("GbaIdSearchRun");
  WaitForRuns();
  ASSERT_GE(Rows("GbaIdTable"), 1);
  ResultModel<GbaIdRow>* found = Model<GbaIdRow>("GbaIdTable");
  // The first row is at 5, so the same pair does not come up earlier.
  EXPECT_EQ(found->Row(0).advance, 5);
  SelectRow<GbaIdRow>("GbaIdTable", 0);
  Trigger("GbaIdToProfile");
  EXPECT_EQ(Txt("ProfileTID"), "12345");
  EXPECT_EQ(Txt("ProfileSID"), std::to_string(pair.sid));
  EXPECT_EQ(W<QComboBox>("ProfileVersion")->currentIndex(), static_cast<int>(GameVersion::Emerald));
  // Kept as a new trainer, whose IDs then reach the egg tab.
  desktop_.SetNextText("エメラルドの新しいID");
  WindowTest::Click("ProfileAdd");
  EXPECT_EQ(Txt("GbaEggTID"), "12345");
  EXPECT_EQ(Txt("GbaEggSID"), std::to_string(pair.sid));
  EXPECT_EQ(Txt("GbaEggGame"), kGbaFamilyNames[2]);
}

TEST_F(GbaEggTest, BadInputNamesTheFieldAndStartsNothing) {
  Choose("GbaEggGame", kGbaFamilyNames[0]);
  // Well formed, but February has no day 30, so the message must speak of the day.
  Type("GbaEggHeldSeeds", "2000-02-30 00:00");
  Click("GbaEggSearchRun");
  EXPECT_FALSE(ToolRun::AnyRunning());
  ASSERT_FALSE(desktop_.messages.empty());
  EXPECT_NE(desktop_.messages.back().find("日"), std::string::npos) << desktop_.messages.back();
  Choose("GbaIdGame", kGbaFamilyNames[1]);
  // No wanted ID has been typed, and the message names that field.
  Click("GbaIdSearchRun");
  EXPECT_NE(desktop_.messages.back().find("欲しいID"), std::string::npos) << desktop_.messages.back();
}

TEST_F(GbaEggTest, InputsComeBackAfterARestart) {
  Choose("GbaEggGame", kGbaFamilyNames[0]);
  Type("GbaEggSpecies", "ニドラン♀");
  Choose("GbaEggCompat", "50");
  Type("GbaEggHeldSeeds", "2004-05-06 07:08~2004-05-06 07:20");
  Type("GbaEggP2IV3", "12");
  Type("GbaEggIVMin5", "30");
  // A different family from the egg tab's, so a single stored game for both tabs would be noticed.
  Choose("GbaIdGame", kGbaFamilyNames[1]);
  Type("GbaIdWantSID", "4321");
  // Destroys the first form before the second is built, so the two never exist side by side while
  // inputs are kept and read back.
  form_.reset();
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(Txt("GbaEggGame"), kGbaFamilyNames[0]);
  EXPECT_EQ(Txt("GbaEggSpecies"), "ニドラン♀");
  EXPECT_EQ(Txt("GbaEggCompat"), "50");
  EXPECT_EQ(Txt("GbaEggHeldSeeds"), "2004-05-06 07:08~2004-05-06 07:20");
  // The text alone is not enough: the field must also be open again for this game family.
  EXPECT_TRUE(W<QLineEdit>("GbaEggHeldSeeds")->isEnabled());
  EXPECT_EQ(Txt("GbaEggP2IV3"), "12");
  EXPECT_EQ(Txt("GbaEggIVMin5"), "30");
  EXPECT_EQ(Txt("GbaIdGame"), kGbaFamilyNames[1]);
  EXPECT_EQ(Txt("GbaIdWantSID"), "4321");
}

}  // namespace
