// The instrument's 128 x 64 display as the screen window holds it: a pixel grid with a one-pixel
// ink frame and a background gap around the picture, filled from the 1024-byte screen image.
#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <array>

namespace dalvo {

class ScreenGrid {
 public:
  static constexpr int Columns = 132;
  static constexpr int Rows = 68;
  // The instrument's picture starts at this column and row, inside the frame and its gap.
  static constexpr int PictureOrigin = 2;
  static constexpr int PictureColumns = 128;
  static constexpr int PictureRows = 64;
  static constexpr int ImageSize = PictureColumns * PictureRows / 8;

  // All background with the ink frame on the outer border.
  ScreenGrid();

  bool ink(int column, int row) const { return cells_[std::size_t(column * Rows + row)] != 0; }
  void setInk(int column, int row, bool on) { cells_[std::size_t(column * Rows + row)] = on ? 1 : 0; }

  // Fills the picture from the image: eight bands of 8 rows, each 128 column bytes from left
  // to right, bit 0 the top pixel of the band, 1 = ink. Anything but exactly 1024 bytes is
  // refused and leaves the grid as it was.
  bool decode(const QByteArray& image);

  bool operator==(const ScreenGrid& other) const { return cells_ == other.cells_; }

 private:
  // One byte per pixel, column by column (index = column * Rows + row).
  std::array<quint8, std::size_t(Columns * Rows)> cells_{};
};

}  // namespace dalvo
