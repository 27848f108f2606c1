// Column width rule of the data table.
#include "app/ColumnWidths.h"

#include <algorithm>

namespace dalvo {

std::vector<int> TableColumnWidths(int tableWidth, int columnCount, int minDataWidth) {
  std::vector<int> widths;
  if (columnCount <= 0) return widths;
  widths.push_back(kDateColumnWidth);
  if (columnCount > 1) widths.push_back(kTimeColumnWidth);
  const int n = columnCount - 2;
  if (n <= 0) return widths;
  // 132 and 110 + 22: the fixed columns plus room for the frame and the vertical scroll bar.
  int a = (tableWidth - 132) / n;
  if (a < minDataWidth) a = minDataWidth;
  double spare = 0;
  if (110 + n * a < tableWidth - 22) spare = double(tableWidth - 110 - n * a - 22) / n;
  double accumulator = 0.5;
  for (int i = 0; i < n; ++i) {
    int w = a - 1;
    accumulator += spare;
    if (accumulator > 1) {
      ++w;
      accumulator -= 1;
    }
    widths.push_back(w);
  }
  return widths;
}

int ClampMinColumnWidth(int stored) { return std::clamp(stored, kMinColumnWidthLow, kMinColumnWidthHigh); }

}  // namespace dalvo
