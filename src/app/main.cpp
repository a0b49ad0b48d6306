#include <QApplication>
#include <QFont>

#include "app/mainwindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString());
  TForm1 form;
  form.show();
  return app.exec();
}
