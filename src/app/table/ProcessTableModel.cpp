// Model of the data table over the process table.
#include "app/table/ProcessTableModel.h"

#include <algorithm>

namespace dalvo {

namespace {

// Loads a process into a separate table first, then decides how to swap it in. If path, column
// count and channels all match, the change is announced as rows added or removed, which leaves the
// view's selection and scrolling in place; otherwise the whole model is reset. rows_ and columns_
// hold what the views have been told, and the other methods answer from them rather than from the
// table's own counts.
bool sameChannels(const ProcessTable& a, const ProcessTable& b) {
  return a.valuesPerRow() == b.valuesPerRow() && a.channels() == b.channels();
}

}  // namespace

ProcessTableModel::ProcessTableModel(QObject* parent)
    : QAbstractTableModel(parent), table_(std::make_unique<ProcessTable>()) {}

ProcessTableModel::~ProcessTableModel() = default;

ProcessTable::LoadResult ProcessTableModel::fill(const QString& iniPath, FillKind kind, const TextContext& text) {
  auto next = std::make_unique<ProcessTable>(text);
  const ProcessTable::LoadResult result = next->load(iniPath);
  const bool refresh = kind == FillKind::Refresh && iniPath == table_->iniPath() && columns_ == next->columnCount() &&
                       sameChannels(*table_, *next);
  if (!refresh) {
    reset(std::move(next));
    return result;
  }
  // The new table is discarded here, so a failed refresh leaves the old one on show.
  if (result != ProcessTable::LoadResult::Ok) return result;
  const int oldRows = rows_;
  const int newRows = viewRows(*next);
  table_ = std::move(next);
  if (newRows > oldRows) {
    // The last row is inclusive: growing from 102 to 110 rows announces 102 to 109. The count may
    // change only between the begin and end calls.
    beginInsertRows({}, oldRows, newRows - 1);
    rows_ = newRows;
    endInsertRows();
  } else if (newRows < oldRows) {
    beginRemoveRows({}, newRows, oldRows - 1);
    rows_ = newRows;
    endRemoveRows();
  }
  // Captions follow the language and the sensor names, which a refresh may have changed.
  if (columns_ > 0) emit dataChanged(index(0, 0), index(ProcessTable::kCaptionRows - 1, columns_ - 1));
  return result;
}

void ProcessTableModel::clear() { reset(std::make_unique<ProcessTable>()); }

void ProcessTableModel::setTextContext(const TextContext& text) {
  table_->setTextContext(text);
  if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

void ProcessTableModel::reset(std::unique_ptr<ProcessTable> table) {
  beginResetModel();
  table_ = std::move(table);
  // A table without a path means no process, so not even the caption rows are shown; clear()
  // relies on this.
  rows_ = table_->iniPath().isEmpty() ? 0 : viewRows(*table_);
  columns_ = table_->iniPath().isEmpty() ? 0 : table_->columnCount();
  endResetModel();
}

int ProcessTableModel::viewRows(const ProcessTable& table) {
  // The limit applies to samples, so the caption rows are added on top of it.
  return std::min(table.rowCount(), ProcessTable::kCaptionRows + kMaxViewSamples);
}

qint64 ProcessTableModel::samplesNotShown() const {
  // Without the check an empty model would count its absent caption rows as hidden samples.
  return rows_ > 0 ? qint64(table_->samples()) - (rows_ - ProcessTable::kCaptionRows) : 0;
}

// A table has no child rows, so a valid parent must yield 0.
int ProcessTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ProcessTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ProcessTableModel::data(const QModelIndex& index, int role) const {
  // Tested against the announced counts, since the table may hold more rows than the view was
  // given.
  if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_) return {};
  switch (role) {
    case Qt::DisplayRole:
      return table_->cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case FixedCellRole:
      // Fixed cells are the caption rows over their full width and the leading columns over their
      // full height; the delegate colours them by this role.
      return index.row() < ProcessTable::kCaptionRows || index.column() < ProcessTable::kFixedColumns;
    default:
      return {};
  }
}

Qt::ItemFlags ProcessTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace dalvo
