// Column width rule of the data table.
#include "desktop/ColumnWidths.h"

#include <algorithm>

namespace dalvo {

// Gives the data columns an equal whole-pixel share of the width, then spreads what the division
// left over with a running sum.
std::vector<int> TableColumnWidths(int tableWidth, int columnCount, int minDataWidth, FixedColumnWidths fixed) {
  std::vector<int> widths;
  if (columnCount <= 0) return widths;
  widths.push_back(fixed.date);
  if (columnCount > 1) widths.push_back(fixed.time);
  const int n = columnCount - 2;
  if (n <= 0) return widths;
  // 22 pixels stay free for the frame and the vertical scroll bar.
  constexpr int kReserve = 22;
  const int fixedWidth = fixed.date + fixed.time;
  int a = (tableWidth - fixedWidth - kReserve) / n;
  if (a < minDataWidth) a = minDataWidth;
  double spare = 0;
  if (fixedWidth + n * a < tableWidth - kReserve) spare = double(tableWidth - fixedWidth - n * a - kReserve) / n;
  double accumulator = 0.5;
  for (int i = 0; i < n; ++i) {
    int w = a - 1;
    // For width 500 and 5 columns, a is 122 and spare 2/3. The sum runs 1.17, 0.83, 1.5, so the
    // columns get 122, 121, 122. With no spare it stays at 0.5 and every column gets a - 1.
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
