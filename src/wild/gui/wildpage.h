#pragma once
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <thread>

#include "platform/qt/resulttable.h"
#include "wild/form.h"
#include "wild/wild.h"

// The "wild" page: every wild encounter of D/P/Pt frame by frame, and the
// seeds an encounter with wanted IVs comes from.
void BuildWildPage(QWidget* page);

// The page's inputs in settei.ini, section "Wild". A fresh start writes
// nothing there: a key is written once it differs from its default or is
// already in the file. The trainer IDs and the version belong to the profile.
void LoadWildPageSettings(const std::string& iniPath);
void SaveWildPageSettings(const std::string& iniPath);

class WildPage : public QWidget {
  Q_OBJECT
 public:
  explicit WildPage(QWidget* parent);
  ~WildPage() override;

  void ListClick();
  void SearchClick();
  bool Running() const { return running_ != Job::None; }
  // Refills the location list for the chosen version and kind, and the day's
  // species and the species filter for the chosen location.
  void RefillLocations();
  void RefillSpecies();
  // Search row hand-overs.
  void SearchRowToTime(int row);
  void SearchRowToList(int row);

 private:
  enum class Job { None, List, Search };
  WildEncounterForm EncounterForm() const;
  WildFilterForm FilterForm() const;
  // Starts `work` on the worker thread for `job`; rows arrive in `model`.
  void Start(Job job, ResultModel<WildRow>* model, int64_t total,
             std::function<WildOutcome(WildControl&, const WildRowsSink&)> work);
  void Stop();
  void Ended(int64_t generation, WildOutcome outcome);
  void UpdateProgress();
  QProgressBar* Progress() const;
  const char* RunButton() const;
  const char* Status() const;

  QTabWidget* tools_ = nullptr;
  ResultTable* listTable_ = nullptr;
  ResultTable* searchTable_ = nullptr;
  ResultModel<WildRow>* listModel_ = nullptr;
  ResultModel<WildRow>* searchModel_ = nullptr;
  QProgressBar* listProgress_ = nullptr;
  QProgressBar* searchProgress_ = nullptr;
  QTimer timer_;

  std::thread thread_;
  WildControl control_;
  Job running_ = Job::None;
  int64_t total_ = 0;
  int64_t generation_ = 0;
};
