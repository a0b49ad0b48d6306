/*
 * Joins fixed Japanese wording with a path, file name or reason to tell the user what could not be
 * written and where partial text remains.
 */
#include "platform/messages.h"

std::string IncompleteWriteMessage(const std::string& path) {
  return std::string(kIncompleteWriteMessage) + ": " + path + " (途中まで書き込んだ内容はファイルに残っています)";
}

std::string IncompleteWriteMessage(const std::string& path, const std::string& kept) {
  // Equal paths mean the partial text is in the target itself, so saying the old file is untouched
  // would be wrong.
  if (kept == path) return IncompleteWriteMessage(path);
  return std::string(kIncompleteWriteMessage) + ": " + path + " (元のファイルはそのままです。" +
         "途中まで書き込んだ内容はファイルに残っています: " + kept + ")";
}

std::string SaveFailedMessage(const std::string& path) { return "ファイルに保存できませんでした: " + path; }

std::string SaveFailedMessage(const std::string& path, const std::string& kept) {
  if (kept == path) return SaveFailedMessage(path);
  return SaveFailedMessage(path) + " (元のファイルはそのままです。途中まで書き込んだ内容は " + kept + " にあります)";
}

std::string WriteFailedMessage(const std::string& fileName) {
  return fileName + "への書き込みに失敗しました。ディスクの空きを確かめてから再度試してみてください";
}

std::string SettingsNotSavedMessage(const std::string& reason) { return "設定を保存できませんでした。\n" + reason; }
