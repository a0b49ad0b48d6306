#pragma once
// The one place where the pages' hand-overs meet: a page offers what it hands
// over as typed signals and takes what it is given through typed slots; no
// page knows another.
class QTabWidget;

// Connects the pages the window's tabs hold.
void WireHandOvers(QTabWidget* tabs);
