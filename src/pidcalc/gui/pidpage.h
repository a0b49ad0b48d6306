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

// PIDs from the IVs into CheckMemo; every control of the settings group runs
// it on each change, unless Button3 is ticking all pattern boxes.
void ListingRun();
void Button3Click();   // 全部: all pattern boxes, one listing
void Button9Click();   // IVs from the PID in GPID
void Button15Click();  // IV edits -> Edit1
void Button1Click();   // Edit1 -> IV edits
void zClick();         // radar-chain shiny PIDs
void checkIVClick();   // the record check on the edits
void Button5Click();   // shiny search into output/out.csv
void Button8Click();   // Restricted search into output/Restricted.csv
void Button2Click();   // 全部: all shiny pattern boxes
void Button6Click();   // the warning about the nature filter
