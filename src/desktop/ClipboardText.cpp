// Building the clipboard texts of the data table.
#include "desktop/ClipboardText.h"

#include <algorithm>

#include "store/ProcessTable.h"

namespace dalvo {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

// Appends rows top..bottom of columns left..right; `withDateTime` puts columns 0 and 1 first.
QString cellsText(ProcessTable& table, GridRect r, bool withDateTime) {
  r.top = std::max(r.top, 0);
  r.left = std::max(r.left, 0);
  r.bottom = std::min(r.bottom, table.rowCount() - 1);
  r.right = std::min(r.right, table.columnCount() - 1);
  QString out;
  if (r.isEmpty()) return out;
  for (int row = r.top; row <= r.bottom; ++row) {
    if (withDateTime) out += table.cell(row, 0) + kTab + table.cell(row, 1) + kTab;
    for (int column = r.left; column <= r.right; ++column) {
      if (column > r.left) out += kTab;
      out += table.cell(row, column);
    }
    out += kLineEnd;
  }
  return out;
}

}  // namespace

QString TableClipboardText(ProcessTable& table) {
  return cellsText(table, GridRect{0, 0, table.columnCount() - 1, table.rowCount() - 1}, false);
}

QString SelectionClipboardText(ProcessTable& table, const GridRect& selection) {
  return cellsText(table, selection, false);
}

QString SelectionWithDateTimeClipboardText(ProcessTable& table, const GridRect& selection) {
  return cellsText(table, selection, true);
}

}  // namespace dalvo
