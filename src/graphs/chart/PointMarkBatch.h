// Many point marks of one look drawn at once. On a raster device without scaling (the window, a
// picture) the mark is drawn once into a small image and copied to every centre, which gives
// the same pixels as drawing each shape; on vector devices (PDF, SVG, printers) each mark stays
// a shape. A centre equal to the one before it is drawn once.
//
// The marks of a dense series come as runs of rows in pixel columns (see markRuns): a run of
// more than one row becomes a band, the mark's box swept from its top row to its bottom one, in
// the colour of the mark's body; outlined shapes keep their outline round the bands. Crosses
// and the star, open strokes, mark only a run's ends. A plan of the stamps and rectangles is
// made once and drawn as often as the view stays.
#pragma once
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <span>
#include <vector>

#include "graphs/chart/ColumnReduction.h"
#include "graphs/chart/PointStyle.h"

class QPainter;

namespace dalvo::chart {

// True on a raster device without scaling (the window, a picture), where a shape on whole
// pixels fills exactly those pixels; false on PDF, SVG, printers and scaled painters.
bool drawsWholePixels(QPainter& painter);

class PointMarkBatch {
 public:
  PointMarkBatch(QPainter& painter, const PointMarks& marks, const QColor& fill);

  // `centre` on whole pixels, as the chart places points.
  void add(QPoint centre);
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
    bool operator==(const CentreCover&) const = default;
  };
  CentreCover centreCover(const QColor& color) const;

  struct BandPlan {
    std::vector<QPoint> stamps;
    std::vector<QRect> bands;    // the runs' rows, neighbours of equal rows merged
    std::vector<QRect> outline;  // on raster devices, the pixels to fill: outline colour first,
    std::vector<QRect> body;     // then the body's
  };
  // What a plan depends on besides the runs: equal looks make equal plans.
  struct Look {
    QRectF footprint;
    bool outlined = false;
    bool openStroke = false;
    bool raster = false;
    bool operator==(const Look&) const = default;
  };
  Look look() const;
  BandPlan plan(std::span<const RowSpan> runs) const;
  void draw(const BandPlan& plan);

 private:
  std::vector<QRect> pixelRects(const std::vector<QRect>& bands, int inset) const;

  QPainter& painter_;
  PointMarks marks_;
  QColor fill_;
  QImage sprite_;
  QPoint origin_;      // the mark's centre within the sprite
  QRectF footprint_;   // the mark's box around its centre: its pixels on raster devices
  QColor bandColor_;
  bool bandOutlined_ = false;
  QPoint last_;
  bool any_ = false;
};

}  // namespace dalvo::chart
