// The width rule of the data table's columns: date and time fixed, data columns share the rest
// but never drop below the user's minimum width.
#pragma once
#include <vector>

namespace dalvo {

inline constexpr int kDateColumnWidth = 60;
inline constexpr int kTimeColumnWidth = 50;
inline constexpr int kMinColumnWidthLow = 30;
inline constexpr int kMinColumnWidthHigh = 150;
inline constexpr int kDefaultMinColumnWidth = 65;

struct FixedColumnWidths {
  int date = kDateColumnWidth;
  int time = kTimeColumnWidth;
};

// Widths of all `columnCount` columns (date and time included) of a table `tableWidth` pixels
// wide. Spare pixels are spread over the data columns left to right.
std::vector<int> TableColumnWidths(int tableWidth, int columnCount, int minDataWidth, FixedColumnWidths fixed = {});

// The stored minimum data-column width brought into its allowed range.
int ClampMinColumnWidth(int stored);

}  // namespace dalvo
