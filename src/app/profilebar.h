#pragma once
// The trainer selector at the top of the window, with the profile's own ID,
// secret ID and game: choosing a profile fills the ID and secret ID edits of
// every page (and the game version where a page has one); "IDを保存" and
// "追加" take the bar's own fields. An ID typed on a page changes that page
// only, until a profile is chosen again.
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "app/profiles.h"
#include "core/trainer.h"

class ProfileBar final : public QWidget {
  Q_OBJECT
 public:
  // Reads the profiles from the settings file.
  explicit ProfileBar(QWidget* parent);

  const ProfileSet& Profiles() const { return set_; }
  // The current profile as the pages take it.
  Trainer Current() const;
  // Hands the current profile to the pages (the window calls it once the
  // pages have read their settings).
  void Announce() { emit trainerChosen(Current()); }

 public slots:
  // An ID, secret ID and game found elsewhere, into the bar's own fields:
  // "IDを保存" keeps them in the current profile, "追加" in a new one.
  void takeIds(const Trainer& trainer);

 signals:
  // The current profile, whenever it is chosen, saved or changed.
  void trainerChosen(const Trainer& trainer);

 private:
  void Choose(int index);  // the user picked a profile
  void SaveIds();
  void Add();
  void Rename();
  void Remove();
  // Fills the edits of every page from the current profile.
  void Apply();
  void Refill();
  // Writes the profiles into the settings file at once.
  bool Store();  // false (said) when settei.ini cannot be written

  ProfileSet set_;
  QComboBox* list_;
  QComboBox* version_;
  QLineEdit* tid_;
  QLineEdit* sid_;
};
