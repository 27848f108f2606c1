// The data table view. The table itself shows only the data cells; three panes in its margins
// show the caption rows, the date/time columns and their corner. They share the table's model,
// selection and painter and scroll along with it, like a grid with fixed rows and columns.
#include "app/table/StringGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "desktop/ColumnWidths.h"
#include "app/table/GridCellDelegate.h"
#include "app/table/ProcessTableModel.h"
#include "store/ProcessTable.h"

namespace dalvo {

namespace {

enum PaneIndex { TopPane = 0, LeftPane = 1, CornerPane = 2 };

void configureTable(QTableView* view, int rowHeight) {
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->verticalHeader()->setMinimumSectionSize(1);
  view->horizontalHeader()->setMinimumSectionSize(1);
  view->verticalHeader()->setDefaultSectionSize(rowHeight);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Whole rows and columns, as in a grid: no half-hidden row at the top.
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  view->setWordWrap(true);
  view->setCornerButtonEnabled(false);
}

}  // namespace

// A pane over the table showing fixed cells; its mouse input goes through the table's rules.
class FrozenPane final : public QTableView {
 public:
  // `followColumns`: scrolls sideways with the table (the caption rows); `followRows`: scrolls
  // up and down with it (the date and time columns).
  FrozenPane(StringGrid* grid, QAbstractItemDelegate* delegate, bool followColumns, bool followRows)
      : QTableView(grid), grid_(grid), followColumns_(followColumns), followRows_(followRows) {
    configureTable(this, grid->defaultRowHeight());
    setModel(grid->model());
    setSelectionModel(grid->selectionModel());
    setItemDelegate(delegate);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoScroll(false);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override { grid_->gridMousePress(indexAt(e->position().toPoint()), e, true); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  void mouseMoveEvent(QMouseEvent* e) override { grid_->gridMouseMove(e->globalPosition().toPoint()); }
  void mouseReleaseEvent(QMouseEvent*) override { grid_->gridMouseRelease(); }
  void wheelEvent(QWheelEvent* e) override { QCoreApplication::sendEvent(grid_->viewport(), e); }
  void contextMenuEvent(QContextMenuEvent* e) override { emit grid_->contextMenuWanted(e->globalPos()); }
  void updateGeometries() override {
    QTableView::updateGeometries();
    // The scroll ranges follow the pane's size; keep the offsets of the table under it.
    horizontalScrollBar()->setValue(followColumns_ ? grid_->horizontalScrollBar()->value() : 0);
    verticalScrollBar()->setValue(followRows_ ? grid_->verticalScrollBar()->value() : 0);
  }

 private:
  StringGrid* grid_;
  bool followColumns_;
  bool followRows_;
};

StringGrid::StringGrid(ProcessTableModel* model, QWidget* parent)
    : QTableView(parent), model_(model), delegate_(new GridCellDelegate(this)) {
  setObjectName(QStringLiteral("StringGrid1"));
  configureTable(this, defaultRowHeight());
  setModel(model_);
  setItemDelegate(delegate_);
  delegate_->setTextHeightObserver([this](int row, int height) { noteTextHeight(row, height); });
  panes_[TopPane] = new FrozenPane(this, delegate_, true, false);
  panes_[LeftPane] = new FrozenPane(this, delegate_, false, true);
  panes_[CornerPane] = new FrozenPane(this, delegate_, false, false);
  for (FrozenPane* pane : panes_) pane->hide();

  connect(horizontalScrollBar(), &QScrollBar::valueChanged, panes_[TopPane]->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, panes_[LeftPane]->verticalScrollBar(), &QScrollBar::setValue);
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int size) { syncRowHeight(row, size); });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int size) { syncColumnWidth(column, size); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    grownRows_.clear();  // a reset gives every row the default height
    hideFixedSections();
    resetRowHeights();
    applyColumnWidths();
    layoutPanes();
  });
}

StringGrid::~StringGrid() = default;

int StringGrid::defaultRowHeight() const {
  return std::max(kBaseRowHeight, fontMetrics().height() + GridCellDelegate::kRowTextMargin);
}

FixedColumnWidths StringGrid::fixedColumnWidths() const {
  // The base widths suit the classic 8-point dialog font; a larger font widens them to fit a
  // full date and a time with seconds.
  const QFontMetrics fm = fontMetrics();
  return {std::max(kDateColumnWidth, fm.horizontalAdvance(QStringLiteral("30.12.2020")) + 10),
          std::max(kTimeColumnWidth, fm.horizontalAdvance(QStringLiteral("00:00:00")) + 10)};
}

