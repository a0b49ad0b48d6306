#pragma once
#include <QTabWidget>
#include <QWidget>
#include <memory>

#include "platform/desktop.h"

// The main window Form1: pages "list", "list2", "pid", "gomi", "time".
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // desktop: the message boxes and open action to use (not owned); nullptr
  // installs the real desktop.
  explicit TForm1(Desktop* desktop = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  // Running tools are stopped and waited for; what they wrote stays.
  void closeEvent(QCloseEvent* e) override;

 private:
  std::unique_ptr<Desktop> ownDesktop_;
  bool destroyed_ = false;
};

// Window creation after the output folder exists: clock, settings, first
// selections (startup.cpp).
void FormCreate();
// Window destruction: saves the settings (startup.cpp).
void FormDestroy();
// "バージョン情報": the version and the settings file in use.
void ShowAbout();
// The "gomi" page.
void BuildGomiPage(QWidget* page);
