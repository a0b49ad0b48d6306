#pragma once
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "core/trainer.h"
#include "honey/form.h"
#include "honey/honey.h"
#include "honey/radar.h"
#include "platform/qt/pagekit.h"
#include "platform/qt/resulttable.h"
#include "platform/qt/runner.h"

class RadarGrid;

// The "honey" page: honey trees (the Munchlax trees of the trainer, what
// slathered honey gives, the honey battle and the seeds of a wanted one) and
// the Poké Radar (the patches drawn on a grid, a patch's creature, the chain's
// next step and the frames of a shiny patch).
void BuildHoneyPage(QWidget* page);

// The page's inputs in settei.ini, section "Honey". A key is written once it
// differs from its default or is already in the file; the trainer IDs and the
// version belong to the profile.
void LoadHoneyPageSettings(const std::string& iniPath);
void SaveHoneyPageSettings(const std::string& iniPath);

class HoneyPage : public QWidget {
  Q_OBJECT
 public:
  explicit HoneyPage(QWidget* parent);

  void SlatherClick();
  void BattleClick();
  void SearchClick();
  void PatchesClick();
  void CreatureClick();
  void PlanClick();
  // The battle tools take a slathering row's group and slot.
  void SlatherRowToBattle(int row);
  // The chain's next patches after a battle with the creature of that row.
  void StepAfterCreature(int row);
  RadarGrid* Grid() const { return grid_; }

 public slots:
  // The profile's IDs, and its game when it is a DS one.
  void takeTrainer(const Trainer& t);

 signals:
  // A row's date-shaped seed whose dates and times the user asked for.
  void seedForTimes(uint32_t seed);

 private:
  InputSnapshot slatherMade_;  // the inputs the slathering table's rows were made with
  QWidget* BuildTrainerRow();
  QWidget* BuildHoneyTab();
  QWidget* BuildSlatherTab(QWidget* parent);
  QWidget* BuildBattleTab(QWidget* parent);
  QWidget* BuildBattleListTab(QWidget* parent);
  QWidget* BuildSearchTab(QWidget* parent);
  QWidget* BuildRadarTab();
  QWidget* BuildPatchesTab(QWidget* parent);
  QWidget* BuildCreatureTab(QWidget* parent);
  QWidget* BuildPlanTab(QWidget* parent);
  // A tool's progress bar, status line, table and CSV button below its inputs.
  template <class Row>
  ResultModel<Row>* AddResults(QWidget* tab, const char* prefix, const char* csvName,
                               const std::vector<TableColumn<Row>>& cols);

  void ShowMunchlaxTrees();
  void RefillSlots();
  void RefillLocations();
  void ShowSetup(const RadarSetup& s, const std::string& caption);

  HoneyFilterForm FilterForm() const;
  DateWindowForm Window() const;
  int Version() const;
  uint8_t Rings() const;

  // Starts a run of the tool whose widgets carry prefix; its rows arrive in
  // model. limitNote: what the status says of a run its row limit cut short.
  template <class Row, class Outcome>
  void Start(const char* prefix, ResultModel<Row>* model,
             std::function<Outcome(RunProgress&, const std::function<void(std::vector<Row>&&)>&)> work,
             std::function<void()> after = nullptr, std::function<std::string(const Outcome&)> limitNote = nullptr);

  ResultModel<SlatherRow>* slatherModel_ = nullptr;
  ResultModel<HoneyBattleRow>* battleModel_ = nullptr;
  ResultModel<HoneyBattleRow>* searchModel_ = nullptr;
  ResultModel<RadarListRow>* patchesModel_ = nullptr;
  ResultModel<PatchCreatureRow>* creatureModel_ = nullptr;
  ResultModel<RadarPlanRow>* planModel_ = nullptr;
  RadarGrid* grid_ = nullptr;
  QLabel* gridCaption_ = nullptr;
  // What the last list of creatures and plan were made with.
  PatchCreatureListRequest creatureRequest_;
  RadarPlanRequest planRequest_;
  int creatureChain_ = 0;
};
