#pragma once
#include <QObject>
#include <QWidget>
#include <cstdint>

// The inheritance group of the "gomi" page: random date seeds tried until an
// egg with wanted IVs appears, and the continuous list from one seed.
QWidget* BuildInheritanceGroup(QWidget* page);

// What the group takes from other pages; the window wires it up where it
// builds its pages.
class InheritanceHandOvers : public QObject {
  Q_OBJECT
 public:
  explicit InheritanceHandOvers(QWidget* group);

 public slots:
  // Puts seed into the continuous list's initial seed (List2ZureSeed).
  void takeSeed(uint32_t seed);

 signals:
  // The group wants its page to be the window's current page.
  void wantShown();
};

// "計算開始": the random date seed search into output/idenlist.txt.
void Button21Click();
// "出力": the eggs of 20,000 consecutive seeds into "output/idenlist 連続.txt".
void Button28Click();

// The random state of the date seeds, kept by the window: set from the
// settings file at start-up, stepped by every search trial, saved at the end.
uint32_t& DateSeedState();
