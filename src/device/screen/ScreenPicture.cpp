// Drawing the pixel grid and writing the picture file.
#include "device/screen/ScreenPicture.h"

#include "platform/FileReplacement.h"

namespace dalvo {

// Paints the grid into an image by dividing pixel positions by the scale, and saves images through
// a replacement file.
QImage ScreenPicture(const ScreenGrid& grid, bool doubleSize, const ScreenColours& colours) {
  const int scale = doubleSize ? 2 : 1;
  QImage picture(ScreenGrid::Columns * scale, ScreenGrid::Rows * scale, QImage::Format_RGB32);
  const QRgb ink = ColourNumberToArgb(colours.ink);
  const QRgb background = ColourNumberToArgb(colours.background);
  for (int y = 0; y < picture.height(); ++y) {
    // Format_RGB32 keeps a pixel in 32 bits, so a scan line can be filled as a QRgb array.
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) line[x] = grid.ink(x / scale, y / scale) ? ink : background;
  }
  return picture;
}

bool WriteScreenPicture(const QImage& picture, const QString& path, const char* format) {
  FileReplacement file(path);
  // The chain stops at the first failure, so commit is not reached after a failed save.
  return file.open() && picture.save(file.device(), format) && file.commit();
}

}  // namespace dalvo
