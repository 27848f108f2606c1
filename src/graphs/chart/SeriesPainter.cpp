// Series drawing: a detailed path for few visible points (every point, every segment) and a
// reduced path for many (one min/max bar per pixel column plus the joins between columns).
#include "graphs/chart/SeriesPainter.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "graphs/chart/ChartAxis.h"
#include "graphs/chart/ChartSeries.h"
#include "graphs/chart/ChartStyle.h"

namespace dalvo::chart {

namespace {

// Keeps coordinates of far-off points within what the rasteriser handles, by clipping the
// segment to a rectangle a little larger than the plot (Liang-Barsky).
bool clipSegment(QLineF& segment, const QRectF& box) {
  double t0 = 0, t1 = 1;
  const double dx = segment.dx(), dy = segment.dy();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {segment.x1() - box.left(), box.right() - segment.x1(), segment.y1() - box.top(),
                       box.bottom() - segment.y1()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const QPointF a = segment.p1(), d(dx, dy);
  segment = QLineF(a + d * t0, a + d * t1);
  return true;
}

struct Mapper {
  const ChartAxis& x;
  const ChartAxis& y;
  QPointF at(double xv, double yv) const { return {std::round(x.valueToPixel(xv)), std::round(y.valueToPixel(yv))}; }
};

struct Visible {
  int first = 0;
  int last = 0;  // exclusive
};

// The points inside the bottom axis's range plus one on each side, so lines leave the plot.
Visible visibleRange(const ChartSeries& s, const ChartAxis& x) {
  if (!s.xSorted()) return {0, s.count()};
  const double lo = std::min(x.minimum, x.maximum), hi = std::max(x.minimum, x.maximum);
  Visible v;
  v.first = std::max(0, s.lowerBound(lo) - 1);
  int end = s.lowerBound(hi);
  while (end < s.count() && s.xValue(end) <= hi) ++end;  // points exactly at the maximum
  v.last = std::min(s.count(), end + 1);
  return v;
}

class LineBatch {
 public:
  explicit LineBatch(const QRectF& box) : box_(box) {}
  void segment(QPointF a, QPointF b) {
    QLineF l(a, b);
    if (clipSegment(l, box_)) lines_.push_back(l);
  }
  void dot(QPointF p) {
    if (box_.contains(p)) dots_.push_back(p);
  }
  void flush(QPainter& painter) {
    if (!lines_.isEmpty()) painter.drawLines(lines_);
    if (!dots_.isEmpty()) painter.drawPoints(dots_.constData(), static_cast<int>(dots_.size()));
    lines_.clear();
    dots_.clear();
  }

 private:
  QRectF box_;
  QVector<QLineF> lines_;
  QVector<QPointF> dots_;
};

void paintDetailedLine(QPainter& painter, const ChartSeries& s, const Mapper& m, Visible v, LineBatch& batch) {
  const bool colored = s.hasPointColors();
  int runStart = -1;
  QPointF previous;
  for (int i = v.first; i <= v.last; ++i) {
    const bool ordinary = i < v.last && !s.isNull(i);
    if (!ordinary) {
      if (runStart >= 0 && runStart == i - 1) batch.dot(previous);  // an isolated point still shows
      runStart = -1;
      continue;
    }
    const QPointF p = m.at(s.xValue(i), s.yValue(i));
    if (runStart < 0) {
      runStart = i;
    } else {
      if (colored) {
        batch.flush(painter);
        painter.setPen(QPen(s.pointColor(i), s.lineWidth));
      }
      batch.segment(previous, p);
    }
    previous = p;
  }
}

void paintReducedLine(const ChartSeries& s, const Mapper& m, Visible v, const QRect& plot, LineBatch& batch) {
  struct End {
    QPointF point;
    bool ordinary = false;
    bool valid = false;
  } previous;
  auto group = [&](int a, int b, double px) {
    if (a >= b) return;
    const bool firstOrdinary = !s.isNull(a);
    if (previous.valid && previous.ordinary && firstOrdinary)
      batch.segment(previous.point, QPointF(px, std::round(m.y.valueToPixel(s.yValue(a)))));
    const Extent e = s.yRange(a, b);
    if (e.any) {
      const double top = std::round(m.y.valueToPixel(e.max)), bottom = std::round(m.y.valueToPixel(e.min));
      if (top == bottom) batch.dot(QPointF(px, top));
      else batch.segment(QPointF(px, top), QPointF(px, bottom));
    }
    previous.point = QPointF(px, std::round(m.y.valueToPixel(s.yValue(b - 1))));
    previous.ordinary = !s.isNull(b - 1);
    previous.valid = true;
  };
  int index = v.first;
  // the point left of the plot, at its own place
  const double leftValue = m.x.pixelToValue(plot.left());
  if (index < v.last && s.xValue(index) < leftValue) {
    group(index, index + 1, std::round(m.x.valueToPixel(s.xValue(index))));
    ++index;
  }
  for (int column = plot.left(); column <= plot.right() && index < v.last; ++column) {
    const double next = m.x.pixelToValue(column + 1);
    int end = std::max(index, std::min(v.last, s.lowerBound(next)));
    if (column == plot.right()) end = std::max(index, std::min(v.last, s.lowerBound(m.x.maximum)));
    while (column == plot.right() && end < v.last && s.xValue(end) <= m.x.maximum) ++end;
    group(index, end, column);
    index = end;
  }
  if (index < v.last) group(index, index + 1, std::round(m.x.valueToPixel(s.xValue(index))));
}

void paintPointMarks(QPainter& painter, const ChartSeries& s, const Mapper& m, Visible v, const QRect& plot) {
  const int points = v.last - v.first;
  const QRectF box = QRectF(plot).adjusted(-s.pointMarks.width, -s.pointMarks.height, s.pointMarks.width, s.pointMarks.height);
  if (points <= plot.width() * 4 || !s.xSorted()) {
    for (int i = v.first; i < v.last; ++i) {
      if (s.isNull(i)) continue;
      const QPointF p = m.at(s.xValue(i), s.yValue(i));
      if (box.contains(p)) drawPointMark(painter, p, s.pointMarks, s.pointColor(i));
    }
    return;
  }
  // Many points per column: the marks at each column's extremes cover what all of them would.
  int index = v.first;
  for (int column = plot.left(); column <= plot.right() && index < v.last; ++column) {
    const int end = std::max(index, std::min(v.last, s.lowerBound(m.x.pixelToValue(column + 1))));
    const Extent e = s.yRange(index, end);
    if (e.any) {
      drawPointMark(painter, QPointF(column, std::round(m.y.valueToPixel(e.max))), s.pointMarks, s.color);
      if (e.min != e.max) drawPointMark(painter, QPointF(column, std::round(m.y.valueToPixel(e.min))), s.pointMarks, s.color);
    }
    index = end;
  }
}

}  // namespace

void paintSeries(QPainter& painter, const ChartSeries& s, const ChartAxis& x, const ChartAxis& y, const QRect& plot) {
  if (s.count() == 0 || x.maximum == x.minimum) return;
  const Mapper m{x, y};
  const Visible v = visibleRange(s, x);
  painter.save();
  painter.setClipRect(plot);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (s.kind() == SeriesKind::Line) {
    painter.setPen(QPen(s.color, s.lineWidth));
    LineBatch batch(QRectF(plot).adjusted(-10, -10, 10, 10));
    const int points = v.last - v.first;
    if (s.xSorted() && !s.hasPointColors() && points > plot.width() * kReduceAbovePointsPerColumn)
      paintReducedLine(s, m, v, plot, batch);
    else
      paintDetailedLine(painter, s, m, v, batch);
    batch.flush(painter);
  }
  if (s.pointMarks.visible || s.kind() == SeriesKind::Points) paintPointMarks(painter, s, m, v, plot);
  painter.restore();
}

void paintSeriesMarks(QPainter& painter, const ChartSeries& s, const ChartAxis& x, const ChartAxis& y,
                      const QRect& plot, const QRect& bounds) {
  if (!s.marks.visible || !s.hasLabels()) return;
  const Mapper m{x, y};
  painter.save();
  painter.setFont(ChartStyle::labelFont());
  const QFontMetricsF fm(painter.font());
  for (const auto& [index, text] : s.labels()) {
    const int i = static_cast<int>(index);
    const QPointF anchor = m.at(s.xValue(i), s.yValue(i));
    if (!QRectF(plot).adjusted(-1, -1, 1, 1).contains(anchor)) continue;
    const QStringList lines = text.split(QLatin1Char('\r'));
    double width = 0;
    for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
    const QSizeF boxSize(width + 8, fm.height() * lines.size() + 4);
    const QPointF tip(anchor.x(), anchor.y() - s.marks.arrowLength);
    QRectF box(QPointF(tip.x() - boxSize.width() / 2, tip.y() - boxSize.height()), boxSize);
    // keep the box on the chart
    box.moveLeft(std::clamp(box.left(), double(bounds.left()), std::max(double(bounds.left()), bounds.right() - box.width())));
    box.moveTop(std::max(box.top(), double(bounds.top())));
    QPen arrow(s.marks.arrowColor, 0, s.marks.arrowDotted ? Qt::DotLine : Qt::SolidLine);
    painter.setPen(arrow);
    painter.drawLine(anchor, tip);
    painter.setPen(QPen(s.marks.frameColor, 0));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(Qt::black);
    for (int k = 0; k < lines.size(); ++k)
      painter.drawText(QRectF(box.left() + 4, box.top() + 2 + k * fm.height(), width, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, lines[k]);
  }
  painter.restore();
}

}  // namespace dalvo::chart
