#include "app/handovers.h"

#include <QTabWidget>

#include "app/profilebar.h"
#include "eggsearch/gui/eggpage.h"
#include "fixed/gui/staticpage.h"
#include "gba/gui/gbaeggtab.h"
#include "gba/gui/gbaidtab.h"
#include "gba/gui/gbapage.h"
#include "honey/gui/honeypage.h"
#include "inheritance/gui/inheritancepage.h"
#include "ivcalc/gui/ivcalcpage.h"
#include "lists/gui/listpage.h"
#include "platform/convert.h"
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

// The IV calculator's rows go to STEP-2's seed, the calibration's hit seed
// and the inverse list; its IDs come from the profile.
void WireIvCalcPage(QTabWidget* tabs, ProfileBar* bar, ListHandOvers* list, TimePage* time) {
  auto* iv = tabs->findChild<IvCalcPage*>();
  if (!iv) return;
  if (bar) QObject::connect(bar, &ProfileBar::trainerChosen, iv, &IvCalcPage::takeTrainer);
  QObject::connect(iv, &IvCalcPage::seedForList, list, &ListHandOvers::takeSeed);
  QObject::connect(iv, &IvCalcPage::seedForInverseList, list, &ListHandOvers::takeSeedForInverseList);
  QObject::connect(iv, &IvCalcPage::seedForCalibration, time, [time](uint32_t seed) {
    time->takeCalHitSeed(QString::fromStdString(HexSeed(seed)));
    time->showCalibration();
  });
}

// The egg page's rows to the time page and to the egg lists of the list and
// gomi pages, and the profile's IDs into it.
void WireEggPage(QTabWidget* tabs, ProfileBar* bar, ListHandOvers* list, TimePage* time) {
  auto* egg = tabs->findChild<EggPage*>();
  auto* gomi = tabs->findChild<InheritanceHandOvers*>();
  if (!egg || !gomi) return;
  QObject::connect(bar, &ProfileBar::trainerChosen, egg, &EggPage::takeTrainer);
  QObject::connect(egg, &EggPage::seedForTimes, time, &TimePage::showTimesOf);
  QObject::connect(egg, &EggPage::seedForCalibration, time, [tabs, time](const QString& seed) {
    time->takeCalHitSeed(seed);
    ShowTabOf(tabs, time);
  });
  QObject::connect(egg, &EggPage::seedForEggPidList, list, &ListHandOvers::takeEggSeed);
  QObject::connect(egg, &EggPage::seedForEggIvList, gomi, &InheritanceHandOvers::takeSeed);
  QObject::connect(gomi, &InheritanceHandOvers::wantShown, tabs, [tabs, gomi] { ShowTabOf(tabs, gomi); });
}

// The static page: the profile, its rows to the time page, and the time
// page's seeds for the list back into its list while the time page shows a
// seed the static page sent (the list page takes them as it always does).
void WireStaticPage(QTabWidget* tabs, ProfileBar* bar, TimePage* time) {
  auto* fixed = tabs->findChild<StaticPage*>();
  if (!fixed) return;
  if (bar) QObject::connect(bar, &ProfileBar::trainerChosen, fixed, &StaticPage::takeTrainer);
  QObject::connect(fixed, &StaticPage::seedForTimes, time, &TimePage::showTimesOfAndReturn);
  QObject::connect(time, &TimePage::seedReturned, fixed, [tabs, fixed](uint32_t seed) {
    fixed->takeSeed(seed);
    ShowTabOf(tabs, fixed);
  });
  if (auto* iv = tabs->findChild<IvCalcPage*>())
    QObject::connect(iv, &IvCalcPage::ivSetsForSearch, fixed, &StaticPage::takeIvSets);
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
  if (auto* gba = tabs->findChild<GbaPage*>()) {
    QObject::connect(bar, &ProfileBar::trainerChosen, gba, &GbaPage::takeTrainer);
    if (auto* iv = tabs->findChild<IvCalcPage*>())
      QObject::connect(iv, &IvCalcPage::ivSetsForSearch, gba, &GbaPage::takeIvSets);
  }
  // The GBA eggs take the profile's IDs; a trainer ID row goes to the profile bar.
  if (auto* eggs = tabs->findChild<GbaEggTab*>(); eggs && bar)
    QObject::connect(bar, &ProfileBar::trainerChosen, eggs, &GbaEggTab::takeTrainer);
  if (auto* ids = tabs->findChild<GbaIdTab*>(); ids && bar)
    QObject::connect(ids, &GbaIdTab::idsForProfile, bar, &ProfileBar::takeIds);
  if (!list || !time || !wild) return;
  QObject::connect(time, &TimePage::seedForList, list, &ListHandOvers::takeSeed);
  QObject::connect(time, &TimePage::listSeedWanted, time, [list, time] { time->takeCalHitSeed(list->SeedText()); });
  QObject::connect(list, &ListHandOvers::wantShown, tabs, [tabs, list] { ShowTabOf(tabs, list); });
  QObject::connect(time, &TimePage::wantShown, tabs, [tabs, time] { ShowTabOf(tabs, time); });
  if (auto* honey = tabs->findChild<HoneyPage*>()) {
    QObject::connect(honey, &HoneyPage::seedForTimes, time, &TimePage::showTimesOf);
    if (bar) QObject::connect(bar, &ProfileBar::trainerChosen, honey, &HoneyPage::takeTrainer);
  }
  WireIvCalcPage(tabs, bar, list, time);
  WireEggPage(tabs, bar, list, time);
  WireStaticPage(tabs, bar, time);
}
