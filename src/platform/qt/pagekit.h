#pragma once
// Small pieces the pages share beside gui.h's builders (MakeLabeled, MakeRow,
// MakeEnumCombo): an edit of a given width, an enum combo's value, a run's
// progress bar, a result table with its CSV button, and the page inputs kept
// in a settei.ini section.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/gui.h"

class IniFile;
class ResultTable;

// An edit at most `width` pixels wide.
QLineEdit* SizedEdit(QWidget* parent, const char* name, const char* text, int width);

// A run's progress bar, empty, counting thousandths as runs report them.
QProgressBar* MakeProgressBar(QWidget* parent, const char* name);
// A run's progress bar and its status line beside it, into the box; returns
// the bar.
QProgressBar* AddRunProgress(QVBoxLayout* box, QWidget* parent, const char* barName, const char* statusName);

// The caption of the box that reads the entered seed as the game's current one.
inline constexpr const char* kCurrentSeedCaption =
    "これをゲーム中の現在のシードとして計算する。（チェックしているとこのシード自体は使わずに、"
    "次のシードから各値の生成を行います）";

// A row looked at in a list: the frames listed before and after it, and what
// the list's status says after its count.
inline constexpr int kFramesAroundRow = 20;
inline constexpr const char* kAroundRowNote = " (選んだ行の前後20フレーム、絞り込みなし)";

// An input as settei.ini keeps it: a check box as "1" or "0", a tab widget as
// its current tab's index, else its text (Text, SetText).
std::string InputText(const char* name);
void SetInputText(const char* name, const std::string& text);

// The table into the box, taking the height left, its row actions' buttons
// above it with its "CSV保存" button at the end of their row.
void AddTableWithCsv(QVBoxLayout* box, QWidget* parent, ResultTable* table, const char* csvButton);
// The table into the box with the given stretch, its row actions' buttons
// above it.
void AddTable(QBoxLayout* box, ResultTable* table, int stretch = 1);

// A page's settings above its tools: the settings in a pane of their own that
// scrolls when the window is too small for them, the tools (and their result
// tables, at least ten rows high) below taking the height left, and a bar
// between the two to drag.
void AddSettingsAndTools(QVBoxLayout* page, QWidget* parent, std::initializer_list<QWidget*> settings, QWidget* tools);
// Shows or hides the settings pane of a page built by AddSettingsAndTools (a
// tool that takes none of them); the tools take the height it leaves.
void ShowSettingsPane(QWidget* parent, bool shown);

// Every layout below root with margins of at most `margin` pixels.
void TightenLayouts(QWidget* root, int margin);

// The texts of the named inputs below root (edits, combo boxes, check and
// radio boxes) as they are now, in the order they were made: what a run read,
// kept beside the rows it made so that their actions use it.
struct InputSnapshot {
  std::vector<std::pair<QString, QString>> values;  // object name, text ("1"/"0" for a box)
  bool Empty() const { return values.empty(); }
  // The kept text of one input; def when it was not kept.
  QString Value(const char* name, const QString& def = {}) const;
};
InputSnapshot TakeInputs(const QWidget* root);
// Puts the kept texts back in their order (a combo before the ones it fills).
void PutInputs(QWidget* root, const InputSnapshot& kept);

// The value the combo's current item carries (0 when none).
template <typename E>
E ComboValue(const QComboBox* c) {
  return static_cast<E>(std::max(0, c->currentData().toInt()));
}

// The value an enum combo under `page` holds.
template <typename E>
E ComboValue(const QWidget* page, const char* name) {
  return static_cast<E>(std::max(0, page->findChild<QComboBox*>(name)->currentData().toInt()));
}

// An input kept in settei.ini (by its object name) with its default text as
// InputText gives it.
struct PageField {
  const char* name;
  const char* def;
};
// Puts each field's kept text back, in the order given.
void LoadPageFields(const std::string& iniPath, const char* section, const std::vector<PageField>& fields);
// The same from a file already read (which the caller may have brought up to
// date in memory).
void LoadPageFields(const IniFile& ini, const char* section, const std::vector<PageField>& fields);
// Writes each field that differs from its default or is already in the
// file; a file that cannot be written is said once.
void SavePageFields(const std::string& iniPath, const char* section, const std::vector<PageField>& fields);
