#pragma once
// The messages about output files, each text in one place for every page and
// the command line.
#include <string>

// A file that cannot be created (or truncated), typically because another
// program holds it open.
inline constexpr const char* kCannotCreateMessage =
    "出力用ファイルが作れません。別のアプリケーションなどで開いている場合は閉じてから再度試してみてください";

// A file that was created but could not be written to its end (a full disk):
// the message names the file and says that what was written is left in it.
inline constexpr const char* kIncompleteWriteMessage = "出力用ファイルに最後まで書き込めませんでした";
std::string IncompleteWriteMessage(const std::string& path);
// The same for a file written under a temporary name: the old file at path is
// left as it was and what was written is kept at `kept` (OutputFile::KeptPath;
// the one-path message when kept is path).
std::string IncompleteWriteMessage(const std::string& path, const std::string& kept);

// A table saved as CSV through the desktop's save dialog that could not be
// written.
std::string SaveFailedMessage(const std::string& path);
// The same when the text written so far is kept at `kept` and the old file at
// path is left as it was (the one-path message when kept is path).
std::string SaveFailedMessage(const std::string& path, const std::string& kept);

// The shiny and Restricted searches' file, named as the memo names it, when
// it stopped taking writes.
std::string WriteFailedMessage(const std::string& fileName);

// settei.ini that could not be saved, with the reason.
std::string SettingsNotSavedMessage(const std::string& reason);
