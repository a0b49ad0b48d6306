#pragma once
// Laying out a page's inputs: a caption beside its control, controls in a
// row, a combo of an enum's captions whose items carry the values.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/qt/gui.h"

inline QWidget* Labeled(QWidget* parent, const char* caption, QWidget* w) {
  auto* box = new QWidget(parent);
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(new QLabel(Q(caption), box));
  h->addWidget(w);
  return box;
}

// The widgets side by side, the rest of the row left empty.
inline QHBoxLayout* RowOf(std::initializer_list<QWidget*> ws) {
  auto* h = new QHBoxLayout;
  for (QWidget* w : ws) h->addWidget(w);
  h->addStretch(1);
  return h;
}

// A combo of an enum's captions, each item carrying its value.
template <size_t N>
QComboBox* EnumCombo(QWidget* parent, const char* name, const std::array<const char*, N>& captions, int index = 0) {
  QComboBox* c = MakeCombo(parent, name, {}, 0, false);
  for (size_t i = 0; i < N; ++i) c->addItem(Q(captions[i]), QVariant::fromValue(static_cast<int>(i)));
  c->setCurrentIndex(index);
  return c;
}

// The value the combo's current item carries (0 when none).
template <typename E>
E ComboValue(const QComboBox* c) {
  return static_cast<E>(std::max(0, c->currentData().toInt()));
}
