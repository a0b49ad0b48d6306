#pragma once
// Handlers of the list page's smaller tools and of the date seed fields.
#include <functional>
#include <string>

#include "platform/progress.h"
#include "platform/sink.h"

// Inverse seed list.
void Button17Click();
// Date seeds: builds the seed from the date fields into ListSeed.
void MakeDateSeed();
void Button11Click();
void Button12Click();
// Encounter-check adjustment.
void Button14Click();
// Shiny egg PID list.
void ListEggListClick();
// Secret ID from a shiny PID.
void ListGetSIDClick();

// Writes the output file `name` through `write` (false when a write failed),
// then opens it with the desktop's open action. When the file cannot be
// created or a write fails, ListMemo tells the user and nothing is opened.
void WriteToolFileAndOpen(const std::string& name, const std::function<bool(TextSink&)>& write);
// The same on a worker run of the tool behind `button`: the file is created
// here, written there, and opened once the run has ended; a stopped run says
// in ListMemo how far the file got.
void StartToolFile(const char* button, const char* unit, const std::string& name,
                   std::function<bool(TextSink&, RunProgress&)> write);
