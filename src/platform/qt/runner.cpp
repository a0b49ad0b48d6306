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

#include "platform/qt/gui.h"

namespace {

std::vector<ToolRun*>& Runs() {
  static std::vector<ToolRun*> runs;
  return runs;
}
uint64_t g_order = 0;

QStatusBar* Bar() { return Form() ? Form()->findChild<QStatusBar*>("StatusBar") : nullptr; }

// "1234567" -> "1,234,567"
std::string Grouped(uint64_t v) {
  std::string s = std::to_string(v);
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
  return s;
}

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
    bar->setValue(static_cast<int>(std::min<uint64_t>(done, total) * 1000 / total));
  }
  const double seconds = run->Seconds();
  const uint64_t perSecond = seconds > 0 ? static_cast<uint64_t>(static_cast<double>(done) / seconds) : 0;
  rate->setText(Q(Grouped(perSecond) + " " + run->Unit() + "/秒"));
}

}  // namespace

std::string StoppedText(uint64_t lines) { return "中断しました (" + std::to_string(lines) + " 行目まで)"; }

void ReportStopped(const char* memo, const std::string& text) {
  if (memo) MemoAdd(memo, text);
  if (QStatusBar* bar = Bar()) bar->showMessage(Q(text));
}

QStatusBar* MakeRunStatusBar(QWidget* parent) {
  auto* status = new QStatusBar(parent);
  status->setObjectName("StatusBar");
  status->setSizeGripEnabled(false);
  auto* rate = new QLabel(status);
  rate->setObjectName("RunRate");
  auto* bar = new QProgressBar(status);
  bar->setObjectName("RunProgress");
  bar->setRange(0, 1000);
  bar->setValue(0);
  bar->setMaximumWidth(240);
  status->addPermanentWidget(rate);
  status->addPermanentWidget(bar);
  auto* timer = new QTimer(status);
  timer->setInterval(200);
  QObject::connect(timer, &QTimer::timeout, status, [bar, rate] { ShowNewest(bar, rate); });
  timer->start();
  return status;
}

ToolRun::ToolRun(QAbstractButton* button, const char* unit)
    : QObject(button), button_(button), caption_(button->text()), unit_(unit) {
  Runs().push_back(this);
}

ToolRun::~ToolRun() {
  progress_.stop = true;
  if (thread_.joinable()) thread_.join();
  auto& runs = Runs();
  runs.erase(std::remove(runs.begin(), runs.end(), this), runs.end());
}

ToolRun& ToolRun::Of(const char* buttonName, const char* unit) {
  auto* button = Ctl<QAbstractButton>(buttonName);
  if (auto* run = button->findChild<ToolRun*>(QString(), Qt::FindDirectChildrenOnly)) return *run;
  return *new ToolRun(button, unit);
}

void ToolRun::Start(std::function<void(RunProgress&)> work, std::function<void(const RunProgress&)> done) {
  if (running_) return;
  if (thread_.joinable()) thread_.join();
  progress_.stop = false;
  progress_.done = 0;
  progress_.lines = 0;
  done_ = std::move(done);
  running_ = true;
  order_ = ++g_order;
  clock_.start();
  if (button_) {
    caption_ = button_->text();
    button_->setText(Q(kStopCaption));
  }
  if (QStatusBar* bar = Bar()) bar->clearMessage();
  thread_ = std::thread([this, work = std::move(work)] {
    work(progress_);
    QMetaObject::invokeMethod(
        this, [this] { Finish(); }, Qt::QueuedConnection);
  });
}

void ToolRun::Post(std::function<void()> f) { QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection); }

void ToolRun::Finish() {
  if (!running_) return;
  if (thread_.joinable()) thread_.join();
  running_ = false;
  if (button_) button_->setText(caption_);
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) RunHandler([&] { done(progress_); });
}

void ToolRun::StopAndWait() {
  if (!running_) return;
  progress_.stop = true;
  if (thread_.joinable()) thread_.join();
  // What the run posted, its end included, in order.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  Finish();
}

void ToolRun::StopAndWaitAll() {
  const std::vector<ToolRun*> runs = Runs();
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
