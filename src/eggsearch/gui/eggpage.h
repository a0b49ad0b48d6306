#pragma once
#include <QProgressBar>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "core/eggpid.h"
#include "core/trainer.h"
#include "eggsearch/eggsearch.h"
#include "eggsearch/form.h"
#include "platform/qt/resulttable.h"

// The "egg" page: the dates, times and delays whose boot gives a wanted egg,
// its PID when it is made, its IVs when it is picked up, or both.
void BuildEggPage(QWidget* page);

// The page's inputs in settei.ini, section "EggSearch". A fresh start writes
// nothing there: a key is written once it differs from its default or is
// already in the file. The trainer IDs belong to the profile.
void LoadEggPageSettings(const std::string& iniPath);
void SaveEggPageSettings(const std::string& iniPath);

class EggPage : public QWidget {
  Q_OBJECT
 public:
  explicit EggPage(QWidget* parent);

  void SearchClick();
  // Enables the filters the chosen part uses.
  void PartChanged();
  // The page's texts as the reader takes them.
  BootEggForm Texts() const;
  // Row hand-overs: the row's initial seed.
  void RowToTime(int row);
  void RowToCalibration(int row);
  void RowToEggPidList(int row);
  void RowToEggIvList(int row);

 public slots:
  // The profile's IDs into the shiny test's edits.
  void takeTrainer(const Trainer& t);

 signals:
  // A row's initial seed whose dates, times and delays the user asked for.
  void seedForTimes(uint32_t seed);
  // A row's initial seed as the calibration's hit seed.
  void seedForCalibration(const QString& seedText);
  // A row's initial seed as the first seed of the egg PID list, with the
  // international marriage and the trainer the search had.
  void seedForEggPidList(const EggPidListStart& start);
  // A row's initial seed as the initial seed of the continuous egg IV list.
  void seedForEggIvList(uint32_t seed);

 private:
  QWidget* BuildWhen();
  QWidget* BuildPidFilters();
  QWidget* BuildIvFilters();
  QWidget* BuildResults();
  uint32_t SeedOf(int row) const;

  ResultTable* table_ = nullptr;
  // What the table's rows were searched with (the hand-overs use it).
  BootEggRequest made_;
  ResultModel<BootEggRow>* model_ = nullptr;
  EggPart shown_ = EggPart::Pid;  // the part the table's columns are for
  QProgressBar* progress_ = nullptr;
};
