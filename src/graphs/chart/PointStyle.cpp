// Point mark shapes. Sizes are whole marks in pixels; a mark of width w spans w pixels.
#include "graphs/chart/PointStyle.h"

#include <QPainter>
#include <QPolygonF>

namespace dalvo::chart {

PointStyle pointStyleFromIndex(int index) {
  // Checked before the cast: a value outside the enum would match no case in drawPointMark, and
  // the mark would not be drawn at all.
  if (index < 0 || index >= kPointStyleCount) return PointStyle::Rectangle;
  return static_cast<PointStyle>(index);
}

void drawPointMark(QPainter& painter, QPointF c, const PointMarks& marks, const QColor& fill) {
  const double hw = marks.width / 2.0;
  const double hh = marks.height / 2.0;
  // Used by the styles without an area, which have no body to show the fill in.
  const QColor lineColor = marks.outline ? marks.outlineColor : fill;
  painter.save();
  painter.setBrush(fill);
  // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's scale.
  painter.setPen(marks.outline ? QPen(marks.outlineColor, 0) : Qt::NoPen);
  // With width 3 and c.x() 10 the box runs from 8.5 to 11.5.
  const QRectF box(c.x() - hw, c.y() - hh, marks.width, marks.height);
  switch (marks.style) {
    case PointStyle::Rectangle:
      if (marks.outline) painter.drawRect(box);
      else painter.fillRect(box, fill);
      break;
    case PointStyle::Circle:
      // Set for the circle alone; the restore at the end gives the caller's hint back.
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.drawEllipse(box);
      break;
    case PointStyle::Triangle:
      painter.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - hh), QPointF(c.x() + hw, c.y() + hh), QPointF(c.x() - hw, c.y() + hh)}));
      break;
    case PointStyle::DownTriangle:
      painter.drawPolygon(QPolygonF({QPointF(c.x() - hw, c.y() - hh), QPointF(c.x() + hw, c.y() - hh), QPointF(c.x(), c.y() + hh)}));
      break;
    case PointStyle::Diamond:
      painter.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - hh), QPointF(c.x() + hw, c.y()), QPointF(c.x(), c.y() + hh), QPointF(c.x() - hw, c.y())}));
      break;
    case PointStyle::Cross:
    case PointStyle::DiagCross:
    case PointStyle::Star: {
      // Replaces the pen set above, which without an outline is NoPen and would leave the strokes
      // invisible.
      painter.setPen(QPen(lineColor, 0));
      // The star passes both this test and the next, so it gets all four strokes; each cross gets
      // two.
      if (marks.style != PointStyle::DiagCross) {
        painter.drawLine(QPointF(c.x() - hw, c.y()), QPointF(c.x() + hw, c.y()));
        painter.drawLine(QPointF(c.x(), c.y() - hh), QPointF(c.x(), c.y() + hh));
      }
      if (marks.style != PointStyle::Cross) {
        painter.drawLine(QPointF(c.x() - hw, c.y() - hh), QPointF(c.x() + hw, c.y() + hh));
        painter.drawLine(QPointF(c.x() - hw, c.y() + hh), QPointF(c.x() + hw, c.y() - hh));
      }
      break;
    }
    case PointStyle::SmallDot:
      // One pixel square whatever the mark's width and height.
      painter.fillRect(QRectF(c.x() - 0.5, c.y() - 0.5, 1, 1), lineColor);
      break;
  }
  painter.restore();
}

}  // namespace dalvo::chart
