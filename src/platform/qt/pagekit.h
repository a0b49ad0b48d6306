#pragma once
// Small builders the pages share: a caption beside a control, a row of
// controls, an edit of a given width, a combo of an enum's captions carrying
// each value as item data, and the page inputs kept in a settei.ini section.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/qt/gui.h"

// A caption and a control side by side.
QWidget* Labeled(QWidget* parent, const char* caption, QWidget* w);
// An edit at most `width` pixels wide.
QLineEdit* SizedEdit(QWidget* parent, const char* name, const char* text, int width);
// Controls in a row, the rest of the row empty.
QHBoxLayout* ControlRow(std::initializer_list<QWidget*> ws);

// A combo of an enum's captions, each item carrying its value.
template <size_t N>
QComboBox* EnumCombo(QWidget* parent, const char* name, const std::array<const char*, N>& captions, int index = 0) {
  QComboBox* c = MakeCombo(parent, name, {}, 0, false);
  for (size_t i = 0; i < N; ++i) c->addItem(Q(captions[i]), QVariant::fromValue(static_cast<int>(i)));
  c->setCurrentIndex(index);
  return c;
}

// The value an enum combo under `page` holds.
template <typename E>
E ComboValue(const QWidget* page, const char* name) {
  return static_cast<E>(std::max(0, page->findChild<QComboBox*>(name)->currentData().toInt()));
}

// An edit or combo kept in settei.ini (by its object name) with its default
// text (a combo's current text).
struct PageField {
  const char* name;
  const char* def;
};
// Puts each field's kept text back, in the order given.
void LoadPageFields(const std::string& iniPath, const char* section, const std::vector<PageField>& fields);
// Writes each field that differs from its default or is already in the
// file; a file that cannot be written is said once.
void SavePageFields(const std::string& iniPath, const char* section, const std::vector<PageField>& fields);
