#pragma once
#include <QObject>
#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/outfile.h"
#include "sweetscent/sweetscent.h"

// The "list2" page: the Sweet Scent simulator with its filters, map lists,
// start points, the time-adjustment search and the IV range buttons.
void BuildList2Page(QWidget* page);

// The page's handlers and its two runs. Each run works on a thread of its
// own; the window stays usable, the run's button stops it, and results come
// back through queued signals. Destroying the page stops and joins both runs.
class List2Page : public QObject {
  Q_OBJECT
 public:
  explicit List2Page(QWidget* page);
  ~List2Page() override;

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

 signals:
  void runEnded(int which);
  void lineCountChanged();

 private:
  struct Run {
    std::thread thread;
    RunControl control;
    std::atomic<bool> running{false};
    std::atomic<bool> writeOk{true};
    std::atomic<int> lines{0};
    std::atomic<bool> labelPending{false};
    std::unique_ptr<OutputFile> file;
  };
  enum { kList = 0, kSearch = 1 };

  SweetScentForm ReadForm() const;
  int CheckedStartPoint() const;  // number of the checked start point, 1-4
  void UpdateStartPoint();
  // Creates the output file; false (and the message shown) when it cannot.
  bool OpenOutput(Run& run, const char* name, OutputFile::Writing writing);
  void Start(int which, std::function<void(Run&)> body);
  void OnRunEnded(int which);
  void OnLineCountChanged();
  void StopAndJoin(Run& run);

  QWidget* page_;
  Run runs_[2];
};
