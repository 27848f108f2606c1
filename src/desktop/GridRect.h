// A rectangle of table cells in table coordinates (row 0 captions, row 1 units, column 0 date,
// column 1 time): what the table selection, the clipboard and the data windows speak.
#pragma once

namespace dalvo {

struct GridRect {
  int left = 0;
  int top = 0;
  int right = -1;   // inclusive
  int bottom = -1;  // inclusive

  bool isEmpty() const { return right < left || bottom < top; }
  bool isSingleCell() const { return left == right && top == bottom; }
  bool contains(int row, int column) const { return row >= top && row <= bottom && column >= left && column <= right; }
  friend bool operator==(const GridRect&, const GridRect&) = default;
};

}  // namespace dalvo
