#pragma once
#include <QWidget>

#include "platform/desktop.h"

// The real desktop: Qt message boxes, the desktop's open action, the clipboard,
// the save dialog.
class QtDesktop final : public Desktop {
 public:
  explicit QtDesktop(QWidget* parent) : parent_(parent) {}
  void ShowMessage(const std::string& utf8) override;
  void ShowError(const std::string& utf8) override;
  bool Confirm(const std::string& utf8) override;
  void OpenFile(const std::string& path) override;
  void SetClipboardText(const std::string& utf8) override;
  std::string ChooseSaveFile(const std::string& title, const std::string& folder,
                             const std::string& suggestedName) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& initial) override;

 private:
  QWidget* parent_;
};
