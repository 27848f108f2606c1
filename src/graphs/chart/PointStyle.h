// The nine point mark styles of chart series, drawable on their own (the point-style chooser
// and the configuration rows draw their previews with the same function the chart uses).
#pragma once
#include <QColor>
#include <QPointF>

class QPainter;

namespace dalvo::chart {

enum class PointStyle {
  Rectangle = 0,
  Circle = 1,
  Triangle = 2,
  DownTriangle = 3,
  Cross = 4,
  DiagCross = 5,
  Star = 6,
  Diamond = 7,
  SmallDot = 8,
};
inline constexpr int kPointStyleCount = 9;

// Index 0..8 to a style; anything else is Rectangle.
PointStyle pointStyleFromIndex(int index);

struct PointMarks {
  bool visible = false;
  PointStyle style = PointStyle::Rectangle;
  int width = 3;   // pixels, whole mark
  int height = 3;
  bool outline = false;
  QColor outlineColor = Qt::black;
};

// Draws one mark centred on `centre`, filled with `fill`. Crosses and stars have no area and are
// drawn in the outline colour when the outline is on, else in the fill colour.
void drawPointMark(QPainter& painter, QPointF centre, const PointMarks& marks, const QColor& fill);

}  // namespace dalvo::chart
