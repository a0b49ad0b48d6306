#pragma once
#include <QWidget>

// The inheritance group of the "gomi" page: random date seeds tried until an
// egg with wanted IVs appears, and the continuous list from one seed.
QWidget* BuildInheritanceGroup(QWidget* page);
