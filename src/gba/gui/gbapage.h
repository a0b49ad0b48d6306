#pragma once
#include <QGroupBox>
#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "core/identify_ranges.h"
#include "core/trainer.h"
#include "gba/form.h"
#include "gba/gba.h"
#include "platform/qt/pagekit.h"
#include "platform/qt/resulttable.h"
#include "platform/qt/runner.h"

// The "GBA" page: wild and fixed encounters of Ruby, Sapphire, Emerald,
// FireRed and LeafGreen frame by frame from an initial seed, and the frames
// (from the game's initial seeds) an encounter with wanted IVs comes from.
void BuildGbaPage(QWidget* page);

// The page's inputs in settei.ini, section "Gba". A fresh start writes
// nothing there: a key is written once it differs from its default or is
// already in the file. The trainer IDs belong to the profile.
void LoadGbaPageSettings(const std::string& iniPath);
void SaveGbaPageSettings(const std::string& iniPath);

class GbaPage : public QWidget {
  Q_OBJECT
 public:
  explicit GbaPage(QWidget* parent);

  // The list; filtersOff lists every frame whatever the filters say (a row
  // looked at with the frames around it).
  void ListClick(bool filtersOff = false);
  void SearchClick();
  void SeedToTimeClick();
  // A search row's frame shown in the page's list (its initial seed, the
  // frames around it, no filter, the row selected), with the encounter the
  // search was made for.
  void SearchRowToList(int row);
  // A search row's initial seed in the seed → time tool.
  void SearchRowToTime(int row);

 public slots:
  // The profile's IDs, and its game when it is a GBA game.
  void takeTrainer(const Trainer& t);
  // IV sets (and the Hidden Power) the search looks for.
  void takeIvSets(const IvNarrowing& n);

 private:
  QGroupBox* BuildWhere();
  QGroupBox* BuildInitial();
  QGroupBox* BuildFilters();
  QWidget* BuildListTab();
  QWidget* BuildSearchTab();
  QWidget* BuildClockTab();
  // Choices that follow others.
  void GameChanged();
  void TargetChanged();
  void RefillLocations();
  void RefillKinds();
  void RefillTemplates();
  void RefillSpecies();
  void ShowClockSeed();
  GbaGame Game() const;
  bool Fixed() const;
  GbaPlaceForm Place() const;
  GbaFilterForm FilterForm() const;
  GbaInitialForm InitialForm() const;
  ToolRun& Run(bool search) const;
  // A fresh model of the columns the run shows, in the tab's table.
  ResultModel<GbaRow>* NewModel(bool search);
  // allowed: a search's IV sets (storage order), for the note of a search its
  // row limit cut short.
  void Start(bool search, std::function<GbaOutcome(RunProgress&, const GbaRowsSink&)> work,
             const std::array<uint32_t, 6>& allowed = {});

  QTabWidget* tools_ = nullptr;
  ResultTable* listTable_ = nullptr;
  ResultTable* searchTable_ = nullptr;
  ResultModel<GbaRow>* listModel_ = nullptr;
  ResultModel<GbaRow>* searchModel_ = nullptr;
  QProgressBar* listProgress_ = nullptr;
  QProgressBar* searchProgress_ = nullptr;
  // What the search table's rows were made for: the encounter and the
  // initial seeds as the search read them.
  InputSnapshot searchMade_;
  // The frame the list selects once it has run (-1: none).
  int64_t selectFrame_ = -1;
};
