#pragma once
#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/datewalk.h"
#include "core/identify_ranges.h"
#include "core/trainer.h"
#include "fixed/fixed.h"
#include "fixed/form.h"
#include "platform/qt/pagekit.h"
#include "platform/qt/resulttable.h"
#include "platform/qt/runner.h"

// The "static" page: the fixed encounters of D/P/Pt frame by frame, the seeds
// a creature with wanted IVs comes from, and the Manaphy egg.
void BuildStaticPage(QWidget* page);

// The page's inputs in settei.ini, section "Static". A fresh start writes
// nothing there: a key is written once it differs from its default or is
// already in the file. The trainer IDs and the version belong to the profile.
void LoadStaticPageSettings(const std::string& iniPath);
void SaveStaticPageSettings(const std::string& iniPath);

class StaticPage : public QWidget {
  Q_OBJECT
 public:
  explicit StaticPage(QWidget* parent);

  // The list; filtersOff lists every frame whatever the filters say.
  void ListClick(bool filtersOff = false);
  void SearchClick();
  void ManaphyIvsClick();
  void ManaphyHatchClick();
  // The templates of the chosen version, grouped; the leads and the route
  // picks the chosen template allows, and its note.
  void RefillTemplates();
  void TemplateChanged();
  // Search row hand-overs.
  void SearchRowToTime(int row);
  void SearchRowToList(int row);
  void SearchRowDates(int row);
  void DatesRowToTime(int row);
  void DatesRowToList(int row);

 public slots:
  // The profile's IDs, and its version when it is a DS game.
  void takeTrainer(const Trainer& t);
  // A seed back from the time page into the list: the row last sent there
  // is listed at its frame when the seed is its date seed.
  void takeSeed(uint32_t seed);
  // The IV calculator's sets into the search's IV edits (and its Hidden
  // Power when known), the search shown.
  void takeIvSets(const IvNarrowing& n);

 signals:
  // A row's date-shaped seed whose dates and times the user asked for.
  void seedForTimes(uint32_t seed);

 private:
  QWidget* BuildWhere();
  QWidget* BuildFilters();
  QWidget* BuildListTab();
  QWidget* BuildSearchTab();
  QWidget* BuildManaphyTab();
  // The chosen template (index into kStaticTemplates), -1 when none.
  int Template() const;
  StaticFilterForm FilterForm() const;
  DateSeedShape DateShape() const;
  ToolRun& Run(bool search) const;
  void Start(bool search, std::function<StaticOutcome(RunProgress&, const StaticRowsSink&)> work);
  // Lists the row's creature from its date seed, the frames around it
  // without the filters, the row selected, for the IDs the search had.
  void ListRow(const StaticRow& r);
  // Sends the row's date seed to the time page, remembering the row.
  void RowToTime(const StaticRow& r);

  QTabWidget* tools_ = nullptr;
  ResultTable* listTable_ = nullptr;
  ResultTable* searchTable_ = nullptr;
  ResultTable* datesTable_ = nullptr;
  ResultModel<StaticRow>* listModel_ = nullptr;
  ResultModel<StaticRow>* searchModel_ = nullptr;
  ResultModel<DateSeedHit>* datesModel_ = nullptr;
  QProgressBar* listProgress_ = nullptr;
  QProgressBar* searchProgress_ = nullptr;
  StaticRow datesOf_;                // the search row whose date seeds the dates table shows
  std::optional<StaticRow> atTime_;  // the row last sent to the time page
  InputSnapshot searchMade_;         // the encounter's inputs the search table's rows were made with
  int64_t selectFrame_ = -1;         // the frame the list selects once it has run
};
