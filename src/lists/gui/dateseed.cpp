// The date seed fields and buttons of the "gomi" page.
#include <QGridLayout>

#include "lists/dateseed.h"
#include "lists/gui/listpage.h"
#include "lists/gui/listtools.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/qt/gui.h"

QWidget* BuildDateSeedGroup(QWidget* page) {
  QGroupBox* g = MakeGroup(page, "GroupBoxDateSeed", "");
  auto* grid = new QGridLayout(g);
  const char* names[6] = {"Edityy", "Editmm", "Editdd", "Edithh", "Editnn", "Editss"};
  for (int i = 0; i < 6; ++i) {
    QLineEdit* e = MakeEdit(g, names[i], i == 0 ? "Edityy" : "Edit2");
    e->setMaximumWidth(56);
    grid->addWidget(e, 0, i);
  }
  grid->addWidget(MakeEdit(g, "r4value", "0"), 0, 6);
  QPushButton* now = MakeButton(g, "Button12", "現在の日付");
  OnClick(now, Button12Click);
  grid->addWidget(now, 1, 0, 1, 3);
  QPushButton* make = MakeButton(g, "Button11", "seed生成");
  OnClick(make, Button11Click);
  grid->addWidget(make, 1, 3, 1, 3);
  grid->setColumnStretch(7, 1);  // the fields stay together on the left
  return g;
}

void FillDateTimeNow() {
  const DateTimeTexts t = DateTimeTextsOf(Now());
  SetText("Edityy", t.year);
  SetText("Editmm", t.month);
  SetText("Editdd", t.day);
  SetText("Edithh", t.hour);
  SetText("Editnn", t.minute);
  SetText("Editss", t.second);
  // The date field of the ID lottery test group (on the same page, built
  // with the rest of that page).
  if (Form() && Form()->findChild<QLineEdit*>("ListKujiDate")) SetText("ListKujiDate", t.shortDate);
  SetText("ListInvHour", t.hour);
}

void MakeDateSeed() {
  const DateSeedFields f = DateSeedFieldsFromTexts(Text("Edityy"), Text("Editmm"), Text("Editdd"), Text("Edithh"),
                                                   Text("Editnn"), Text("Editss"), Text("r4value"));
  SetText("ListSeed", HexSeed(MakeDateSeed(f)));
}

void Button11Click() { MakeDateSeed(); }

void Button12Click() {
  FillDateTimeNow();
  MakeDateSeed();
}
