#pragma once
// Small pieces every page uses: finding controls of the main window by name,
// reading and writing their texts, building them with their names, and running
// a handler so that an error it raises is shown in a message box and the
// window stays usable.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

inline QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }
inline std::string S(const QString& s) { return s.toStdString(); }

// The main window; every named control is found below it.
QWidget* Form();
void SetForm(QWidget* form);

// A control of the main window by its name; throws std::logic_error when the
// window has no such control.
template <class T>
T* Ctl(const char* name) {
  T* w = Form() ? Form()->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  if (!w) throw std::logic_error(std::string("no control ") + name);
  return w;
}

// A record the main window keeps for its pages between runs (the list page's
// pattern choice, the filter settings a run leaves behind, the date-seed
// state): one per type T, made with T's default value on first use and
// destroyed with the window. Throws std::logic_error without a window.
template <class T>
T& WindowRecord() {
  struct Holder final : QObject {
    T value{};
  };
  QWidget* form = Form();
  if (!form) throw std::logic_error(std::string("no window for record ") + typeid(T).name());
  const QString key = QString::fromLatin1("record:") + QString::fromLatin1(typeid(T).name());
  for (QObject* child : form->children()) {
    if (child->objectName() == key) return static_cast<Holder*>(child)->value;
  }
  auto* holder = new Holder;
  holder->setObjectName(key);
  holder->setParent(form);
  return holder->value;
}

// Text of an edit, the current text of a combo box, the caption of a label.
std::string Text(const char* name);
void SetText(const char* name, const std::string& utf8);
int ItemIndex(const char* name);  // combo box; -1 when nothing is selected
bool Checked(const char* name);   // check box or radio button
// Appends one line to a memo.
void MemoAdd(const char* name, const std::string& utf8);
void MemoAdd(QPlainTextEdit* memo, const std::string& utf8);

// Runs a handler; an exception that escapes it is shown with its message.
void RunHandler(const std::function<void()>& handler);
// Connects a button's click to a handler run through RunHandler.
void OnClick(QAbstractButton* button, std::function<void()> handler);

// Builders: each control gets its object name, caption or default text.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text);
QComboBox* MakeCombo(QWidget* parent, const char* name, const std::vector<std::string>& items, int index,
                     bool editable = true);
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption);
QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption, bool checked = false);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption, bool checked = false);
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption);
QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption);
QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const char* text);
// A caption before a control, in one box of their own.
QWidget* MakeLabeled(QWidget* parent, const char* caption, QWidget* control);
// Widgets side by side, the rest of the line left empty.
QHBoxLayout* MakeRow(std::initializer_list<QWidget*> widgets);
// A combo of an enum's captions, each item carrying its value as item data.
template <size_t N>
QComboBox* MakeEnumCombo(QWidget* parent, const char* name, const std::array<const char*, N>& captions, int index = 0) {
  QComboBox* c = MakeCombo(parent, name, {}, 0, false);
  for (size_t i = 0; i < N; ++i) c->addItem(QString::fromUtf8(captions[i]), QVariant::fromValue(static_cast<int>(i)));
  c->setCurrentIndex(index);
  return c;
}

// The 25 nature names, with "指定無し" first when withAny.
std::vector<std::string> NatureItems(bool withAny);
std::vector<std::string> HiddenPowerItems(bool withAny);
