#include "app/quitsignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <iostream>

namespace {

// The write end of the pipe, for the handler.
volatile sig_atomic_t g_writeFd = -1;

void Handler(int) {
  const int saved = errno;
  const char byte = 1;
  const int fd = g_writeFd;
  if (fd >= 0 && ::write(fd, &byte, 1) < 0) {
    // Nothing to do: a full pipe already holds a byte for the window.
  }
  errno = saved;
}

SignalCloseDesktop& ClosingDesktop() {
  static SignalCloseDesktop d;
  return d;
}

}  // namespace

void SignalCloseDesktop::ShowMessage(const std::string& utf8) { std::cerr << "dprng: " << utf8 << std::endl; }

bool SignalCloseDesktop::Confirm(const std::string& utf8) {
  std::cerr << "dprng: " << utf8 << " → いいえ" << std::endl;
  return false;
}

QuitOnSignals::QuitOnSignals(QWidget* window) : window_(window) { Install(); }

QuitOnSignals::QuitOnSignals() { Install(); }

void QuitOnSignals::Watch(QWidget* window) {
  window_ = window;
  if (pending_ && window_) QTimer::singleShot(0, window_, [w = window_] { w->close(); });
}

void QuitOnSignals::Install() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) {
    fds_[0] = fds_[1] = -1;
    return;
  }
  notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::OnSignal);
  g_writeFd = fds_[1];
  struct sigaction sa {};
  sa.sa_handler = Handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, &oldTerm_);
  ::sigaction(SIGINT, &sa, &oldInt_);
}

QuitOnSignals::~QuitOnSignals() {
  if (fds_[0] < 0) return;
  ::sigaction(SIGTERM, &oldTerm_, nullptr);
  ::sigaction(SIGINT, &oldInt_, nullptr);
  g_writeFd = -1;
  delete notifier_;
  ::close(fds_[0]);
  ::close(fds_[1]);
}

void QuitOnSignals::OnSignal() {
  char buf[64];
  while (::read(fds_[0], buf, sizeof buf) > 0) {
  }
  // The window's own desktop comes back only with a new window.
  SetDesktop(&ClosingDesktop());
  // A message box the window shows while it is built goes first.
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  if (window_)
    window_->close();
  else
    pending_ = true;
}
