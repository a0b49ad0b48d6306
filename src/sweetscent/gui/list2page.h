#pragma once
#include <QWidget>

// The "list2" page: the Sweet Scent simulator with its filters, map lists,
// start points, the time-adjustment search and the IV range buttons.
void BuildList2Page(QWidget* page);
