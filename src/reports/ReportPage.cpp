// The page composer: positions come from the layout, drawing from the canvas.
#include "reports/ReportPage.h"

#include <algorithm>

namespace dalvo {

namespace {

// The frames of a page's data rows as one grid: a line under every row and one at every column
// edge, the same strokes the framed cells would give, in one call instead of one per cell.
QList<QLineF> rowGrid(const ReportLayout& layout, int page, int rows, int columns) {
  const QRectF topLeft = layout.rowCellRect(page, 0, 0);
  const QRectF bottomRight = layout.rowCellRect(page, rows - 1, columns - 1);
  QList<QLineF> lines;
  lines.reserve(rows + columns + 2);
  for (int r = 0; r <= rows; ++r) {
    const double y = topLeft.top() + (bottomRight.bottom() - topLeft.top()) * r / rows;
    lines.append(QLineF(topLeft.left(), y, bottomRight.right(), y));
  }
  for (int c = 0; c < columns; ++c) {
    const double x = layout.rowCellRect(page, 0, c).left();
    lines.append(QLineF(x, topLeft.top(), x, bottomRight.bottom()));
  }
  lines.append(QLineF(bottomRight.right(), topLeft.top(), bottomRight.right(), bottomRight.bottom()));
  return lines;
}

}  // namespace

void DrawReportPage(ReportCanvas& canvas, const ReportLayout& layout, const ReportData& data, int page) {
  canvas.beginPage();
  if (page == 0) {
    canvas.wrappedText(layout.titleRect(), ReportFontRole::Title, data.title, false);
    canvas.wrappedText(layout.commentRect(), ReportFontRole::Comment, data.comment, false);
  } else {
    canvas.fittedText(layout.pageNumberRect(), ReportFontRole::PageNumber, ReportLayout::pageNumberText(page));
  }

  const int columns = std::min(int(data.headers.size()), int(layout.pageTemplate().columnWidths.size()));
  for (int c = 0; c < columns; ++c) {
    const QRectF cell = layout.headerCellRect(page, c);
    canvas.frame(cell);
    canvas.wrappedText(cell, ReportFontRole::Header, data.headers.at(c), true);
  }

  const int first = layout.firstRowOfPage(page);
  const int rows = data.rowTexts ? layout.rowsOnPage(page) : 0;
  if (rows > 0 && columns > 0) {
    canvas.lines(rowGrid(layout, page, rows, columns));
    ReportRowCells cells;
    for (int i = 0; i < rows; ++i) {
      ReadRowCells(data, first + i, cells);
      for (int c = 0; c < columns && c < cells.size(); ++c) canvas.fittedCell(layout.rowCellRect(page, i, c), cells.cell(c));
    }
  }
  canvas.endPage();
}

}  // namespace dalvo
