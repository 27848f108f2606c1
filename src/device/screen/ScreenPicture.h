// The screen's pixel grid as a picture in the two chosen colours, at single or double size,
// and writing it to an image file.
#pragma once
#include <QImage>
#include <QString>

#include "device/screen/ScreenImage.h"
#include "device/screen/ScreenSettings.h"

namespace dalvo {

// One picture pixel per grid cell, or a 2 x 2 block at double size.
QImage ScreenPicture(const ScreenGrid& grid, bool doubleSize, const ScreenColours& colours);

// Writes the picture in `format` ("BMP", "PNG") through a temporary file renamed over the old
// one, so a failed write leaves the previous file whole. False when it could not be written.
bool WriteScreenPicture(const QImage& picture, const QString& path, const char* format);

}  // namespace dalvo
