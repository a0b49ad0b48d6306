#pragma once
#include <QGroupBox>
#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/datewalk.h"
#include "core/trainer.h"

#include "platform/qt/pagekit.h"
#include "platform/qt/resulttable.h"
#include "platform/qt/runner.h"
#include "wild/form.h"
#include "wild/wild.h"

// The "wild" page: every wild encounter of D/P/Pt frame by frame, and the
// seeds an encounter with wanted IVs comes from.
void BuildWildPage(QWidget* page);

// The page's inputs in settei.ini, section "Wild". A fresh start writes
// nothing there: a key is written once it differs from its default or is
// already in the file. The trainer IDs and the version are kept too; the
// profile's trainer, handed over at start-up, then takes their place.
void LoadWildPageSettings(const std::string& iniPath);
void SaveWildPageSettings(const std::string& iniPath);

class WildPage : public QWidget {
  Q_OBJECT
 public:
  explicit WildPage(QWidget* parent);

  // The list; filtersOff lists every frame whatever the filters say.
  void ListClick(bool filtersOff = false);
  void SearchClick();
  // Refills the location list for the chosen version and kind, and the day's
  // species and the species filter for the chosen location.
  void RefillLocations();
  void RefillSpecies();
  // Search row hand-overs.
  void SearchRowToTime(int row);
  void SearchRowToList(int row);
  // Selects and brings into view the list's row of the frame a hand-over
  // asked for.
  void ShowListFrame();
  // Whether a search row's date seed has its hour outside the part of the day
  // searched for, and the status's note that counts such rows.
  bool OutsideDayPart(const WildRow& r) const;
  std::string DayPartNote() const;
  // Says beside the shiny filter when it would use ID 0 and secret ID 0.
  void WarnShinyWithoutIds();
  // Every filter back to letting all through.
  void ResetFilters();
  // The inputs remembered in settei.ini, in the order they are set back, and
  // the texts they have when the page is new.
  static const std::vector<const char*>& SavedInputs();
  const std::vector<std::pair<std::string, std::string>>& Defaults() const { return defaults_; }

 public slots:
  // The profile's IDs and (for a D/P/Pt profile) its version.
  void takeTrainer(const Trainer& trainer);
  // A seed for the list, as the game's current seed; the list runs.
  void takeListSeed(uint32_t seed);

 signals:
  // A search row's date-shaped seed whose dates and times the user asked for,
  // with the frames from it to the row's seed.
  void dateSeedsForTimes(const std::vector<DateSeedChoice>& choices);

 private:
  // The page's parts, built once by the constructor.
  QGroupBox* BuildWhere();
  QGroupBox* BuildFilters();
  QWidget* BuildListTab();
  QWidget* BuildSearchTab();
  // Where and how, as the combos' values (the location unchecked).
  EncounterSettings Encounter() const;
  WildFilterForm FilterForm() const;
  // The run of the list's (or the search's) button.
  ToolRun& Run(bool search) const;
  // Starts `work` as the list's or the search's run; rows arrive in its table.
  void Start(bool search, uint64_t total, std::function<WildOutcome(RunProgress&, const WildRowsSink&)> work);

  QTabWidget* tools_ = nullptr;
  ResultTable* listTable_ = nullptr;
  ResultTable* searchTable_ = nullptr;
  ResultModel<WildRow>* listModel_ = nullptr;
  ResultModel<WildRow>* searchModel_ = nullptr;
  QProgressBar* listProgress_ = nullptr;
  QProgressBar* searchProgress_ = nullptr;
  std::vector<std::pair<std::string, std::string>> defaults_;
  // The part of the day (0 morning, 1 day, 2 night) the last grass search
  // was for; its rows whose date seed's hour lies in another are marked.
  int searchDayPart_ = -1;
  // The IVs each stat of the last search allowed (storage order), for the
  // note of a search its row limit cut short.
  std::array<uint32_t, 6> searchAllowed_{};
  // The list's frame to bring into view once its run ends (-1: none).
  int64_t scrollToFrame_ = -1;
  // The encounter and the band the search table's rows were made with.
  InputSnapshot searchMade_;
};
