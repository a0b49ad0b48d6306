#pragma once
// The GBA page's trainer ID tab: the IDs and secret IDs of a new game of
// Ruby/Sapphire, FireRed/LeafGreen and Emerald by advance, and the seeds and
// advances that give a wanted pair (gbaegg engine). A chosen pair goes to the
// trainer profile.
#include <QProgressBar>
#include <QWidget>
#include <string>

#include "core/trainer.h"
#include "gbaegg/form.h"
#include "gbaegg/gbaegg.h"
#include "platform/qt/resulttable.h"
#include "platform/qt/runner.h"

class GbaIdTab : public QWidget {
  Q_OBJECT
 public:
  explicit GbaIdTab(QWidget* parent);

  void ListClick();
  void SearchClick();
  // The row's ID and secret ID, with its game, handed to the profile.
  void RowToProfile(int row);

 signals:
  void idsForProfile(const Trainer& trainer);

 private:
  void GameChanged();
  GbaFamily Family() const;
  ToolRun& Run(bool search) const;
  void Start(bool search, std::function<GbaIdOutcome(RunProgress&, const GbaIdSink&)> work);

  ResultTable* table_ = nullptr;
  ResultModel<GbaIdRow>* model_ = nullptr;
  QProgressBar* progress_ = nullptr;
  GbaFamily shown_ = GbaFamily::Emerald;  // the game of the rows in the table
};

// The tab's inputs in settei.ini, section "GbaId".
void LoadGbaIdTabSettings(const std::string& iniPath);
void SaveGbaIdTabSettings(const std::string& iniPath);