void StringGrid::setMinColumnWidth(int width) {
  minColumnWidth_ = width;
  applyColumnWidths();
}

int StringGrid::unitWordWidth() const {
  if (model_->rowCount() < ProcessTable::kCaptionRows) return 0;
  const QFontMetrics fm = fontMetrics();
  int widest = 0;
  for (int c = ProcessTable::kFixedColumns; c < model_->columnCount(); ++c)
    for (const QString& word : model_->index(1, c).data().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
      widest = std::max(widest, fm.horizontalAdvance(word));
  if (widest == 0) return 0;
  // A data column is one pixel narrower than the width the rule gives it, and its text keeps
  // the cell's inset on either side.
  const QRect cell(0, 0, 100, kBaseRowHeight);
  return widest + (cell.width() - GridCellDelegate::textRect(cell).width()) + 1;
}

void StringGrid::applyColumnWidths() {
  // Never narrower than the longest word of the unit row, which a narrow column would clip.
  const std::vector<int> widths = TableColumnWidths(width(), model_->columnCount(),
                                                    std::max(minColumnWidth_, unitWordWidth()), fixedColumnWidths());
  bool changed = false;
  for (int c = 0; c < int(widths.size()); ++c) {
    // Each view is checked on its own: after a reset a pane may still hold the widths of the
    // process shown before while the table already has the new ones.
    const int w = widths[std::size_t(c)];
    const bool fixed = c < ProcessTable::kFixedColumns;
    const QTableView* partner = fixed ? panes_[CornerPane] : panes_[TopPane];
    if (gridColumnWidth(c) == w && partner->columnWidth(c) == w) continue;
    setGridColumnWidth(c, w);
    changed = true;
  }
  // Wrapped captions may need fewer lines now; rows grow again as they are painted.
  if (changed) resetRowHeights();
}

int StringGrid::gridRowHeight(int row) const {
  return row < ProcessTable::kCaptionRows ? panes_[TopPane]->rowHeight(row) : rowHeight(row);
}

int StringGrid::gridColumnWidth(int column) const {
  return column < ProcessTable::kFixedColumns ? panes_[LeftPane]->columnWidth(column) : columnWidth(column);
}

void StringGrid::setGridRowHeight(int row, int height) {
  if (row >= ProcessTable::kCaptionRows) {
    setRowHeight(row, height);  // the date/time pane follows through sectionResized
    return;
  }
  panes_[TopPane]->setRowHeight(row, height);
  panes_[CornerPane]->setRowHeight(row, height);
  layoutPanes();
}

void StringGrid::setGridColumnWidth(int column, int width) {
  if (column >= ProcessTable::kFixedColumns) {
    setColumnWidth(column, width);  // the caption pane follows through sectionResized ...
    panes_[TopPane]->setColumnWidth(column, width);  // ... unless the table's width was unchanged
    return;
  }
  panes_[LeftPane]->setColumnWidth(column, width);
  panes_[CornerPane]->setColumnWidth(column, width);
  layoutPanes();
}

QRect StringGrid::cellRect(int row, int column) const {
  const QModelIndex index = model_->index(row, column);
  if (!index.isValid()) return {};
  const bool captionRow = row < ProcessTable::kCaptionRows;
  const bool fixedColumn = column < ProcessTable::kFixedColumns;
  const QTableView* view = captionRow && fixedColumn ? panes_[CornerPane]
                           : captionRow              ? panes_[TopPane]
                           : fixedColumn             ? panes_[LeftPane]
                                                     : static_cast<const QTableView*>(this);
  const QRect r = view->visualRect(index);
  return QRect(view->viewport()->mapTo(this, r.topLeft()), r.size());
}

void StringGrid::hideFixedSections() {
  // The data area and the panes each show their own part of the same model.
  for (int i = 0; i < 2; ++i) {
    if (i < model_->rowCount()) {
      setRowHidden(i, true);
      panes_[LeftPane]->setRowHidden(i, true);
    }
    if (i < model_->columnCount()) {
      setColumnHidden(i, true);
      panes_[TopPane]->setColumnHidden(i, true);
    }
  }
}

GridRect StringGrid::selection() const {
  const QItemSelection ranges = selectionModel()->selection();
  if (ranges.isEmpty()) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return {};
    return {current.column(), current.row(), current.column(), current.row()};
  }
  GridRect r{ranges.front().left(), ranges.front().top(), ranges.front().right(), ranges.front().bottom()};
  for (const QItemSelectionRange& range : ranges) {
    r.left = std::min(r.left, range.left());
    r.top = std::min(r.top, range.top());
    r.right = std::max(r.right, range.right());
    r.bottom = std::max(r.bottom, range.bottom());
  }
  return r;
}

