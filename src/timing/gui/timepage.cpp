#include "timing/gui/timepage.h"

void BuildTimePage(QWidget*) {}
