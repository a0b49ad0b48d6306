/*
 * Shows the rows of a ResultModelBase in a sortable table and offers copying, CSV output and
 * actions on a selected row. A proxy sits between view and model, so there are two kinds of row
 * number: view rows follow the sorting, model rows count in the source model. Rows are mapped to
 * model rows before they go to CellText or a row action. The constructor wires proxy, signals and
 * action bar with no model yet; SetModel brings the model and AddRowAction fills the bar.
 */
#include "platform/qt/resulttable.h"

#include <algorithm>

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMap>
#include <QPushButton>

#include "platform/csv.h"
#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"

QVariant ResultModelBase::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count() || index.column() >= ColumnCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(CellText(index.row(), index.column()));
    case kSortRole:
      // Numeric columns sort by their key, since as text "10" would come before "9".
      if (IsNumeric(index.column())) return QVariant::fromValue<qlonglong>(SortKey(index.row(), index.column()));
      return QString::fromStdString(CellText(index.row(), index.column()));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue<int>(IsNumeric(index.column()) ? (Qt::AlignRight | Qt::AlignVCenter)
                                                                : (Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
      if (Marked(index.row())) return QBrush(QColor(255, 236, 160));
      return {};
    default:
      return {};
  }
}

QVariant ResultModelBase::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return section < ColumnCount() ? QString::fromStdString(Header(section)) : QVariant();
  // The proxy asks with the source row, so a row keeps its number when sorted: model row 0 shows 1
  // wherever it stands.
  return section + 1;
}

namespace {

// The view's sorting proxy, which also gives the headers their tool tips.
class HeaderTipProxy final : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal) {
      // Tips are found by the header's displayed text, so columns with the same header share a
      // tip, and a tip stays when the model changes.
      const auto at = tips.find(QSortFilterProxyModel::headerData(section, orientation, Qt::DisplayRole).toString());
      return at == tips.end() ? QVariant() : QVariant(at.value());
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
  }
  QMap<QString, QString> tips;
};

}  // namespace

ResultTable::ResultTable(QWidget* parent, const char* name, const char* csvName)
    : QTableView(parent),
      proxy_(new HeaderTipProxy(this)),
      csvName_(csvName),
      bar_(new QWidget(parent ? parent : this)) {
  setObjectName(QString::fromUtf8(name));
  bar_->setObjectName(QString::fromUtf8(name) + "Actions");
  auto* barRow = new QHBoxLayout(bar_);
  barRow->setContentsMargins(0, 0, 0, 0);
  // This stretch stays behind the row action buttons, which AddRowAction inserts before it.
  barRow->addStretch(1);
  bar_->hide();
  proxy_->setSortRole(ResultModelBase::kSortRole);
  // The view keeps this proxy as its model while SetModel changes only the source, so the
  // selection model connected below stays the same.
  setModel(proxy_);
  setSortingEnabled(true);
  // Has to follow setSortingEnabled, which sorts at once by the header's current section.
  sortByColumn(-1, Qt::AscendingOrder);  // the engine's order until a header is clicked
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setStretchLastSection(true);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  // The columns take the width of what they hold (headers and cells) once the
  // first rows of a run arrive; the player's own widths stay while more come.
  connect(proxy_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    // True only when the inserted rows are all there are: a first batch of 50 gives 50 == 49 - 0 +
    // 1, while a second one makes the count 100 and leaves the widths alone.
    if (proxy_->rowCount() == last - first + 1) resizeColumnsToContents();
  });
  connect(proxy_, &QAbstractItemModel::modelReset, this, [this] {
    if (proxy_->rowCount() > 0) resizeColumnsToContents();
  });

  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { EnableActions(); });
  // A reset clears the selection without a selectionChanged signal, so the buttons are updated
  // here as well.
  connect(proxy_, &QAbstractItemModel::modelReset, this, [this] { EnableActions(); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
    if (!main_ || !at.isValid()) return;
    // The main action works on CurrentRow, so the clicked row is selected first; a double click
    // with Ctrl held may have deselected it.
    selectRow(at.row());
    main_->trigger();
  });

  auto* copy = new QAction(QString::fromUtf8("コピー"), this);
  copy->setObjectName(QString::fromUtf8(name) + "Copy");
  connect(copy, &QAction::triggered, this, [this] { CopySelection(); });
  addAction(copy);
  auto* csv = new QAction(QString::fromUtf8("CSV保存"), this);
  csv->setObjectName(QString::fromUtf8(name) + "Csv");
  connect(csv, &QAction::triggered, this, [this] { SaveCsv(); });
  addAction(csv);
}

// Takes ownership of the model, which must not be null once another is set. The proxy moves to the
// new model before the old one is marked for deletion.
void ResultTable::SetModel(ResultModelBase* model) {
  if (model_ == model) return;
  model->setParent(this);
  proxy_->setSourceModel(model);
  if (model_) model_->deleteLater();
  model_ = model;
}

// Model rows in the order shown: keys 30, 10, 20 sorted upwards give 1, 2, 0.
std::vector<int> ResultTable::ViewOrder() const {
  std::vector<int> rows;
  const int n = proxy_->rowCount();
  rows.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) rows.push_back(proxy_->mapToSource(proxy_->index(i, 0)).row());
  return rows;
}

