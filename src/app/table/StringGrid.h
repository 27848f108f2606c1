// The data table (StringGrid1): captions and date/time columns fixed at the top and left, the
// program's mouse selection rules, Ctrl+C, the column-width rule and rows that grow to fit
// wrapped captions. Coordinates are table coordinates (rows 0 and 1 captions, columns 0 and 1
// date and time).
#pragma once
#include <QTableView>
#include <array>
#include <map>
#include <set>

#include "desktop/ColumnWidths.h"
#include "desktop/GridRect.h"

namespace dalvo {

class GridCellDelegate;
class FrozenPane;
class ProcessTableModel;

class StringGrid final : public QTableView {
  Q_OBJECT
 public:
  static constexpr int kBaseRowHeight = 18;

  explicit StringGrid(ProcessTableModel* model, QWidget* parent = nullptr);
  ~StringGrid() override;

  ProcessTableModel* tableModel() const { return model_; }

  // Row height of a fill: 18 pixels, or one line of the table's font and its margin if taller.
  int defaultRowHeight() const;

  void setMinColumnWidth(int width);
  int minColumnWidth() const { return minColumnWidth_; }
  // Widths of the date and time columns for the table's font.
  FixedColumnWidths fixedColumnWidths() const;
  // The least data-column width that shows the unit row's longest word unclipped.
  int unitWordWidth() const;
  // Lays out the columns by the width rule for the table's current width.
  void applyColumnWidths();

  // The selected block; a single cell when nothing more is selected; empty when the table is.
  GridRect selection() const;
  void setSelection(const GridRect& rect);
  int currentRow() const;
  int currentColumn() const;
  // Makes the cell current (and the selection) and scrolls it into view.
  void setCurrentCell(int row, int column);

  // Height and width of the caption rows and date/time columns kept in view.
  int frozenHeight() const;
  int frozenWidth() const;
  // Sizes in table coordinates, caption rows and date/time columns included.
  int gridRowHeight(int row) const;
  int gridColumnWidth(int column) const;
  // Where cell (row, column) is shown, in this widget's coordinates (empty when not shown).
  QRect cellRect(int row, int column) const;

  // Mouse rules, shared by the table and its frozen panes (`index` is the cell under the mouse).
  void gridMousePress(const QModelIndex& index, QMouseEvent* event, bool fromPane);
  void gridMouseMove(const QPoint& globalPos);
  void gridMouseRelease();

 signals:
  // Ctrl+C inside the table.
  void copyKeyPressed();
  void contextMenuWanted(const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  bool viewportEvent(QEvent* event) override;

 private:
  enum class Drag { None, Rows, Columns };

  void noteTextHeight(int row, int height);
  void fitRowHeights();
  void resetRowHeights();
  void layoutPanes();
  void hideFixedSections();
  void setGridRowHeight(int row, int height);
  void setGridColumnWidth(int column, int width);
  void syncRowHeight(int row, int size);
  void syncColumnWidth(int column, int size);
  QModelIndex indexAtGlobal(const QPoint& globalPos) const;
  void setCurrentQuietly(int row, int column);

  ProcessTableModel* model_;
  GridCellDelegate* delegate_;
  std::array<FrozenPane*, 3> panes_{};  // top rows, left columns, corner
  int minColumnWidth_ = 65;
  Drag drag_ = Drag::None;
  std::map<int, int> paintedHeights_;  // row -> tallest text painted in this pass
  bool fitQueued_ = false;
  std::set<int> grownRows_;  // rows taller than the default
};

}  // namespace dalvo