void StringGrid::setSelection(const GridRect& rect) {
  if (rect.isEmpty() || model_->rowCount() == 0) {
    selectionModel()->clearSelection();
    return;
  }
  const int lastRow = model_->rowCount() - 1;
  const int lastColumn = model_->columnCount() - 1;
  const QModelIndex topLeft = model_->index(std::clamp(rect.top, 0, lastRow), std::clamp(rect.left, 0, lastColumn));
  const QModelIndex bottomRight =
      model_->index(std::clamp(rect.bottom, 0, lastRow), std::clamp(rect.right, 0, lastColumn));
  selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

int StringGrid::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

int StringGrid::currentColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void StringGrid::setCurrentCell(int row, int column) {
  const QModelIndex index = model_->index(row, column);
  if (!index.isValid()) return;
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void StringGrid::setCurrentQuietly(int row, int column) {
  const QModelIndex index = model_->index(row, column);
  if (!index.isValid()) return;
  const bool scroll = hasAutoScroll();
  setAutoScroll(false);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  setAutoScroll(scroll);
}

int StringGrid::frozenHeight() const {
  if (model_->rowCount() < ProcessTable::kCaptionRows || model_->columnCount() < ProcessTable::kFixedColumns) return 0;
  return gridRowHeight(0) + gridRowHeight(1);
}

int StringGrid::frozenWidth() const {
  if (model_->rowCount() < ProcessTable::kCaptionRows || model_->columnCount() < ProcessTable::kFixedColumns) return 0;
  return gridColumnWidth(0) + gridColumnWidth(1);
}

void StringGrid::gridMousePress(const QModelIndex& index, QMouseEvent* event, bool fromPane) {
  if (!index.isValid()) {
    if (!fromPane) QTableView::mousePressEvent(event);
    return;
  }
  const int r = index.row();
  const int c = index.column();
  const int lastRow = model_->rowCount() - 1;
  const int lastColumn = model_->columnCount() - 1;
  if (r == 0 && c == 0) {
    setSelection({0, 0, lastColumn, lastRow});
    return;
  }
  if (r == 0) {
    setSelection({c, 0, c, lastRow});
    if (c >= ProcessTable::kFixedColumns) setCurrentQuietly(std::max(currentRow(), int(ProcessTable::kCaptionRows)), c);
    drag_ = Drag::Columns;
    return;
  }
  if (c == 0) {
    setSelection({0, r, lastColumn, r});
    if (r >= ProcessTable::kCaptionRows)
      setCurrentQuietly(r, std::max(currentColumn(), int(ProcessTable::kFixedColumns)));
    drag_ = Drag::Rows;
    return;
  }
  const GridRect current = selection();
  if (!current.isSingleCell() && current.contains(r, c)) return;  // e.g. a right press for the menu
  if (r >= ProcessTable::kCaptionRows && c >= ProcessTable::kFixedColumns && !fromPane) {
    QTableView::mousePressEvent(event);
    return;
  }
  // A press on a caption or time cell moves the current cell only along the data area.
  const int row = r >= ProcessTable::kCaptionRows ? r : currentRow();
  const int column = c >= ProcessTable::kFixedColumns ? c : currentColumn();
  if (row >= ProcessTable::kCaptionRows && column >= ProcessTable::kFixedColumns) setCurrentCell(row, column);
}

void StringGrid::gridMouseMove(const QPoint& globalPos) {
  if (drag_ == Drag::None) return;
  const QModelIndex index = indexAtGlobal(globalPos);
  if (!index.isValid()) return;
  GridRect sel = selection();
  if (drag_ == Drag::Rows) {
    const int r = index.row();
    if (r < sel.top)
      sel.top = r;
    else if (r > sel.top)
      sel.bottom = r;
  } else {
    const int c = index.column();
    if (c < sel.left)
      sel.left = c;
    else if (c > sel.left)
      sel.right = c;
  }
  setSelection(sel);
}

void StringGrid::gridMouseRelease() { drag_ = Drag::None; }

QModelIndex StringGrid::indexAtGlobal(const QPoint& globalPos) const {
  for (int p : {CornerPane, TopPane, LeftPane}) {
    const FrozenPane* pane = panes_[std::size_t(p)];
    if (!pane->isVisible()) continue;
    const QPoint local = pane->viewport()->mapFromGlobal(globalPos);
    if (pane->viewport()->rect().contains(local)) return pane->indexAt(local);
  }
  return indexAt(viewport()->mapFromGlobal(globalPos));
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  gridMousePress(indexAt(event->position().toPoint()), event, false);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
  if (drag_ != Drag::None)
    gridMouseMove(event->globalPosition().toPoint());
  else
    QTableView::mouseMoveEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
  gridMouseRelease();
  QTableView::mouseReleaseEvent(event);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    emit copyKeyPressed();
    return;
  }
  QTableView::keyPressEvent(event);
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) { emit contextMenuWanted(event->globalPos()); }

void StringGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  applyColumnWidths();
}

