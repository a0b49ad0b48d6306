/*
 * Runs a tool's work on a worker thread and brings what it leaves back to the window's thread
 * through queued calls. Start launches the thread; rows and memo lines sent with Post and the
 * worker's closing call queue on the same object, so Finish comes after them, joins the thread,
 * restores the button and calls done. A registry of runs and a rising start number let the status
 * bar's timer find the newest run and let the closing window stop them all. The table and file
 * helpers supply the texts and bars shown around such runs.
 */
#include "platform/qt/runner.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"
#include "platform/qt/pagekit.h"

namespace {

// Filled by ToolRun's constructor and emptied by its destructor; it holds idle runs too, so
// callers check running_. The pointers are not owned.
std::vector<ToolRun*>& Runs() {
  static std::vector<ToolRun*> runs;
  return runs;
}
uint64_t g_order = 0;

QStatusBar* Bar() { return Form() ? Form()->findChild<QStatusBar*>("StatusBar") : nullptr; }

// "1234567" -> "1,234,567"
std::string Grouped(uint64_t v) {
  std::string s = std::to_string(v);
  // Works from the right so earlier positions stay valid; i > 0 avoids a leading comma: "123456"
  // gets one at 3 and stops at 0.
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
  return s;
}

// Polled by the status bar's timer. Relaxed loads are enough, since the counters are only
// displayed and nothing else is read on their strength.
void ShowNewest(QProgressBar* bar, QLabel* rate) {
  const ToolRun* run = ToolRun::Newest();
  if (!run) {
    bar->setRange(0, 1000);
    bar->setValue(0);
    rate->clear();
    return;
  }
  const RunProgress& p = run->Progress();
  const uint64_t done = p.done.load(std::memory_order_relaxed);
  const uint64_t total = p.total.load(std::memory_order_relaxed);
  if (total == 0) {
    bar->setRange(0, 0);  // busy, share not known
  } else {
    bar->setRange(0, 1000);
    // Clamping keeps a count that overshoots its total at 1000; multiplying first keeps the
    // fraction: 50 of 200 gives 250, where dividing first would give 0.
    bar->setValue(static_cast<int>(std::min<uint64_t>(done, total) * 1000 / total));
  }
  const double seconds = run->Seconds();
  // The average since the run started, not the momentary speed; 0 while the clock still reads no
  // time.
  const uint64_t perSecond = seconds > 0 ? static_cast<uint64_t>(static_cast<double>(done) / seconds) : 0;
  rate->setText(Q(Grouped(perSecond) + " " + run->Unit() + "/秒"));
}

}  // namespace

void ShowStatusMessage(const std::string& text) {
  if (QStatusBar* bar = Bar()) bar->showMessage(Q(text));
}

std::string WrittenText(const std::string& path, uint64_t lines) {
  return path + " に " + std::to_string(lines) + " 行を書き出しました";
}

std::string StoppedText(uint64_t lines) { return "中断しました (" + std::to_string(lines) + " 行目まで)"; }

void ReportStopped(const char* memo, const std::string& text) {
  if (memo) MemoAdd(memo, text);
  if (QStatusBar* bar = Bar()) bar->showMessage(Q(text));
}

void ShowShare(QProgressBar* bar, const RunProgress& p) {
  const uint64_t total = p.total.load(std::memory_order_relaxed);
  if (total == 0) return;
  bar->setValue(static_cast<int>(std::min<uint64_t>(p.done.load(std::memory_order_relaxed), total) * 1000 / total));
}

void ResetShare(QProgressBar* bar) {
  bar->resetFormat();
  bar->setValue(0);
}

void ShowRowsEnd(QProgressBar* bar, bool truncated, uint64_t rows) {
  if (!truncated) {
    bar->setValue(bar->maximum());
    return;
  }
  bar->setFormat(QString::fromStdString("上限 " + std::to_string(rows) + " 件で打ち切り"));
}

std::string StoppedRowsText(uint64_t rows) { return "中断しました (" + std::to_string(rows) + " 件)"; }

void BeginTableRun(QProgressBar* bar, const char* status) {
  ResetShare(bar);
  SetText(status, "計算中…");
}

void EndTableRun(QProgressBar* bar, const char* status, bool stopped, bool truncated, uint64_t rows,
                 const std::string& limitNote) {
  // A stop outranks the row limit, and the bar keeps the share it had reached.
  if (stopped) {
    SetText(status, StoppedRowsText(rows));
    ReportStopped(nullptr, StoppedRowsText(rows));
    return;
  }
  // StartTableRun passes a QPointer, so bar is null here if the page's bar was destroyed during
  // the run.
  if (bar) ShowRowsEnd(bar, truncated, rows);
  SetText(status, std::to_string(rows) + "件" + (truncated ? limitNote : std::string()));
}

QStatusBar* MakeRunStatusBar(QWidget* parent) {
  auto* status = new QStatusBar(parent);
  status->setObjectName("StatusBar");
  status->setSizeGripEnabled(false);
  auto* rate = new QLabel(status);
  rate->setObjectName("RunRate");
  QProgressBar* bar = MakeProgressBar(status, "RunProgress");
  bar->setMaximumWidth(240);
  status->addPermanentWidget(rate);
  status->addPermanentWidget(bar);
  auto* timer = new QTimer(status);
  timer->setInterval(200);
  QObject::connect(timer, &QTimer::timeout, status, [bar, rate] { ShowNewest(bar, rate); });
  timer->start();
  return status;
}

