// Decoding of the screen image into the window's pixel grid.
#include "device/screen/ScreenImage.h"

namespace dalvo {

// Builds the framed grid once; decode then overwrites just the picture area, so frame and gap
// survive repeated reads.
ScreenGrid::ScreenGrid() {
  for (int c = 0; c < Columns; ++c) {
    setInk(c, 0, true);
    setInk(c, Rows - 1, true);
  }
  for (int r = 0; r < Rows; ++r) {
    setInk(0, r, true);
    setInk(Columns - 1, r, true);
  }
}

bool ScreenGrid::decode(const QByteArray& image) {
  if (image.size() != ImageSize) return false;
  for (int k = 0; k < ImageSize; ++k) {
    const quint8 bits = quint8(image[k]);
    const int column = PictureOrigin + k % PictureColumns;
    // Byte 130 is band 1, column 2, so its bits fill grid column 4, rows 10 to 17.
    const int top = PictureOrigin + 8 * (k / PictureColumns);
    for (int bit = 0; bit < 8; ++bit) setInk(column, top + bit, (bits >> bit) & 1);
  }
  return true;
}

}  // namespace dalvo