void StringGrid::updateGeometries() {
  QTableView::updateGeometries();
  layoutPanes();
}

bool StringGrid::viewportEvent(QEvent* event) {
  // The viewport narrows when the vertical scroll bar appears, without the table itself being
  // resized: the caption pane must narrow with it, or its last caption runs under the bar.
  if (event->type() == QEvent::Resize) QTimer::singleShot(0, this, [this] { layoutPanes(); });
  return QTableView::viewportEvent(event);
}

void StringGrid::noteTextHeight(int row, int height) {
  const int needed = height + GridCellDelegate::kRowTextMargin;
  if (needed <= gridRowHeight(row)) return;
  int& tallest = paintedHeights_[row];
  tallest = std::max(tallest, needed);
  if (fitQueued_) return;
  fitQueued_ = true;
  // Heights change after painting, never while the view paints.
  QTimer::singleShot(0, this, [this] { fitRowHeights(); });
}

void StringGrid::fitRowHeights() {
  fitQueued_ = false;
  const std::map<int, int> heights = std::move(paintedHeights_);
  paintedHeights_.clear();
  // Taller captions shrink the data area; the current cell stays in view if it was.
  const QModelIndex current = currentIndex();
  const bool currentShown = current.isValid() && viewport()->rect().contains(visualRect(current));
  for (const auto& [row, height] : heights) {
    if (row >= model_->rowCount() || height <= gridRowHeight(row)) continue;
    setGridRowHeight(row, height);
    grownRows_.insert(row);
  }
  if (!currentShown) return;
  updateGeometries();  // the scroll range must know the new heights first
  scrollTo(current);
}

void StringGrid::resetRowHeights() {
  const int d = defaultRowHeight();
  verticalHeader()->setDefaultSectionSize(d);
  const std::set<int> grown = std::move(grownRows_);
  grownRows_.clear();
  for (int row : grown)
    if (row < model_->rowCount()) setGridRowHeight(row, d);
}

void StringGrid::syncRowHeight(int row, int size) {
  if (!panes_[CornerPane] || row < ProcessTable::kCaptionRows || isRowHidden(row)) return;
  panes_[LeftPane]->setRowHeight(row, size);
}

void StringGrid::syncColumnWidth(int column, int size) {
  if (!panes_[CornerPane] || column < ProcessTable::kFixedColumns || isColumnHidden(column)) return;
  panes_[TopPane]->setColumnWidth(column, size);
}

void StringGrid::layoutPanes() {
  if (!panes_[CornerPane]) return;  // the base class lays out before the panes exist
  const bool show = frozenHeight() > 0;
  const int h = frozenHeight();
  const int w = frozenWidth();
  if (viewportMargins() != QMargins(w, h, 0, 0)) setViewportMargins(w, h, 0, 0);
  const QRect vp = viewport()->geometry();
  panes_[TopPane]->setGeometry(vp.x(), vp.y() - h, vp.width(), h);
  panes_[LeftPane]->setGeometry(vp.x() - w, vp.y(), w, vp.height());
  panes_[CornerPane]->setGeometry(vp.x() - w, vp.y() - h, w, h);
  panes_[TopPane]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  panes_[LeftPane]->verticalScrollBar()->setValue(verticalScrollBar()->value());
  for (FrozenPane* pane : panes_) pane->setVisible(show);
}

}  // namespace dalvo
