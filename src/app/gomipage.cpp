#include <QGridLayout>
#include <QVBoxLayout>

#include "app/mainwindow.h"
#include "inheritance/gui/inheritancepage.h"
#include "lists/gui/listpage.h"
#include "platform/qt/gui.h"

void BuildGomiPage(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  outer->addWidget(BuildDateSeedGroup(page));
  outer->addWidget(BuildInheritanceGroup(page));
  // The ID lottery test: its three winning IDs are kept in the settings file;
  // its start button does nothing.
  QGroupBox* kuji = MakeGroup(page, "GroupBoxKuji", "ぽけもんIDくじテスト");
  auto* grid = new QGridLayout(kuji);
  const char* atari[3] = {"ListKujiAtari1", "ListKujiAtari2", "ListKujiAtari3"};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(MakeLabel(kuji, nullptr, "あたりID"), 0, i * 2);
    grid->addWidget(MakeEdit(kuji, atari[i], "0"), 0, i * 2 + 1);
  }
  grid->addWidget(MakeEdit(kuji, "ListKujiDate", ""), 1, 0, 1, 2);  // filled from the clock
  outer->addWidget(kuji);
  outer->addStretch();
}
