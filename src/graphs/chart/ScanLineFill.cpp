// The state checks keep the direct fill to what the raster engine would have drawn pixel for
// pixel; the pixel tests draw the same rectangles both ways.
#include "graphs/chart/ScanLineFill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace dalvo::chart {

namespace {

// The raster engine rounds a colour's 16-bit channels to 8 bits; for a colour made of 8-bit
// channels that is the colour's own 32-bit value.
bool writesAsIs(const QColor& color) {
  return color.alpha() == 255 && color.spec() == QColor::Rgb && color.rgba64() == QRgba64::fromArgb32(color.rgba());
}

bool holdsWholePixels(const QTransform& t) {
  return t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy());
}

}  // namespace

std::optional<ScanLineFill> ScanLineFill::of(QPainter& painter) {
  QPaintDevice* device = painter.device();
  const QPaintEngine* engine = painter.paintEngine();
  if (!device || device->devType() != QInternal::Image || !engine || engine->type() != QPaintEngine::Raster) return std::nullopt;
  auto& image = *static_cast<QImage*>(device);
  const QImage::Format format = image.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied)
    return std::nullopt;
  // Writing through bits() must not detach the image from the buffer the painter paints on.
  if (!image.isDetached() || image.devicePixelRatio() != 1.0) return std::nullopt;
  if (!holdsWholePixels(painter.deviceTransform()) || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter.opacity() != 1.0 || painter.testRenderHint(QPainter::Antialiasing))
    return std::nullopt;
  const QPoint offset(int(painter.deviceTransform().dx()), int(painter.deviceTransform().dy()));
  QRect clip = image.rect();
  if (painter.hasClipping()) {
    const QRegion region = painter.clipRegion();
    if (region.rectCount() != 1) return std::nullopt;
    clip &= region.boundingRect().translated(offset);
  }
  return ScanLineFill(painter, image, offset, clip);
}

void ScanLineFill::fill(std::span<const QRect> rects, const QColor& color) {
  if (!writesAsIs(color)) {
    fillRects(*painter_, rects, color);
    return;
  }
  const QRgb pixel = color.rgba();
  uchar* bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  for (const QRect& logical : rects) {
    const QRect r = logical.translated(offset_) & clip_;
    if (r.isEmpty()) continue;
    for (int y = r.top(); y <= r.bottom(); ++y)
      std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + r.left(), r.width(), pixel);
  }
}

void fillRects(QPainter& painter, std::span<const QRect> rects, const QColor& color) {
  if (writesAsIs(color)) {
    if (std::optional<ScanLineFill> direct = ScanLineFill::of(painter)) {
      direct->fill(rects, color);
      return;
    }
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRects(rects.data(), int(rects.size()));
}

}  // namespace dalvo::chart
