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
#include <string>
#include <thread>

#include "platform/progress.h"

class QAbstractButton;
class QStatusBar;
class QWidget;

inline constexpr const char* kStopCaption = "中断";

// "中断しました (N 行目まで)": the memo's line for a run stopped after n lines.
std::string StoppedText(uint64_t lines);
// A line into a memo (when not null) and the status bar's message.
void ReportStopped(const char* memo, const std::string& text);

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

  bool Running() const { return running_; }
  // Starts work on a thread of its own; done runs on the window's thread once
  // work has returned, whether it ran to its end or was stopped.
  void Start(std::function<void(RunProgress&)> work, std::function<void(const RunProgress&)> done);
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
};
