#include "app/handovers.h"

#include <QTabWidget>

#include "app/profilebar.h"
#include "gba/gui/gbapage.h"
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

}  // namespace

void WireHandOvers(QTabWidget* tabs, ProfileBar* bar) {
  (void)bar;  // pages with a takeTrainer slot connect to bar->trainerChosen here
  auto* list = tabs->findChild<ListHandOvers*>();
  auto* time = tabs->findChild<TimePage*>();
  auto* wild = tabs->findChild<WildPage*>();
  if (auto* gba = tabs->findChild<GbaPage*>())
    QObject::connect(bar, &ProfileBar::trainerChosen, gba, &GbaPage::takeTrainer);
  if (!list || !time || !wild) return;
  QObject::connect(list, &ListHandOvers::seedForTimes, time, &TimePage::showTimesOf);
  QObject::connect(wild, &WildPage::seedForTimes, time, &TimePage::showTimesOf);
  QObject::connect(time, &TimePage::seedForList, list, &ListHandOvers::takeSeed);
  QObject::connect(time, &TimePage::listSeedWanted, time, [list, time] { time->takeCalHitSeed(list->SeedText()); });
  QObject::connect(list, &ListHandOvers::wantShown, tabs, [tabs, list] { ShowTabOf(tabs, list); });
  QObject::connect(time, &TimePage::wantShown, tabs, [tabs, time] { ShowTabOf(tabs, time); });
}
