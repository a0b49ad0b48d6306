#pragma once
#include <QObject>
#include <QWidget>
#include <memory>

#include "platform/outfile.h"
#include "sweetscent/sweetscent.h"

// The "list2" page: the Sweet Scent simulator with its filters, map lists,
// start points, the time-adjustment search and the IV range buttons.
void BuildList2Page(QWidget* page);

// The page's handlers. Its two runs (the list, the time-adjustment search)
// are tool runs of their buttons; the start point and the even-only box they
// read while they last are the page's live choices.
class List2Page : public QObject {
  Q_OBJECT
 public:
  explicit List2Page(QWidget* page);

  void L2EncountTypeChange();
  void L2MapListChange();
  void L2MapListWaterChange();
  void L2AbiListChange();
  void Button29Click();
  void Button32Click();
  void Button36Click();
  void Button27Click();
  void Button33Click();
  void Button34Click();
  void Button30Click();

 private:
  SweetScentForm ReadForm() const;
  int CheckedStartPoint() const;  // number of the checked start point, 1-4
  void UpdateStartPoint();

  QWidget* page_;
  std::shared_ptr<LiveChoices> live_ = std::make_shared<LiveChoices>();
};
