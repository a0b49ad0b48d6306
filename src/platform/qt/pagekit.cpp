/*
 * Builds the parts that pages have in common and carries input texts between widgets, an ini file
 * and snapshots in memory. AddSettingsAndTools sets up a splitter with an event filter that refits
 * the settings pane, and ShowSettingsPane drives the same filter with a resize event of its own.
 * The field functions reach their controls by name below the main window, while TakeInputs and
 * PutInputs work below a given root. Texts are UTF-8 in the program and cp932 in the ini file.
 */
#include "platform/qt/pagekit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>

#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/qt/resulttable.h"

QLineEdit* SizedEdit(QWidget* parent, const char* name, const char* text, int width) {
  QLineEdit* e = MakeEdit(parent, name, text);
  // Replaces the limit of 110 that MakeEdit sets.
  e->setMaximumWidth(width);
  return e;
}

QProgressBar* MakeProgressBar(QWidget* parent, const char* name) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(name);
  bar->setRange(0, 1000);
  bar->setValue(0);
  return bar;
}

QProgressBar* AddRunProgress(QVBoxLayout* box, QWidget* parent, const char* barName, const char* statusName) {
  QProgressBar* bar = MakeProgressBar(parent, barName);
  bar->setMaximumWidth(260);
  auto* row = new QHBoxLayout;
  row->addWidget(bar);
  // Stretch 1 gives the status label the width left beside the bar, which stops at 260 pixels.
  row->addWidget(MakeLabel(parent, statusName, ""), 1);
  box->addLayout(row);
  return bar;
}

namespace {

// Gives the settings pane of a splitter the height it wants, as long as the
// tools below keep the height they need, each time the splitter changes size
// until the player drags the bar.
class SettingsHeight final : public QObject {
 public:
  SettingsHeight(QSplitter* split, QWidget* inner) : QObject(split), split_(split), inner_(inner) {
    split->installEventFilter(this);
    QObject::connect(split, &QSplitter::splitterMoved, this, [this] {
      // The filter comes off at once because deleteLater acts only when control is back in the
      // event loop. The setSizes call below does not emit splitterMoved, so the fitting does not
      // end itself.
      split_->removeEventFilter(this);
      deleteLater();
    });
  }
  bool eventFilter(QObject*, QEvent* e) override {
    // Below 100 pixels there is too little height to share out. The result is false on each path,
    // so the splitter still handles the event itself.
    if ((e->type() != QEvent::Resize && e->type() != QEvent::Show) || split_->height() < 100) return false;
    const int total = split_->height() - split_->handleWidth();
    const int tools = split_->widget(1)->minimumSizeHint().height();
    // With total 595 and tools needing 300, settings that want 250 get 254 and the tools 341;
    // settings that want 400 are cut to 295. If the tools need 580, the 15 left is raised to 40,
    // the pane's minimum height.
    const int settings = std::max(40, std::min(inner_->sizeHint().height() + 4, total - tools));
    split_->setSizes({settings, std::max(0, total - settings)});
    return false;
  }

 private:
  QSplitter* split_;
  QWidget* inner_;
};

}  // namespace

void TightenLayouts(QWidget* root, int margin) {
  for (QLayout* l : root->findChildren<QLayout*>()) {
    const QMargins m = l->contentsMargins();
    // Margins are only ever lowered: with margin 6, sides of 11 and 4 become 6 and 4.
    l->setContentsMargins(std::min(m.left(), margin), std::min(m.top(), margin), std::min(m.right(), margin),
                          std::min(m.bottom(), margin));
  }
}

void AddSettingsAndTools(QVBoxLayout* page, QWidget* parent, std::initializer_list<QWidget*> settings, QWidget* tools) {
  auto* split = new QSplitter(Qt::Vertical, parent);
  // Built from the parent's object name, so the parent must be named before this call.
  split->setObjectName(parent->objectName() + "Split");
  split->setChildrenCollapsible(false);
  auto* pane = new QScrollArea(split);
  pane->setWidgetResizable(true);
  pane->setFrameShape(QFrame::NoFrame);
  pane->setMinimumHeight(40);  // a line of the settings, scrolled, when the window is small
  auto* inner = new QWidget(pane);
  auto* v = new QVBoxLayout(inner);
  v->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : settings) v->addWidget(w);
  v->addStretch(1);
  pane->setWidget(inner);
  // The order matters: SettingsHeight and ShowSettingsPane take widget 0 as the settings and
  // widget 1 as the tools.
  split->addWidget(pane);
  split->addWidget(tools);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  new SettingsHeight(split, inner);
  // ShowSettingsPane looks for the splitter among the direct children of parent, so page has to be
  // a layout of parent itself.
  page->addWidget(split, 1);
}

