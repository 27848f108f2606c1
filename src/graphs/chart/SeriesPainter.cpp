// Series drawing: a detailed path for few visible points (every point, every segment) and a
// reduced path for many (one filled span a pixel column, the joins between columns folded in;
// marks merged into one band a column), both from the same reduction of the series.
#include "graphs/chart/SeriesPainter.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "graphs/chart/ChartAxis.h"
#include "graphs/chart/ChartSeries.h"
#include "graphs/chart/ChartStyle.h"
#include "graphs/chart/ColumnReduction.h"
#include "graphs/chart/LineSpans.h"
#include "graphs/chart/PointMarkBatch.h"
#include "graphs/chart/ScanLineFill.h"
#include "graphs/chart/SeriesCache.h"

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

// A point's whole pixel, unclamped: the segments to far-off points are clipped, keeping their slope.
struct Mapper {
  Mapper(const ChartAxis& xAxis, const ChartAxis& yAxis) : x(xAxis.mapping()), y(yAxis.mapping()) {}
  PixelMapping x;
  PixelMapping y;
  QPointF at(double xv, double yv) const { return {x.roundedPixel(xv), y.roundedPixel(yv)}; }
};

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

void paintDetailedLine(QPainter& painter, const ChartSeries& s, const Mapper& m, PointRange v, LineBatch& batch) {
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

void paintPointMarks(QPainter& painter, const ChartSeries& s, const Mapper& m, PointRange v, const QRect& plot) {
  const QRectF box = QRectF(plot).adjusted(-s.pointMarks.width, -s.pointMarks.height, s.pointMarks.width, s.pointMarks.height);
  if (s.hasPointColors()) {
    for (int i = v.first; i < v.last; ++i) {
      if (s.isNull(i)) continue;
      const QPointF p = m.at(s.xValue(i), s.yValue(i));
      if (box.contains(p)) drawPointMark(painter, p, s.pointMarks, s.pointColor(i));
    }
    return;
  }
  PointMarkBatch batch(painter, s.pointMarks, s.color);
  for (int i = v.first; i < v.last; ++i) {
    if (s.isNull(i)) continue;
    const QPointF p = m.at(s.xValue(i), s.yValue(i));
    if (box.contains(p)) batch.add(p.toPoint());
  }
}

// Drops the line spans that marks drawn after them cover in the line's own colour.
void dropCoveredSpans(std::vector<RowSpan>& spans, std::span<const RowSpan> runs, PointMarkBatch::CentreCover cover) {
  if (!cover.any) return;
  std::size_t run = 0, kept = 0;
  for (const RowSpan& span : spans) {
    while (run < runs.size() && runs[run].x < span.x) ++run;
    bool covered = false;
    for (std::size_t k = run; k < runs.size() && runs[k].x == span.x && !covered; ++k)
      covered = runs[k].top - cover.above <= span.top && span.bottom <= runs[k].bottom + cover.below;
    if (!covered) spans[kept++] = span;
  }
  spans.resize(kept);
}

// Many points per column, from one reduction: the line as filled spans (joins across empty
// columns as segments) and the marks as runs of rows, one band each.
void paintReduced(QPainter& painter, const ChartSeries& s, const ChartAxis& x, const ChartAxis& y, const QRect& plot,
                  PointRange v, bool marked, SeriesCache& cache) {
  std::optional<PointMarkBatch> marks;
  if (marked) marks.emplace(painter, s.pointMarks, s.color);
  // Marks at most a mark apart merge: in a dense column the gaps between them are hidden by the
  // marks of the columns beside it.
  const Reduction& reduction = cache.view.of(s, x, y, plot, v, marks ? 2 * marks->markRows() : 0);
  if (s.kind() == SeriesKind::Line) {
    const LineLook look{s.lineWidth, drawsWholePixels(painter),
                        marks && s.lineWidth <= 1 ? marks->centreCover(s.color) : PointMarkBatch::CentreCover{}};
    const LinePlan& line = cache.keep(cache.line, look, [&] {
      LineSpans spans = lineSpans(reduction.columns, s.lineWidth);
      dropCoveredSpans(spans.spans, reduction.markRuns, look.cover);
      if (look.raster) return LinePlan{std::move(spans.segments), spanRects(spans.spans, s.lineWidth)};
      // Filled spans a pixel wide could thin out when a document is viewed small: stroked.
      for (const RowSpan& span : spans.spans) spans.segments.emplace_back(span.x, span.top, span.x, span.bottom);
      return LinePlan{std::move(spans.segments), {}};
    });
    painter.setPen(QPen(s.color, s.lineWidth));
    LineBatch batch(QRectF(plot).adjusted(-10, -10, 10, 10));
    for (const QLine& l : line.segments) {
      if (l.p1() == l.p2()) batch.dot(QPointF(l.p1()));
      else batch.segment(QPointF(l.p1()), QPointF(l.p2()));
    }
    batch.flush(painter);
    fillRects(painter, line.rects, s.color);
  }
  if (marks) marks->draw(cache.keep(cache.marks, marks->look(), [&] { return marks->plan(reduction.markRuns); }));
}

}  // namespace

void paintSeries(QPainter& painter, const ChartSeries& s, const ChartAxis& x, const ChartAxis& y, const QRect& plot,
                 SeriesCache& cache) {
  if (s.count() == 0 || x.maximum == x.minimum) return;
  const Mapper m(x, y);
  const PointRange v = visiblePoints(s, x);
  const bool marked = s.pointMarks.visible || s.kind() == SeriesKind::Points;
  painter.save();
  painter.setClipRect(plot);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (drawsReduced(s, v, plot)) {
    paintReduced(painter, s, x, y, plot, v, marked, cache);
  } else {
    if (s.kind() == SeriesKind::Line) {
      painter.setPen(QPen(s.color, s.lineWidth));
      LineBatch batch(QRectF(plot).adjusted(-10, -10, 10, 10));
      paintDetailedLine(painter, s, m, v, batch);
      batch.flush(painter);
    }
    if (marked) paintPointMarks(painter, s, m, v, plot);
  }
  painter.restore();
}

void paintSeriesMarks(QPainter& painter, const ChartSeries& s, const ChartAxis& x, const ChartAxis& y,
                      const QRect& plot, const QRect& room) {
  if (!s.marks.visible || !s.hasLabels()) return;
  const Mapper m(x, y);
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
    // Above the point; a point too near the top gets its box below it, so neither the box
    // covers the point nor a title or caption covers the box.
    const bool above = anchor.y() - s.marks.arrowLength - boxSize.height() >= room.top();
    const QPointF tip(anchor.x(), above ? anchor.y() - s.marks.arrowLength : anchor.y() + s.marks.arrowLength);
    QRectF box(QPointF(tip.x() - boxSize.width() / 2, above ? tip.y() - boxSize.height() : tip.y()), boxSize);
    box.moveLeft(std::clamp(box.left(), double(room.left()), std::max(double(room.left()), room.right() - box.width())));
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
