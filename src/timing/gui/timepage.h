#pragma once
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/qt/resulttable.h"
#include "timing/form.h"
#include "timing/timing.h"

// The "time" page: seed to times, the calibration grid, Chatot, trainer IDs.
void BuildTimePage(QWidget* page);

// The page's inputs in settei.ini, section "Time". A fresh start writes
// nothing there: a key is written once it differs from its default or is
// already in the file. The years always start at this year.
void LoadTimePageSettings(const std::string& iniPath);
void SaveTimePageSettings(const std::string& iniPath);

class TimePage : public QWidget {
  Q_OBJECT
 public:
  explicit TimePage(QWidget* parent);
  ~TimePage() override;

  // Tool 1 with seed, run, and this page's tab (and tool 1's) made current.
  Q_INVOKABLE void receiveSeed(quint32 seed);

  void SeedToTimeClick();
  void CalibrateClick(HitKind hit);
  void ChatotClick();
  void ChatotFindClick();
  void IdSearchClick();
  // Row hand-overs.
  void TimeRowToCalibration(int row);
  void TimeRowToListSeed(int row);
  void IdRowToTimes(int row);

  bool IdSearchRunning() const { return idRunning_; }

 private:
  void ShowTool(int index);
  void IdSearchEnded(int64_t generation, IdSearchOutcome outcome);
  void StopIdSearch();
  void UpdateIdProgress();

  QTabWidget* tools_ = nullptr;
  ResultTable* timeTable_ = nullptr;
  ResultTable* calTable_ = nullptr;
  ResultTable* chatotTable_ = nullptr;
  ResultTable* chatotFindTable_ = nullptr;
  ResultTable* idTable_ = nullptr;
  ResultModel<TimeRow>* timeModel_ = nullptr;
  ResultModel<GridRow>* calModel_ = nullptr;
  ResultModel<ChatotRow>* chatotModel_ = nullptr;
  ResultModel<ChatotMatch>* chatotFindModel_ = nullptr;
  ResultModel<IdRow>* idModel_ = nullptr;
  QProgressBar* idProgress_ = nullptr;
  QTimer idTimer_;

  // The ID search's worker thread.
  std::thread idThread_;
  IdSearchControl idControl_;
  int64_t idTotal_ = 0;
  int64_t idGeneration_ = 0;
  bool idRunning_ = false;
};
