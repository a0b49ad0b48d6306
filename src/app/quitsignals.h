#pragma once
// SIGTERM (a desktop session that ends) and SIGINT (Ctrl+C in a terminal)
// close the window the way its close box does: running work stops and the
// settings are saved as the window goes. The handler only writes one byte into
// a pipe; the window's thread reads it and closes the window.
#include <signal.h>

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;

class QuitOnSignals final : public QObject {
 public:
  // Installs the handlers for window (not owned); one object at a time.
  explicit QuitOnSignals(QWidget* window);
  // Puts the handlers back that were there before.
  ~QuitOnSignals() override;
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

 private:
  void OnSignal();

  QPointer<QWidget> window_;
  QSocketNotifier* notifier_ = nullptr;
  int fds_[2] = {-1, -1};
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
};
