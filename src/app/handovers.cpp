#include "app/handovers.h"

#include <QTabWidget>

#include "app/profilebar.h"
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

// The trainer into the wild page; date seeds from the list and wild pages to
// the time page; the calibration's seeds into the wild list.
void WireHunt(QTabWidget* tabs, ProfileBar* bar) {
  auto* list = tabs->findChild<ListHandOvers*>();
  auto* time = tabs->findChild<TimePage*>();
  auto* wild = tabs->findChild<WildPage*>();
  if (!list || !time || !wild) return;
  QObject::connect(bar, &ProfileBar::trainerChosen, wild, &WildPage::takeTrainer);
  QObject::connect(list, &ListHandOvers::dateSeedsForTimes, time, &TimePage::takeDateSeeds);
  QObject::connect(wild, &WildPage::dateSeedsForTimes, time, &TimePage::takeDateSeeds);
  QObject::connect(time, &TimePage::seedForWildList, wild, [tabs, wild](uint32_t seed) {
    ShowTabOf(tabs, wild);
    wild->takeListSeed(seed);
  });
}

}  // namespace

void WireHandOvers(QTabWidget* tabs, ProfileBar* bar) {
  WireHunt(tabs, bar);
  auto* list = tabs->findChild<ListHandOvers*>();
  auto* time = tabs->findChild<TimePage*>();
  auto* wild = tabs->findChild<WildPage*>();
  if (!list || !time || !wild) return;
  QObject::connect(time, &TimePage::seedForList, list, &ListHandOvers::takeSeed);
  QObject::connect(time, &TimePage::listSeedWanted, time, [list, time] { time->takeCalHitSeed(list->SeedText()); });
  QObject::connect(list, &ListHandOvers::wantShown, tabs, [tabs, list] { ShowTabOf(tabs, list); });
  QObject::connect(time, &TimePage::wantShown, tabs, [tabs, time] { ShowTabOf(tabs, time); });
}
