#pragma once
// The few pieces of the desktop that handlers use: message boxes, the OK/Cancel
// confirmation, the desktop's open action for a written file, the clipboard,
// the save dialog.
// The window installs the real one; tests install a RecordingDesktop.
#include <deque>
#include <optional>
#include <string>
#include <vector>

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual void ShowMessage(const std::string& utf8) = 0;
  // A message about something that went wrong (bad input, a file not
  // written): shown with the warning icon.
  virtual void ShowError(const std::string& utf8) { ShowMessage(utf8); }
  // True for OK, false for Cancel.
  virtual bool Confirm(const std::string& utf8) = 0;
  // Opens a written file with the program the desktop associates with it.
  virtual void OpenFile(const std::string& path) = 0;
  virtual void SetClipboardText(const std::string& utf8) = 0;
  // Asks where to save a file, opening in folder (relative to the working
  // directory) with suggestedName filled in; the chosen path, or "" when
  // cancelled.
  virtual std::string ChooseSaveFile(const std::string& title, const std::string& folder,
                                     const std::string& suggestedName) = 0;
  // Asks for a line of text, starting from initial; std::nullopt when cancelled.
  virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& initial) = 0;
};

Desktop& GetDesktop();
// Installs d (not owned); nullptr restores a desktop that records silently.
void SetDesktop(Desktop* d);

// Records every call; Confirm answers from a queue of preset answers (OK when
// the queue is empty), ChooseSaveFile from a queue of preset paths (cancel
// when the queue is empty), AskText from a queue of preset texts (cancel when
// the queue is empty).
class RecordingDesktop final : public Desktop {
 public:
  void ShowMessage(const std::string& utf8) override { messages.push_back(utf8); }
  // An error is a message too; errors keeps which ones were.
  void ShowError(const std::string& utf8) override {
    messages.push_back(utf8);
    errors.push_back(utf8);
  }
  bool Confirm(const std::string& utf8) override {
    confirmations.push_back(utf8);
    if (answers.empty()) return true;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void OpenFile(const std::string& path) override { opened.push_back(path); }
  void SetClipboardText(const std::string& utf8) override { clipboard = utf8; }
  std::string ChooseSaveFile(const std::string& title, const std::string& folder,
                             const std::string& suggestedName) override {
    saveDialogs.push_back({title, suggestedName, folder});
    if (savePaths.empty()) return {};
    std::string p = savePaths.front();
    savePaths.pop_front();
    return p;
  }
  std::optional<std::string> AskText(const std::string& prompt, const std::string& initial) override {
    questions.push_back({prompt, initial, {}});
    if (texts.empty()) return std::nullopt;
    std::optional<std::string> t = texts.front();
    texts.pop_front();
    return t;
  }
  void SetNextAnswer(bool ok) { answers.push_back(ok); }
  // The next AskText's answer; std::nullopt is a Cancel.
  void SetNextText(std::optional<std::string> text) { texts.push_back(std::move(text)); }
  void SetNextSavePath(const std::string& path) { savePaths.push_back(path); }

  struct SaveDialog {
    std::string title, suggestedName, folder;
  };

  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<std::string> confirmations;
  std::vector<std::string> opened;
  std::deque<bool> answers;
  std::vector<SaveDialog> saveDialogs;
  std::deque<std::string> savePaths;
  std::vector<SaveDialog> questions;  // AskText: prompt and initial text
  std::deque<std::optional<std::string>> texts;
  std::string clipboard;
};
