#pragma once
// Result tables inside the window: a model over a vector of records with the
// column table the command line prints by, and a view that sorts by any
// column, copies the selected rows as tab-separated text (Ctrl+C and the
// context menu "コピー") and saves all rows as CSV ("CSV保存").
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/table.h"

// The record-independent half of the model; the view works through it.
class ResultModelBase : public QAbstractTableModel {
 public:
  // The role the view sorts by: a number for numeric columns, else the text.
  static constexpr int kSortRole = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : Count(); }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : ColumnCount();
  }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  virtual int Count() const = 0;
  virtual int ColumnCount() const = 0;
  virtual std::string Header(int col) const = 0;
  virtual std::string CellText(int row, int col) const = 0;
  virtual bool IsNumeric(int col) const = 0;
  virtual int64_t SortKey(int row, int col) const = 0;
  virtual bool Marked(int /*row*/) const { return false; }
};

template <class R>
class ResultModel final : public ResultModelBase {
 public:
  explicit ResultModel(std::vector<TableColumn<R>> cols, QObject* parent = nullptr)
      : ResultModelBase(parent), cols_(std::move(cols)) {}

  // Adds a batch of rows at the end.
  void Append(std::vector<R> batch) {
    if (batch.empty()) return;
    const int first = Count();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(batch.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    endInsertRows();
  }
  // Replaces every row.
  void Reset(std::vector<R> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  void Clear() { Reset({}); }
  const std::vector<R>& Rows() const { return rows_; }
  const R& Row(int i) const { return rows_[static_cast<size_t>(i)]; }
  // Rows for which this answers true are highlighted.
  void SetMarker(std::function<bool(const R&)> marked) { marked_ = std::move(marked); }

  int Count() const override { return static_cast<int>(rows_.size()); }
  int ColumnCount() const override { return static_cast<int>(cols_.size()); }
  std::string Header(int col) const override { return cols_[static_cast<size_t>(col)].header; }
  std::string CellText(int row, int col) const override { return cols_[static_cast<size_t>(col)].text(Row(row)); }
  bool IsNumeric(int col) const override { return cols_[static_cast<size_t>(col)].key != nullptr; }
  int64_t SortKey(int row, int col) const override { return cols_[static_cast<size_t>(col)].key(Row(row)); }
  bool Marked(int row) const override { return marked_ && marked_(Row(row)); }

 private:
  std::vector<TableColumn<R>> cols_;
  std::vector<R> rows_;
  std::function<bool(const R&)> marked_;
};

class ResultTable : public QTableView {
  Q_OBJECT
 public:
  // name: the view's objectName; its actions are named name + "Copy" and
  // name + "Csv". csvName: the file name the save dialog suggests.
  ResultTable(QWidget* parent, const char* name, const char* csvName);

  // Shows model (the table takes it over).
  void SetModel(ResultModelBase* model);
  ResultModelBase* Model() const { return model_; }
  QSortFilterProxyModel* Proxy() const { return proxy_; }

  // Rows of the model in the order the view shows them; the selected ones.
  std::vector<int> ViewOrder() const;
  std::vector<int> SelectedRows() const;
  // The model row of the current (or first selected) row; -1 when none.
  int CurrentRow() const;
  // The header and the given rows, tab-separated, one line each.
  std::string TabText(const std::vector<int>& rows) const;
  void CopySelection();
  // Asks for a path and writes the header and all rows in view order; false
  // when cancelled or the file cannot be written (then a message is shown).
  bool SaveCsv();
  // A further action on the current row (nothing happens without one): an
  // entry of the context menu and a button (objectName name + "Button") in
  // the action bar above the table, enabled while a row is selected. The
  // first action added is the table's main one: a double-click on a row does
  // it.
  // withButton false: a page that has its own button for it.
  QAction* AddRowAction(const char* name, const char* caption, std::function<void(int row)> act,
                        bool withButton = true);
  // The bar of the row actions' buttons; the page puts it above the table
  // (AddTableWithCsv, AddTable). Hidden while the table has no row action.
  QWidget* ActionBar() const { return bar_; }
  // The tool tip of the column headed `header`, whatever model is shown.
  void SetHeaderTip(const std::string& header, const std::string& tip);
  // Selects the model's row and shows it in the middle of the view.
  void SelectModelRow(int row);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void EnableActions();

  ResultModelBase* model_ = nullptr;
  QSortFilterProxyModel* proxy_;
  std::string csvName_;
  QWidget* bar_;
  std::vector<QWidget*> buttons_;
  QAction* main_ = nullptr;
};
