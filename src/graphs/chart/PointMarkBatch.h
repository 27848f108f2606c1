// Many point marks of one look drawn at once. On a raster device without scaling (the window, a
// picture) the mark is drawn once into a small image and copied to every centre, which gives
// the same pixels as drawing each shape; on vector devices (PDF, SVG, printers) each mark stays
// a shape. A centre equal to the one before it is drawn once.
//
// Where the marks of points in one pixel column touch they merge into one band: the mark's box
// swept from the top point to the bottom one, in the colour of the mark's body; outlined shapes
// keep their outline round the bands. Crosses and the star, open strokes, mark only a band's
// ends. Bands are drawn together, by flush() or when the batch ends.
#pragma once
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <vector>

#include "graphs/chart/PointStyle.h"

class QPainter;

namespace dalvo::chart {

class PointMarkBatch {
 public:
  PointMarkBatch(QPainter& painter, const PointMarks& marks, const QColor& fill);
  ~PointMarkBatch() { flush(); }
  PointMarkBatch(const PointMarkBatch&) = delete;
  PointMarkBatch& operator=(const PointMarkBatch&) = delete;

  // `centre` on whole pixels, as the chart places points.
  void add(QPoint centre);
  // The marks of points at column x from row `top` down to row `bottom`.
  void addBand(int x, int top, int bottom);
  void flush();

  bool stamps() const { return !sprite_.isNull(); }
  // Rows a mark spans: marks of points this many rows apart or fewer touch.
  int markRows() const;
  // The rows above and below its centre that a mark and a band fill in their own column with
  // `color`, opaque, so a line of that colour under them needs no drawing; `any` false when they
  // do not (outlined bands, another colour, translucency, vector devices).
  struct CentreCover {
    int above = 0;
    int below = 0;
    bool any = false;
  };
  CentreCover centreCover(const QColor& color) const;

 private:
  void drawBands(const QColor& color, int inset);

  QPainter& painter_;
  PointMarks marks_;
  QColor fill_;
  QImage sprite_;
  QPoint origin_;      // the mark's centre within the sprite
  QRectF footprint_;   // the mark's box around its centre: its pixels on raster devices
  QColor bandColor_;
  bool bandOutlined_ = false;
  std::vector<QRect> bands_;  // the columns' rows; neighbours of equal rows merged
  QPoint last_;
  bool any_ = false;
};

}  // namespace dalvo::chart
