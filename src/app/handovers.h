#pragma once
// The one place where the pages' hand-overs meet: a page offers what it hands
// over as typed signals and takes what it is given through typed slots; no
// page knows another.
class ProfileBar;
class QTabWidget;

// Connects the pages the window's tabs hold, and the profile bar to the
// pages that take the trainer.
void WireHandOvers(QTabWidget* tabs, ProfileBar* bar);
