// Handing a seed of the list page over to the "time" page, which tells the
// dates, times and delays that make it.
#include <algorithm>

#include "core/prng.h"
#include "lists/gui/listpage.h"
#include "lists/gui/listtools.h"
#include "lists/inverselist.h"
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
void ListHandOvers::takeEggSeed(uint32_t seed) {
  SetText("ListEggSeed", HexSeed(seed));
  emit wantShown();
}

namespace {

void SendSeedToTimePage(uint32_t seed) {
  if (ListHandOvers* h = ListHandOvers::Of()) emit h->seedForTimes(seed);
}

}  // namespace

void ListSeedToTimeClick() { SendSeedToTimePage(StrToU32(Text("ListSeed"))); }

void ListInvToTimeClick() {
  // The first entry the inverse list would print with its settings.
  const uint32_t start = StrToU32(Text("ListSeed"));
  const int64_t count = std::min<int64_t>(StrToInt64(Text("ListCount")), kInverseListMaxEntries);
  const bool timeOnly = Checked("ListInvFlag");
  const uint32_t lowMax = timeOnly ? StrToU32(Text("ListInvR4Limit")) : 0;
  const int32_t hour = timeOnly ? StrToInt(Text("ListInvHour")) : 0;
  uint32_t seed = start;
  for (int64_t i = 0; i < count; ++i, seed = PrevSeed(seed)) {
    if (!timeOnly || IsTimeLikeSeed(seed, hour, lowMax)) {
      SendSeedToTimePage(seed);
      return;
    }
  }
  GetDesktop().ShowMessage("逆算リストの範囲に時間っぽいシードが見つかりませんでした");
}
