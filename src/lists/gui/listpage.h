#pragma once
#include <QGroupBox>
#include <QWidget>
#include <cstdint>

#include <vector>

#include "core/datewalk.h"
#include "core/eggpid.h"
#include "core/identify.h"

// The "list" page: pattern selector, STEP-1, STEP-2 (with its filter, fine
// adjustment and inverse-list groups), encounter-check adjustment, shiny eggs,
// secret ID, and the page's memo ListMemo.
void BuildListPage(QWidget* page);

// Groups of the page, each built in its own file.
QGroupBox* BuildStep1Group(QWidget* page);        // step1.cpp
QGroupBox* BuildStep2Group(QWidget* page);        // step2.cpp
QGroupBox* BuildInverseListGroup(QWidget* page);  // inverse.cpp (placed inside STEP-2)
QGroupBox* BuildEncountGroup(QWidget* page);      // encount.cpp
QGroupBox* BuildEggGroup(QWidget* page);          // egg.cpp
QGroupBox* BuildSecretIdGroup(QWidget* page);     // secretid.cpp

// The date seed fields and buttons of the "gomi" page.
QWidget* BuildDateSeedGroup(QWidget* page);  // dateseed.cpp
// Fills the date and time fields from the clock.
void FillDateTimeNow();

// Handlers.
void Button19Click();
// STEP-1's IVs, nature and pattern as the identification reads them.
struct IdentifyRequest ReadStep1();
// The date-shaped seeds behind ListSeed (STEP-1's seeds when it found more
// than one), or those the inverse list prints, to the "time" page (totime.cpp).
void ListSeedToTimeClick();
void ListInvToTimeClick();

// What the page hands to other pages and takes from them; the window wires
// them up where it builds its pages.
class ListHandOvers : public QObject {
  Q_OBJECT
 public:
  explicit ListHandOvers(QWidget* page);
  // The page's object of the window (made by BuildListPage).
  static ListHandOvers* Of();
  // ListSeed as typed.
  QString SeedText() const;

 public slots:
  // Puts seed into ListSeed.
  void takeSeed(uint32_t seed);
  // Puts seed into ListSeed and writes its inverse list.
  void takeSeedForInverseList(uint32_t seed);
  // Puts the start into the egg PID list (ListEggSeed, ListEggKokusai,
  // ListEggTID, ListEggSID).
  void takeEggSeed(const EggPidListStart& start);

 signals:
  // The date-shaped seeds whose dates, times and delays the user asked for,
  // nearest first, each with the frames from it to the seed it lies behind.
  void dateSeedsForTimes(const std::vector<DateSeedChoice>& choices);
  // The page wants to be the window's current page.
  void wantShown();
};
void ListMethodChangeHandler();

// The pattern the page's selector last named, kept by the window: starts as
// "Normal D/P or GBA" and changes only when the selector shows an item.
ListMethodSettingRecord& ListMethodSetting();