// The button is the QObject parent: it deletes the run with itself, and Of finds the run again
// among its children.
ToolRun::ToolRun(QAbstractButton* button, const char* unit)
    : QObject(button), button_(button), caption_(button->text()), unit_(unit) {
  Runs().push_back(this);
}

ToolRun::~ToolRun() {
  // The worker uses this object's members, so it must have ended before they are destroyed;
  // destroying a joinable std::thread would also terminate the program.
  progress_.stop = true;
  if (thread_.joinable()) thread_.join();
  auto& runs = Runs();
  runs.erase(std::remove(runs.begin(), runs.end(), this), runs.end());
}

ToolRun& ToolRun::Of(const char* buttonName, const char* unit) { return Of(Ctl<QAbstractButton>(buttonName), unit); }

ToolRun& ToolRun::Of(QAbstractButton* button, const char* unit) {
  // An existing run keeps the unit it was made with; the argument counts only on first use.
  if (auto* run = button->findChild<ToolRun*>(QString(), Qt::FindDirectChildrenOnly)) return *run;
  return *new ToolRun(button, unit);
}

void ToolRun::Start(std::function<void(RunProgress&)> work, std::function<void(const RunProgress&)> done,
                    std::function<void(const RunProgress&)> tick) {
  if (running_) return;
  if (thread_.joinable()) thread_.join();
  progress_.stop = false;
  progress_.halted = false;
  progress_.done = 0;
  progress_.total = 0;
  progress_.lines = 0;
  error_.clear();
  done_ = std::move(done);
  tick_ = std::move(tick);
  if (tick_) {
    auto* timer = new QTimer(this);
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, [this] {
      if (tick_) tick_(progress_);
    });
    timer->start();
    ticker_ = timer;
  }
  running_ = true;
  order_ = ++g_order;
  clock_.start();
  if (button_) {
    // Read anew at each start, so a caption changed between runs is the one Finish puts back.
    caption_ = button_->text();
    button_->setText(Q(kStopCaption));
  }
  if (QStatusBar* bar = Bar()) bar->clearMessage();
  thread_ = std::thread([this, work = std::move(work)] {
    try {
      work(progress_);
    } catch (const std::exception& e) {
      error_ = e.what();
    }
    // Queued because Finish joins this thread and so cannot run on it. error_ needs no lock: it is
    // read only after that join.
    QMetaObject::invokeMethod(
        this, [this] { Finish(); }, Qt::QueuedConnection);
  });
}

void ToolRun::Post(std::function<void()> f) { QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection); }

void ToolRun::Finish() {
  // StopAndWait can get here twice, once through the queued call and once directly; the second
  // call must do nothing.
  if (!running_) return;
  if (thread_.joinable()) thread_.join();
  running_ = false;
  delete ticker_;
  ticker_ = nullptr;
  // One last tick after the timer is gone, so the page shows the final counts and not those of up
  // to 100 ms earlier.
  if (tick_) tick_(progress_);
  tick_ = nullptr;
  if (button_) button_->setText(caption_);
  if (!error_.empty()) GetDesktop().ShowError(error_);
  // Moved out before the call, so that done may start this run again without its new handler being
  // cleared.
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) RunHandler([&] { done(progress_); });
}

void ToolRun::StopAndWait() {
  if (!running_) return;
  progress_.stop = true;
  // Joining first means the worker can post nothing more; the delivery below then hands over every
  // batch still queued before done runs.
  if (thread_.joinable()) thread_.join();
  // What the run posted, its end included, in order.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  Finish();
}

void ToolRun::StopAndWaitAll() {
  // A copy, because done handlers run inside the loop and may create runs, which would grow the
  // registry under the iteration.
  const std::vector<ToolRun*> runs = Runs();
  // All are asked first so they wind down side by side; the wait is then about that of the
  // slowest, not the sum.
  for (ToolRun* r : runs) r->Stop();
  for (ToolRun* r : runs) r->StopAndWait();
}

bool ToolRun::AnyRunning() {
  for (const ToolRun* r : Runs())
    if (r->running_) return true;
  return false;
}

ToolRun* ToolRun::Newest() {
  ToolRun* newest = nullptr;
  for (ToolRun* r : Runs())
    if (r->running_ && (!newest || r->order_ > newest->order_)) newest = r;
  return newest;
}

void StartFileRun(ToolRun& run, std::shared_ptr<OutputFile> file, std::function<bool(RunProgress&)> write,
                  FileRunEnd end) {
  // Shared by worker and end handler. It starts false so that a write that throws is reported as
  // incomplete.
  auto ok = std::make_shared<bool>(false);
  run.Start(
      [file, ok, write = std::move(write)](RunProgress& p) {
        *ok = write(p);
        // Close stands first in the && below so that the file is closed even when write failed;
        // either failure makes the result false.
        p.lines = file->Lines();
        *ok = file->Close() && *ok;
      },
      [file, ok, end](const RunProgress& p) {
        if (end.before) end.before();
        const std::string path = file->Path();
        if (!*ok) {
          if (end.memo)
            MemoAdd(end.memo, IncompleteWriteMessage(path, file->KeptPath()));
          else
            GetDesktop().ShowError(IncompleteWriteMessage(path, file->KeptPath()));
        } else {
          if (p.Halted()) ReportStopped(end.memo, StoppedText(p.lines));
          // The window says what was written, whatever the desktop does with the file.
          if (!p.Halted()) ShowStatusMessage(WrittenText(path, p.lines));
          if (!p.Halted() || end.openStopped) GetDesktop().OpenFile(path);
        }
      },
      end.tick);
}
