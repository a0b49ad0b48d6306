#pragma once
// SIGTERM (a desktop session that ends) and SIGINT (Ctrl+C in a terminal)
// close the window the way its close box does: running work stops and the
// settings are saved as the window goes. The handler only writes one byte into
// a pipe; the window's thread reads it and closes the window.
//
// Nobody may be there to click a box once a signal has come: from then on the
// desktop's messages (a settings save that failed) go to standard error and
// its questions are answered no (SignalCloseDesktop).
#include <signal.h>

#include <QObject>
#include <QPointer>

#include "platform/desktop.h"

class QSocketNotifier;

// The desktop of a window closing on a signal: messages to standard error,
// every question answered no, nothing opened or asked.
class SignalCloseDesktop final : public Desktop {
 public:
  void ShowMessage(const std::string& utf8) override;
  bool Confirm(const std::string& utf8) override;
  void OpenFile(const std::string&) override {}
  void SetClipboardText(const std::string&) override {}
  std::string ChooseSaveFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> AskText(const std::string&, const std::string&) override { return std::nullopt; }
};
class QWidget;

class QuitOnSignals final : public QObject {
 public:
  // Installs the handlers for window (not owned); one object at a time.
  explicit QuitOnSignals(QWidget* window);
  // Installs the handlers before there is a window (a dialog shown while the
  // window is built, such as the profile warning, is then covered): a signal
  // closes the dialog on the screen, and the window given to Watch closes as
  // soon as the event loop runs.
  QuitOnSignals();
  void Watch(QWidget* window);
  // Puts the handlers back that were there before.
  ~QuitOnSignals() override;
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

 private:
  void OnSignal();

  void Install();

  QPointer<QWidget> window_;
  bool pending_ = false;  // a signal came before Watch
  QSocketNotifier* notifier_ = nullptr;
  int fds_[2] = {-1, -1};
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
};