std::vector<int> ResultTable::SelectedRows() const {
  std::vector<int> viewRows;
  for (const QModelIndex& i : selectionModel()->selectedRows()) viewRows.push_back(i.row());
  // The selection comes in no set order, so view rows are sorted before mapping; the result then
  // runs from top to bottom as shown, which need not be rising model rows.
  std::sort(viewRows.begin(), viewRows.end());
  std::vector<int> rows;
  for (int v : viewRows) rows.push_back(proxy_->mapToSource(proxy_->index(v, 0)).row());
  return rows;
}

int ResultTable::CurrentRow() const {
  const QModelIndex cur = currentIndex();
  // The current cell can lie outside the selection, for instance after a Ctrl click that deselects
  // its row. Then the topmost selected row counts, or -1 when there is none.
  if (cur.isValid() && selectionModel()->isRowSelected(cur.row(), QModelIndex())) return proxy_->mapToSource(cur).row();
  const std::vector<int> sel = SelectedRows();
  return sel.empty() ? -1 : sel.front();
}

// Takes model rows and puts a header line first. The tab goes before each cell but the first, so
// three columns give two tabs and no trailing one.
std::string ResultTable::TabText(const std::vector<int>& rows) const {
  if (!model_) return {};
  std::string s;
  const int cols = model_->ColumnCount();
  for (int c = 0; c < cols; ++c) s += (c ? "\t" : "") + model_->Header(c);
  s += '\n';
  for (int r : rows) {
    for (int c = 0; c < cols; ++c) s += (c ? "\t" : "") + model_->CellText(r, c);
    s += '\n';
  }
  return s;
}

void ResultTable::CopySelection() {
  const std::vector<int> rows = SelectedRows();
  // With nothing selected the clipboard keeps what it holds.
  if (rows.empty()) return;
  GetDesktop().SetClipboardText(TabText(rows));
}

bool ResultTable::SaveCsv() {
  if (!model_) return false;
  // The dialog opens where the window's other output files go.
  const std::string path = GetDesktop().ChooseSaveFile("CSV保存", kOutputDir, csvName_);
  // A cancelled dialog returns false without a message, as does a table without a model; only a
  // failed write shows an error.
  if (path.empty()) return false;
  std::vector<std::vector<std::string>> rows;
  const int cols = model_->ColumnCount();
  std::vector<std::string> header;
  for (int c = 0; c < cols; ++c) header.push_back(model_->Header(c));
  rows.push_back(std::move(header));
  // Writes all rows the view shows, in its current sorting, whatever is selected.
  for (int r : ViewOrder()) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) cells.push_back(model_->CellText(r, c));
    rows.push_back(std::move(cells));
  }
  std::string kept;
  if (WriteCsvFile(path, rows, &kept)) return true;
  GetDesktop().ShowError(SaveFailedMessage(path, kept));
  return false;
}

QAction* ResultTable::AddRowAction(const char* name, const char* caption, std::function<void(int row)> act,
                                   bool withButton) {
  auto* a = new QAction(QString::fromUtf8(caption), this);
  a->setObjectName(QString::fromUtf8(name));
  connect(a, &QAction::triggered, this, [this, act = std::move(act)] {
    const int row = CurrentRow();
    // The action gets a model row and is not called when no row is selected. RunHandler shows an
    // exception from it as an error box.
    if (row >= 0) RunHandler([&] { act(row); });
  });
  addAction(a);
  // The first action added becomes the one a double click triggers, with or without a button.
  if (!main_) {
    main_ = a;
    a->setToolTip(QString::fromUtf8("行をダブルクリックしても同じです"));
  }
  if (!withButton) return a;
  auto* button = new QPushButton(QString::fromUtf8(caption), bar_);
  button->setObjectName(QString::fromUtf8(name) + "Button");
  if (a == main_) button->setToolTip(a->toolTip());
  // The button only triggers the action, so menu, button and double click all run the same code
  // above.
  connect(button, &QPushButton::clicked, a, &QAction::trigger);
  auto* row = static_cast<QHBoxLayout*>(bar_->layout());
  // While the stretch is the last item, count() - 1 is its place: with one button and the stretch,
  // the count is 2 and the new button goes in at 1, after the first.
  row->insertWidget(row->count() - 1, button);
  buttons_.push_back(button);
  bar_->show();
  // A new button starts disabled unless a row is already selected.
  EnableActions();
  return a;
}

void ResultTable::EnableActions() {
  const bool any = selectionModel() && selectionModel()->hasSelection();
  for (QWidget* b : buttons_) b->setEnabled(any);
}

void ResultTable::SetHeaderTip(const std::string& header, const std::string& tip) {
  // The cast holds because the constructor makes the proxy a HeaderTipProxy. A second tip for the
  // same header replaces the first.
  static_cast<HeaderTipProxy*>(proxy_)->tips.insert(QString::fromStdString(header), QString::fromStdString(tip));
}

void ResultTable::SelectModelRow(int row) {
  if (!model_ || row < 0 || row >= model_->Count()) return;
  const QModelIndex at = proxy_->mapFromSource(model_->index(row, 0));
  // A row the proxy does not show has no view index, and the selection then stays as it is.
  if (!at.isValid()) return;
  selectRow(at.row());
  scrollTo(at, QAbstractItemView::PositionAtCenter);
}

void ResultTable::keyPressEvent(QKeyEvent* e) {
  // Caught before the base class, which would copy only the current cell.
  if (e->matches(QKeySequence::Copy)) {
    CopySelection();
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}
