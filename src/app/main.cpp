#include <QApplication>

#include "app/mainwindow.h"
#include "app/quitsignals.h"
#include "platform/desktop.h"

namespace {

// Handlers run through RunHandler already; this catches what escapes any other
// slot or event, shows it, and keeps the window running.
class Application final : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      GetDesktop().ShowMessage(e.what());
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  Application app(argc, argv);
  // The name places the settings in the user's configuration folder
  // (~/.config/dprng) when the executable's folder cannot be written; the
  // empty display name keeps it out of the window title.
  QApplication::setApplicationName("dprng");
  QApplication::setApplicationDisplayName(QString());
  // A session that ends or Ctrl+C closes the window as its close box does,
  // also while a message the window shows as it is built is on the screen.
  QuitOnSignals quitOnSignals;
  TForm1 form;
  quitOnSignals.Watch(&form);
  form.show();
  return app.exec();
}
