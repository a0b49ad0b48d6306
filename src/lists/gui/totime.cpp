// Handing the date-shaped seeds behind a seed of the list page over to the
// "time" page, which tells the dates, times and delays that make them.
#include <algorithm>

#include "core/prng.h"
#include "lists/gui/listpage.h"
#include "lists/gui/listtools.h"
#include "lists/inverselist.h"
#include "lists/listforms.h"
#include "platform/convert.h"
#include "platform/desktop.h"
#include "platform/qt/gui.h"

ListHandOvers::ListHandOvers(QWidget* page) : QObject(page) {}

ListHandOvers* ListHandOvers::Of() { return Form() ? Form()->findChild<ListHandOvers*>() : nullptr; }

QString ListHandOvers::SeedText() const { return Q(Text("ListSeed")); }

void ListHandOvers::takeSeed(uint32_t seed) {
  SetText("ListSeed", HexSeed(seed));
  emit wantShown();
}

void ListHandOvers::takeSeedForInverseList(uint32_t seed) {
  takeSeed(seed);
  RunHandler(Button17Click);
}

void ListHandOvers::takeEggSeed(const EggPidListStart& start) {
  SetText("ListEggSeed", HexSeed(start.seed));
  Ctl<QCheckBox>("ListEggKokusai")->setChecked(start.masuda);
  SetText("ListEggTID", std::to_string(start.tid));
  SetText("ListEggSID", std::to_string(start.sid));
  emit wantShown();
}

namespace {

// The time page lists at most this many seeds of one hand-over.
constexpr size_t kMaxChoices = 200;

// How the walk back goes: the inverse list's settings, or (from STEP-1) its
// count and low-half limit at every hour.
struct Walk {
  bool timeOnly = true;
  bool everyHour = false;
};

InverseListRequest WalkFrom(uint32_t seed, Walk w) {
  InverseListForm form;
  form.seed = HexSeed(seed);
  form.count = Text("ListCount");
  form.timeOnly = w.timeOnly;
  form.lowMax = Text("ListInvR4Limit");
  form.hour = w.everyHour ? std::to_string(kAnyValidHour) : Text("ListInvHour");
  return ReadInverseListForm(form);
}

// What the seeds behind `from` are when none can be made from a date.
std::string NoDateSeedMessage(const std::vector<uint32_t>& from, const InverseListRequest& r) {
  std::string seeds;
  for (uint32_t s : from) seeds += (seeds.empty() ? "" : ", ") + HexSeed(s);
  const bool own = std::any_of(from.begin(), from.end(), [](uint32_t s) { return ((s >> 16) & 0xFF) > 23; });
  return seeds + (own ? " は日時から作られるシードではありません (時のバイトが23を超えます)。\n" : " ") +
         "逆算リストの範囲 (" + std::to_string(r.count) +
         " 回) に日時から作られるシードが見つかりませんでした。件数・時間・下４桁上限を広げてもう一度試してください。";
}

void SendDateSeeds(const std::vector<uint32_t>& from, Walk w) {
  std::vector<DateSeedChoice> choices;
  InverseListRequest r;
  for (uint32_t s : from) {
    r = WalkFrom(s, w);
    for (const DateSeedChoice& c : DateSeedsInInverseList(r, kMaxChoices)) choices.push_back(c);
  }
  std::stable_sort(choices.begin(), choices.end(),
                   [](const DateSeedChoice& a, const DateSeedChoice& b) { return a.frames < b.frames; });
  if (choices.size() > kMaxChoices) choices.resize(kMaxChoices);
  if (choices.empty()) {
    GetDesktop().ShowMessage(NoDateSeedMessage(from, r));
    return;
  }
  if (ListHandOvers* h = ListHandOvers::Of()) emit h->dateSeedsForTimes(choices);
}

// STEP-1's seeds: ListSeed, or every current seed the identification finds
// when it found more than one (ListSeed then holds a note).
std::vector<uint32_t> Step1Seeds() {
  try {
    return {StrToU32(Text("ListSeed"))};
  } catch (const ConvertError&) {
    // A note instead of a seed: the identification's seeds below.
  }
  const IdentifyRequest rq = ReadStep1();
  std::vector<uint32_t> seeds;
  for (const IdentifyCandidate& c : IdentifyCurrentSeed(rq.composite, rq.natureIndex, rq.pattern).candidates)
    seeds.push_back(c.currentSeed);
  if (seeds.empty()) StrToU32(Text("ListSeed"));  // no seed at all: the field's own message
  return seeds;
}

}  // namespace

void ListSeedToTimeClick() { SendDateSeeds(Step1Seeds(), {true, true}); }

void ListInvToTimeClick() { SendDateSeeds({StrToU32(Text("ListSeed"))}, {Checked("ListInvFlag"), false}); }
