/*
 * Carries out the desktop calls with Qt's ready-made dialogs, clipboard and URL opening,
 * converting between UTF-8 strings and QString on the way. The dialogs have parent_ as their
 * parent and return only once closed, so a caller waits for the user's answer.
 */
#include "platform/qt/qtdesktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

void QtDesktop::ShowMessage(const std::string& utf8) {
  QMessageBox::information(parent_, QString(), QString::fromStdString(utf8));
}

void QtDesktop::ShowError(const std::string& utf8) {
  QMessageBox::warning(parent_, QString(), QString::fromStdString(utf8));
}

bool QtDesktop::Confirm(const std::string& utf8) {
  // Ok is the default button, so Enter confirms; Escape or closing the box counts as Cancel and
  // gives false.
  return QMessageBox::question(parent_, QString(), QString::fromStdString(utf8), QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) == QMessageBox::Ok;
}

void QtDesktop::OpenFile(const std::string& path) {
  // Only ever a file this program wrote; it is handed over as a file URL, never
  // to a shell.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
}

void QtDesktop::SetClipboardText(const std::string& utf8) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(utf8));
}

std::string QtDesktop::ChooseSaveFile(const std::string& title, const std::string& folder,
                                      const std::string& suggestedName) {
  QDir::current().mkpath(QString::fromStdString(folder));  // a missing folder would open the dialog elsewhere
  // A relative folder is taken from the current directory, an absolute one as it stands.
  const QDir dir(QDir::current().filePath(QString::fromStdString(folder)));
  const QString start = dir.filePath(QString::fromStdString(suggestedName));
  // The dialog itself asks before an existing file is chosen; cancelling gives an empty path.
  return QFileDialog::getSaveFileName(parent_, QString::fromStdString(title), start, "CSV (*.csv)").toStdString();
}

std::optional<std::string> QtDesktop::AskText(const std::string& prompt, const std::string& initial) {
  bool ok = false;
  const QString t = QInputDialog::getText(parent_, QString(), QString::fromStdString(prompt), QLineEdit::Normal,
                                          QString::fromStdString(initial), &ok);
  // The flag tells a cancelled prompt from an empty text confirmed with OK, which is returned as
  // an empty string.
  if (!ok) return std::nullopt;
  return t.toStdString();
}
