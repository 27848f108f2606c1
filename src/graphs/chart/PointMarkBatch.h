// Many point marks of one look drawn at once. On a raster device without scaling (the window, a
// picture) the mark is drawn once into a small image and copied to every centre, which gives
// the same pixels as drawing each shape; on vector devices (PDF, SVG, printers) each mark stays
// a shape. A centre equal to the one before it is drawn once.
#pragma once
#include <QColor>
#include <QImage>
#include <QPoint>

#include "graphs/chart/PointStyle.h"

class QPainter;

namespace dalvo::chart {

class PointMarkBatch {
 public:
  PointMarkBatch(QPainter& painter, const PointMarks& marks, const QColor& fill);
  // `centre` on whole pixels, as the chart places points.
  void add(QPoint centre);
  bool stamps() const { return !sprite_.isNull(); }

 private:
  QPainter& painter_;
  PointMarks marks_;
  QColor fill_;
  QImage sprite_;
  QPoint origin_;  // the mark's centre within the sprite
  QPoint last_;
  bool any_ = false;
};

}  // namespace dalvo::chart
