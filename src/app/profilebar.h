#pragma once
// The trainer selector at the top of the window: choosing a profile fills the
// ID and secret ID edits of every page (and the game version where a page has
// one); typing into those edits changes no profile until "IDを保存".
#include <QComboBox>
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
  void Store();

  ProfileSet set_;
  QComboBox* list_;
  QComboBox* version_;
};
