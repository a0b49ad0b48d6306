#pragma once
#include <QProgressBar>
#include <QWidget>
#include <cstdint>
#include <string>

#include "core/identify_ranges.h"
#include "core/trainer.h"
#include "ivcalc/form.h"
#include "platform/qt/resulttable.h"

// The "iv" page: from the stats a caught creature shows to the IVs each stat
// may have, and from those sets to the seeds that make the creature.
void BuildIvCalcPage(QWidget* page);

// The page's inputs in settei.ini, section "IvCalc". A fresh start writes
// nothing there: a key is written once it differs from its default or is
// already in the file. The trainer IDs belong to the profile.
void LoadIvCalcPageSettings(const std::string& iniPath);
void SaveIvCalcPageSettings(const std::string& iniPath);

class IvCalcPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLines = 4;  // lines of stats the page offers

  explicit IvCalcPage(QWidget* parent);

  void CalcClick();
  void IdentifyClick();
  void SearchSetsClick();
  // Shows the next line of stats; ShowFilledLines shows every line holding
  // stats (after the settings are read).
  void AddLine();
  void ShowFilledLines();
  // Identification row hand-overs.
  void RowToList(int row);
  void RowToCalibration(int row);
  void RowToInverseList(int row);

 public slots:
  void takeTrainer(const Trainer& t);

 signals:
  // A row's seed for the list page's STEP-2 seed.
  void seedForList(uint32_t seed);
  // A row's seed for the time page's calibration as the seed that came out.
  void seedForCalibration(uint32_t seed);
  // A row's seed whose inverse list the user asked for.
  void seedForInverseList(uint32_t seed);
  // The IV sets the stats leave, for a searcher's IV inputs.
  void ivSetsForSearch(const IvNarrowing& ivs);

 private:
  QWidget* BuildInputs();
  QWidget* BuildResults();
  QWidget* BuildIdentify();
  IvCalcForm ReadForm() const;
  // Reads the inputs, computes and shows the sets (or the error); the request
  // read and the result.
  IvCalcResult Calculate(IvCalcRequest& rq);
  void ShowResult(const IvCalcResult& r);
  std::string EditText(const QString& name) const;

  int shownLines_ = 1;
  ResultTable* table_ = nullptr;
  ResultModel<IdentifyRangesRow>* model_ = nullptr;
  QProgressBar* progress_ = nullptr;
};
