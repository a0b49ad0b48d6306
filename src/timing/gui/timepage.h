#pragma once
#include <QWidget>

// The "time" page.
void BuildTimePage(QWidget* page);
