/*
 * Holds the pointer to the main window and works on the controls below it. The text functions look
 * a control up by object name through Ctl, then try the widget kinds in turn until a cast fits.
 * The builders set the object name which that lookup needs, and SetForm has to come before the
 * first lookup, which otherwise throws std::logic_error. Click handlers run inside RunHandler, so
 * that a std::exception ends as an error box and does not leave a Qt slot.
 */
#include "platform/qt/gui.h"

#include <QEvent>
#include <QFont>

#include "core/values.h"
#include "platform/desktop.h"

namespace {
// Null until SetForm; Ctl and WindowRecord throw while it is null.
QWidget* g_form = nullptr;

// Pages scroll: a wheel turned over a combo box that the user has not clicked
// into scrolls the page instead of changing the choice unseen.
class WheelGuard final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Wheel) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && !w->hasFocus()) {
        e->ignore();  // handed on to the scrolling page
        return true;
      }
    }
    return false;
  }
};
}  // namespace

QWidget* Form() { return g_form; }
void SetForm(QWidget* form) { g_form = form; }

std::string Text(const char* name) {
  // Looked up as a plain QWidget, so a missing name throws in Ctl, while a control of a kind not
  // handled here reaches the throw at the end.
  QWidget* w = Ctl<QWidget>(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return S(e->text());
  if (auto* c = qobject_cast<QComboBox*>(w)) return S(c->currentText());
  if (auto* l = qobject_cast<QLabel*>(w)) return S(l->text());
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return S(m->toPlainText());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return S(b->text());
  throw std::logic_error(std::string("control without text ") + name);
}

void SetText(const char* name, const std::string& utf8) {
  QWidget* w = Ctl<QWidget>(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(Q(utf8));
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    // findText matches the whole text with its case. A text that is no item goes into the edit
    // field of an editable combo and leaves the choice of a fixed one as it was.
    const int i = c->findText(Q(utf8));
    if (i >= 0)
      c->setCurrentIndex(i);
    else if (c->isEditable())
      c->setEditText(Q(utf8));
    return;
  }
  if (auto* l = qobject_cast<QLabel*>(w)) return l->setText(Q(utf8));
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->setPlainText(Q(utf8));
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->setText(Q(utf8));
  throw std::logic_error(std::string("control without text ") + name);
}

int ItemIndex(const char* name) {
  // An editable combo can keep its index while other text is typed over the item: with item 3
  // chosen and its text changed, the index is still 3 but the result is -1.
  QComboBox* c = Ctl<QComboBox>(name);
  // An edited text that is no item counts as no selection.
  if (c->currentIndex() >= 0 && c->itemText(c->currentIndex()) != c->currentText()) return -1;
  return c->currentIndex();
}

bool Checked(const char* name) { return Ctl<QAbstractButton>(name)->isChecked(); }

void MemoAdd(QPlainTextEdit* memo, const std::string& utf8) { memo->appendPlainText(Q(utf8)); }
void MemoAdd(const char* name, const std::string& utf8) { MemoAdd(Ctl<QPlainTextEdit>(name), utf8); }

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    GetDesktop().ShowError(e.what());
  }
}

void OnClick(QAbstractButton* button, std::function<void()> handler) {
  // The button is also the context object, so the connection, and the handler stored in it, end
  // with the button.
  QObject::connect(button, &QAbstractButton::clicked, button, [h = std::move(handler)] { RunHandler(h); });
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text) {
  auto* w = new QLineEdit(Q(text), parent);
  w->setObjectName(name);
  // Wide enough for "0xFFFFFFFF"; edits do not stretch across a group.
  w->setMaximumWidth(110);
  return w;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const std::vector<std::string>& items, int index,
                     bool editable) {
  auto* w = new QComboBox(parent);
  w->setObjectName(name);
  // StrongFocus takes the focus by click or Tab but not by wheel. With wheel focus, turning the
  // wheel would focus the combo first and so get past WheelGuard.
  w->setFocusPolicy(Qt::StrongFocus);
  w->installEventFilter(new WheelGuard(w));
  w->setEditable(editable);
  w->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // Without this, Enter would add the typed text as a new item.
  if (editable) w->setInsertPolicy(QComboBox::NoInsert);
  for (const auto& s : items) w->addItem(Q(s));
  // Set after the items, since only an existing item can be chosen. MakeEnumCombo passes an empty
  // list, adds its own items and sets the index again.
  w->setCurrentIndex(index);
  return w;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* w = new QPushButton(Q(caption), parent);
  w->setObjectName(name);
  return w;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption, bool checked) {
  auto* w = new QCheckBox(Q(caption), parent);
  w->setObjectName(name);
  w->setChecked(checked);
  return w;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption, bool checked) {
  auto* w = new QRadioButton(Q(caption), parent);
  w->setObjectName(name);
  w->setChecked(checked);
  return w;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption) {
  auto* w = new QLabel(Q(caption), parent);
  w->setObjectName(name);
  return w;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption) {
  auto* w = new QGroupBox(Q(caption), parent);
  w->setObjectName(name);
  return w;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const char* text) {
  auto* w = new QPlainTextEdit(Q(text), parent);
  w->setObjectName(name);
  w->setLineWrapMode(QPlainTextEdit::NoWrap);
  return w;
}

QWidget* MakeLabeled(QWidget* parent, const char* caption, QWidget* control) {
  auto* box = new QWidget(parent);
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(new QLabel(Q(caption), box));
  // The layout moves the control into box, whatever parent it was made with, so box then owns it.
  h->addWidget(control);
  return box;
}

// The row has no parent yet; the widgets keep the parents they were made with until the caller
// puts the row into a page's layout.
QHBoxLayout* MakeRow(std::initializer_list<QWidget*> widgets) {
  auto* h = new QHBoxLayout;
  for (QWidget* w : widgets) h->addWidget(w);
  h->addStretch(1);
  return h;
}

std::vector<std::string> NatureItems(bool withAny) {
  std::vector<std::string> v;
  // The extra entry moves each name down by one: entry 0 of kNatureNames becomes item 1.
  if (withAny) v.push_back(kAnyChoice);
  for (const char* n : kNatureNames) v.push_back(n);
  return v;
}

std::vector<std::string> HiddenPowerItems(bool withAny) {
  std::vector<std::string> v;
  if (withAny) v.push_back(kAnyChoice);
  for (const char* n : kHiddenPowerTypeNames) v.push_back(n);
  return v;
}
