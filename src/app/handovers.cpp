#include "app/handovers.h"

#include <QTabWidget>
#include <memory>

#include "app/profilebar.h"
#include "fixed/gui/staticpage.h"
#include "lists/gui/listpage.h"
#include "timing/gui/timepage.h"
#include "wild/gui/wildpage.h"

namespace {

// Makes the tab that holds page current.
void ShowTabOf(QTabWidget* tabs, QObject* page) {
  for (QObject* a = page; a; a = a->parent()) {
    auto* w = qobject_cast<QWidget*>(a);
    const int i = w ? tabs->indexOf(w) : -1;
    if (i >= 0) {
      tabs->setCurrentIndex(i);
      return;
    }
  }
}

// The static page: the profile, its rows to the time page, and the time
// page's seed back into its list while the time page shows a seed the static
// page sent (the list page takes that seed as it always does).
void WireStaticPage(QTabWidget* tabs, ProfileBar* bar, ListHandOvers* list, TimePage* time, WildPage* wild) {
  auto* fixed = tabs->findChild<StaticPage*>();
  if (!fixed) return;
  if (bar) QObject::connect(bar, &ProfileBar::trainerChosen, fixed, &StaticPage::takeTrainer);
  auto fromStatic = std::make_shared<bool>(false);
  QObject::connect(fixed, &StaticPage::seedForTimes, time, [time, fromStatic](uint32_t seed) {
    *fromStatic = true;
    time->showTimesOf(seed);
  });
  QObject::connect(list, &ListHandOvers::seedForTimes, time, [fromStatic] { *fromStatic = false; });
  QObject::connect(wild, &WildPage::seedForTimes, time, [fromStatic] { *fromStatic = false; });
  QObject::connect(time, &TimePage::seedForList, fixed, [tabs, fixed, fromStatic](uint32_t seed) {
    if (!*fromStatic) return;
    fixed->takeSeed(seed);
    ShowTabOf(tabs, fixed);
  });
}

}  // namespace

void WireHandOvers(QTabWidget* tabs, ProfileBar* bar) {
  (void)bar;  // pages with a takeTrainer slot connect to bar->trainerChosen here
  auto* list = tabs->findChild<ListHandOvers*>();
  auto* time = tabs->findChild<TimePage*>();
  auto* wild = tabs->findChild<WildPage*>();
  if (!list || !time || !wild) return;
  QObject::connect(list, &ListHandOvers::seedForTimes, time, &TimePage::showTimesOf);
  QObject::connect(wild, &WildPage::seedForTimes, time, &TimePage::showTimesOf);
  QObject::connect(time, &TimePage::seedForList, list, &ListHandOvers::takeSeed);
  QObject::connect(time, &TimePage::listSeedWanted, time, [list, time] { time->takeCalHitSeed(list->SeedText()); });
  QObject::connect(list, &ListHandOvers::wantShown, tabs, [tabs, list] { ShowTabOf(tabs, list); });
  QObject::connect(time, &TimePage::wantShown, tabs, [tabs, time] { ShowTabOf(tabs, time); });
  WireStaticPage(tabs, bar, list, time, wild);
}
