#pragma once
// Long runs of the window's tools on worker threads. A run belongs to its
// tool's button: while it lasts the button reads "中断" and a click on it asks
// the run to stop; a second run of the same tool cannot start. The window's
// status bar shows the share done and the rate of the newest run. What the
// run leaves (memo lines, messages, the file opened) is shown once it has
// ended, on the window's thread.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/progress.h"
#include "platform/qt/resulttable.h"

class QAbstractButton;
class QProgressBar;
class QStatusBar;
class QWidget;

inline constexpr const char* kStopCaption = "中断";

// A line in the window's status bar (what a click did, when nothing else shows it).
void ShowStatusMessage(const std::string& text);
// "<path> に N 行を書き出しました": the status bar's line once a file run has
// written its file.
std::string WrittenText(const std::string& path, uint64_t lines);
// "中断しました (N 行目まで)": the memo's line for a run stopped after n lines.
std::string StoppedText(uint64_t lines);
// A line into a memo (when not null) and the status bar's message.
void ReportStopped(const char* memo, const std::string& text);

// A page's own bar (0 to 1000) set to the share of the run done; left as it
// is while the run's total is not known.
void ShowShare(QProgressBar* bar, const RunProgress& p);
// A page's bar at the start of a run: empty, showing the share again.
void ResetShare(QProgressBar* bar);
// A page's bar once a run of rows has ended: full when it went through, its
// share and "上限 N 件で打ち切り" when it stopped at its row limit (rows).
void ShowRowsEnd(QProgressBar* bar, bool truncated, uint64_t rows);
// "中断しました (N 件)": a stopped run of rows, with the rows it kept.
std::string StoppedRowsText(uint64_t rows);

// A page's bar and status label at the start of a run of rows ("計算中…"),
// and at its end: a stopped run's kept rows (on the status bar too), else the
// count with limitNote after it when the run stopped at its row limit.
void BeginTableRun(QProgressBar* bar, const char* status);
void EndTableRun(QProgressBar* bar, const char* status, bool stopped, bool truncated, uint64_t rows,
                 const std::string& limitNote);

// The status bar of the window: StatusBar with RunProgress and RunRate.
QStatusBar* MakeRunStatusBar(QWidget* parent);

class ToolRun final : public QObject {
  Q_OBJECT
 public:
  // unit: what the progress counts, for the rate ("行", "シード", "個").
  ToolRun(QAbstractButton* button, const char* unit);
  ~ToolRun() override;  // stops the run and waits for it
  // The run of the window's button of that name, made on first use.
  static ToolRun& Of(const char* buttonName, const char* unit);
  static ToolRun& Of(QAbstractButton* button, const char* unit);

  bool Running() const { return running_; }
  // Starts work on a thread of its own; done runs on the window's thread once
  // work has returned, whether it ran to its end or was stopped.
  // An exception work throws ends the run: its message is shown, then done
  // runs. tick, when given, runs on the window's thread every 100 ms while the
  // run lasts (a page's own counter of what the run has done).
  void Start(std::function<void(RunProgress&)> work, std::function<void(const RunProgress&)> done,
             std::function<void(const RunProgress&)> tick = nullptr);
  // A run that hands its rows back in batches: the model is emptied, each
  // batch is appended on the window's thread in order, and done gets what
  // work returned once the last batch is in.
  template <class Row, class Outcome>
  void StartRows(ResultModel<Row>* model,
                 std::function<Outcome(RunProgress&, const std::function<void(std::vector<Row>&&)>&)> work,
                 std::function<void(const Outcome&, const RunProgress&)> done,
                 std::function<void(const RunProgress&)> tick = nullptr);
  // Asks the run to stop; it ends at its next check point.
  void Stop() { progress_.stop = true; }
  // Stops the run, waits for it and shows what it left.
  void StopAndWait();
  // Runs f on the window's thread, in order with the run's other posts and
  // its end (from the worker: the memo lines of a running search).
  void Post(std::function<void()> f);

  // Every run: stopped and waited for (the window closes).
  static void StopAndWaitAll();
  static bool AnyRunning();
  // The newest run that is running, or null.
  static ToolRun* Newest();
  const RunProgress& Progress() const { return progress_; }
  double Seconds() const { return clock_.elapsed() / 1000.0; }
  const std::string& Unit() const { return unit_; }

 private:
  void Finish();

  QPointer<QAbstractButton> button_;
  QString caption_;
  std::string unit_;
  RunProgress progress_;
  std::thread thread_;
  std::function<void(const RunProgress&)> done_;
  bool running_ = false;
  QElapsedTimer clock_;
  uint64_t order_ = 0;
  std::string error_;
  std::function<void(const RunProgress&)> tick_;
  QObject* ticker_ = nullptr;
};

template <class Row, class Outcome>
void ToolRun::StartRows(ResultModel<Row>* model,
                        std::function<Outcome(RunProgress&, const std::function<void(std::vector<Row>&&)>&)> work,
                        std::function<void(const Outcome&, const RunProgress&)> done,
                        std::function<void(const RunProgress&)> tick) {
  if (running_) return;
  model->Clear();
  auto outcome = std::make_shared<Outcome>();
  QPointer<ResultModel<Row>> target(model);
  Start(
      [this, target, outcome, work = std::move(work)](RunProgress& p) {
        *outcome = work(p, [this, target](std::vector<Row>&& rows) {
          Post([target, rows = std::move(rows)]() mutable {
            if (target) target->Append(std::move(rows));
          });
        });
      },
      [outcome, done = std::move(done)](const RunProgress& p) { done(*outcome, p); }, std::move(tick));
}

// A run of rows into a page's table with the page's own bar (its share while
// the run lasts) and status label (BeginTableRun, EndTableRun); limitNote
// says what a run its row limit cut short left out; after, when given, runs
// once the run's rows are all in (a row to select).
template <class Row, class Outcome>
void StartTableRun(ToolRun& run, ResultModel<Row>* model, QProgressBar* bar, const char* status,
                   std::function<Outcome(RunProgress&, const std::function<void(std::vector<Row>&&)>&)> work,
                   std::function<std::string(const Outcome&)> limitNote, std::function<void()> after = nullptr) {
  BeginTableRun(bar, status);
  QPointer<QProgressBar> shown(bar);
  run.StartRows<Row, Outcome>(
      model, std::move(work),
      [shown, status, limitNote, after = std::move(after)](const Outcome& out, const RunProgress&) {
        EndTableRun(shown, status, out.stopped, out.truncated, out.rows, out.truncated ? limitNote(out) : "");
        if (after) after();
      },
      [shown](const RunProgress& p) {
        if (shown) ShowShare(shown, p);
      });
}

// What a run that writes one file shows when it has ended: a failed write
// names the file, a stopped run says how many lines it kept, else the file
// opens. memo: where those lines go (null: a message box for the failed write
// and the status bar for the stop).
struct FileRunEnd {
  const char* memo = nullptr;
  std::function<void()> before;                            // runs first on the window's thread, if given
  bool openStopped = false;                                // a stopped run's file opens too
  std::function<void(const RunProgress&)> tick = nullptr;  // as ToolRun::Start's
};

class OutputFile;
// Starts a run that writes `file` (already open): write returns false when it
// could not write all it meant to; the file is closed on the worker and its
// whole lines counted into the progress.
void StartFileRun(ToolRun& run, std::shared_ptr<OutputFile> file, std::function<bool(RunProgress&)> write,
                  FileRunEnd end);
