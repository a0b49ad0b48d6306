#pragma once
// The GBA page's egg tab: the daycare eggs of Ruby/Sapphire, FireRed/
// LeafGreen and Emerald listed by held and pick-up advance, and searched by
// what the egg is (gbaegg engine).
#include <QProgressBar>
#include <QWidget>
#include <string>

#include "core/trainer.h"
#include "gbaegg/form.h"
#include "gbaegg/gbaegg.h"
#include "platform/qt/resulttable.h"
#include "platform/qt/runner.h"

class GbaEggTab : public QWidget {
  Q_OBJECT
 public:
  explicit GbaEggTab(QWidget* parent);

  void ListClick();
  void SearchClick();
  // A row of the table listed at its seeds, advances, redraws and timing.
  void RowToList(int row);

 public slots:
  // The profile's IDs (the eggs' shininess) and its game when it is a GBA game.
  void takeTrainer(const Trainer& t);

 private:
  void GameChanged();
  GbaFamily Family() const;
  GbaEggSetupForm SetupForm() const;
  GbaEggFilterForm FilterForm() const;
  EmeraldFramesForm FramesForm() const;
  ToolRun& Run(bool search) const;
  void Start(bool search, std::function<GbaEggOutcome(RunProgress&, const GbaEggSink&)> work);

  ResultTable* table_ = nullptr;
  ResultModel<GbaEggRow>* model_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

// The tab's inputs in settei.ini, section "GbaEgg" (a fresh start writes nothing).
void LoadGbaEggTabSettings(const std::string& iniPath);
void SaveGbaEggTabSettings(const std::string& iniPath);