void ShowSettingsPane(QWidget* parent, bool shown) {
  auto* split = parent->findChild<QSplitter*>(QString(), Qt::FindDirectChildrenOnly);
  // isVisibleTo asks whether the pane would show if parent did, so the test also holds while the
  // page is on a hidden tab.
  if (!split || split->widget(0)->isVisibleTo(parent) == shown) return;
  split->widget(0)->setVisible(shown);
  // The pane's height is worked out again for what it now holds.
  QResizeEvent refit(split->size(), split->size());
  // Sent straight to the splitter, whose size has not changed, so that SettingsHeight runs before
  // this returns. Once the player has dragged the bar, that filter is gone and the event refits
  // nothing.
  QCoreApplication::sendEvent(split, &refit);
}

std::string InputText(const char* name) {
  QWidget* w = Ctl<QWidget>(name);
  if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? "1" : "0";
  if (auto* t = qobject_cast<QTabWidget*>(w)) return std::to_string(t->currentIndex());
  return Text(name);
}

void SetInputText(const char* name, const std::string& text) {
  QWidget* w = Ctl<QWidget>(name);
  if (auto* b = qobject_cast<QCheckBox*>(w)) return b->setChecked(text == "1");
  if (auto* t = qobject_cast<QTabWidget*>(w)) {
    int i = 0;
    // A text that is no number or no tab's index leaves the current tab: with three tabs "2" opens
    // the last and "3" does nothing.
    if (TryStrToInt(text, i) && i >= 0 && i < t->count()) t->setCurrentIndex(i);
    return;
  }
  SetText(name, text);
}

void AddTable(QBoxLayout* box, ResultTable* table, int stretch) {
  // A table that takes the height left shows at least ten rows.
  if (stretch > 0)
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                            10 * table->verticalHeader()->defaultSectionSize() +
                            table->horizontalScrollBar()->sizeHint().height() + 2 * table->frameWidth() + 4);
  box->addWidget(table->ActionBar());
  box->addWidget(table, stretch);
}

void AddTableWithCsv(QVBoxLayout* box, QWidget* parent, ResultTable* table, const char* csvButton) {
  AddTable(box, table, 1);
  // At the right end of the row of the table's actions.
  QPushButton* csv = MakeButton(parent, csvButton, "CSV保存");
  QObject::connect(csv, &QPushButton::clicked, table, [table] { table->SaveCsv(); });
  // The cast relies on the row layout that ResultTable's constructor gives its bar. The button
  // lands after the stretch; a row action added later would go between the stretch and this
  // button, so row actions belong before this call.
  static_cast<QBoxLayout*>(table->ActionBar()->layout())->addWidget(csv);
  // The bar starts hidden and would stay so for a table without row action buttons.
  table->ActionBar()->show();
}

void LoadPageFields(const std::string& iniPath, const char* section, const std::vector<PageField>& fields) {
  LoadPageFields(IniFile(iniPath), section, fields);
}

void LoadPageFields(const IniFile& ini, const char* section, const std::vector<PageField>& fields) {
  for (const PageField& f : fields) {
    // A key that is not in the section leaves its control alone; the field's default is not put
    // in.
    if (auto v = ini.Find(section, f.name)) SetInputText(f.name, cp932::ToUtf8(*v));
  }
}

void SavePageFields(const std::string& iniPath, const char* section, const std::vector<PageField>& fields) {
  IniFile ini(iniPath);
  bool wrote = false;
  for (const PageField& f : fields) {
    const std::string text = InputText(f.name);
    // With default "0", an input of "0" is left out while the file has no such key. If the file
    // holds "5", the "0" must be written, or the next load would bring the 5 back.
    if (text == f.def && !ini.Find(section, f.name)) continue;
    ini.WriteString(section, f.name, cp932::FromUtf8(text));
    wrote = true;
  }
  // When no field was written, the file is not saved at all.
  if (wrote && !ini.Save()) GetDesktop().ShowError(SettingsNotSavedMessage(ini.Error()));
}

QString InputSnapshot::Value(const char* name, const QString& def) const {
  for (const auto& [n, v] : values)
    if (n == QString::fromUtf8(name)) return v;
  return def;
}

InputSnapshot TakeInputs(const QWidget* root) {
  InputSnapshot kept;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    // PutInputs finds widgets by name, so one without a name could not be put back.
    if (w->objectName().isEmpty()) continue;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // A combo's own line edit is kept through its combo.
      if (!qobject_cast<QComboBox*>(e->parentWidget())) kept.values.emplace_back(w->objectName(), e->text());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      // The text is kept, not the index, so the choice can be found again in a list filled anew.
      kept.values.emplace_back(w->objectName(), c->currentText());
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      kept.values.emplace_back(
          w->objectName(), static_cast<QAbstractButton*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
  }
  return kept;
}

void PutInputs(QWidget* root, const InputSnapshot& kept) {
  for (const auto& [name, text] : kept.values) {
    // A name no longer below root gives null, the casts then give null too, and the entry is
    // skipped.
    QWidget* w = root->findChild<QWidget*>(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      const int i = c->findText(text);
      if (i >= 0)
        c->setCurrentIndex(i);
      else if (c->isEditable())
        c->setEditText(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      // In an exclusive group, clearing the checked radio button has no effect; the button kept as
      // "1" clears the others when its turn comes.
      b->setChecked(text == QStringLiteral("1"));
    }
  }
}
