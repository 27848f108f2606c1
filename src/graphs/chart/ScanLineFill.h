// Filled rectangles written straight into an image's scan lines where that gives exactly the
// pixels QPainter's raster engine fills: a 32-bit image painted without scaling, an opaque
// colour over the plain source-over composition, no antialiasing and a clip that is one
// rectangle. A dense series' line spans and mark bands are thousands of rectangles a redraw;
// filled here they cost the pixels they cover. Elsewhere (PDF, SVG, printers, scaled painters,
// translucent colours) the painter draws them.
#pragma once
#include <QColor>
#include <QRect>
#include <optional>
#include <span>

class QImage;
class QPainter;

namespace dalvo::chart {

class ScanLineFill {
 public:
  // Nothing when the painter's target or state is not one the fill matches.
  static std::optional<ScanLineFill> of(QPainter& painter);

  // What QPainter::drawRects with no pen and a solid `color` brush draws; a translucent colour,
  // or one finer than 8 bits a channel, goes to the painter.
  void fill(std::span<const QRect> rects, const QColor& color);

 private:
  ScanLineFill(QPainter& painter, QImage& image, QPoint offset, QRect clip)
      : painter_(&painter), image_(&image), offset_(offset), clip_(clip) {}

  QPainter* painter_;
  QImage* image_;
  QPoint offset_;  // logical to image pixels
  QRect clip_;     // in image pixels
};

// Fills `rects` in `color` with no pen: through the scan lines where they match the painter,
// else through the painter, whose pen and brush it then leaves set to no pen and `color`.
void fillRects(QPainter& painter, std::span<const QRect> rects, const QColor& color);

}  // namespace dalvo::chart
