#pragma once
#include <QWidget>
#include <string>
#include <vector>

// The "pid" page: the 乱数 group with IV, PID and ID edits and CheckMemo, the
// IV-to-PID settings, the shiny search, and the two memo buttons.
void BuildPidPage(QWidget* page);

// Files dropped anywhere on the main window (local paths, UTF-8).
void DropFiles(const std::vector<std::string>& paths);

void Button7Click();  // clears CheckMemo
void Button4Click();  // copies CheckMemo to the clipboard
