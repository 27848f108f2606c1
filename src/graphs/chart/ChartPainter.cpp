// Chart::render: background, grid, series, axes with their labels and titles, label boxes,
// legend and title, in that order.
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "graphs/chart/Chart.h"
#include "graphs/chart/ChartStyle.h"
#include "graphs/chart/SeriesCache.h"
#include "graphs/chart/SeriesPainter.h"

namespace dalvo::chart {

namespace {

using namespace ChartStyle;

void paintGrid(QPainter& painter, const ChartAxis& axis, const QRect& plot) {
  if (!axis.visible || !axis.grid) return;
  // Width 0 is a cosmetic pen: one device pixel wide whatever the painter's scale.
  painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0, Qt::DotLine));
  for (double v : labelValues(axis)) {
    // Ticks use the same label values and the same rounding, so grid lines and ticks meet exactly.
    const double p = axis.mapping().roundedPixel(v);
    if (axis.horizontal()) painter.drawLine(QPointF(p, plot.top()), QPointF(p, plot.bottom()));
    else painter.drawLine(QPointF(plot.left(), p), QPointF(plot.right(), p));
  }
}

// `direction` is 1 for ticks drawn down or right of `edge` and -1 for ticks drawn left of it.
void paintMinorTicks(QPainter& painter, const ChartAxis& axis, const std::vector<double>& labels, double edge, int direction) {
  if (axis.minorTickCount <= 0 || labels.empty()) return;
  std::vector<double> bounds = labels;
  // One more step on each side carries the minor ticks past the outermost labels. Labels 10, 20
  // and 30 become 0 to 40; with three minor ticks the gap is 2.5, and on an axis from 6 to 31 the
  // tick at 7.5 is drawn while 2.5 and 5 are dropped.
  bounds.insert(bounds.begin(), labels.front() - axis.labelStep());
  bounds.push_back(labels.back() + axis.labelStep());
  // setRange() takes its ends in either order, so the range may run backwards.
  const double lo = std::min(axis.minimum, axis.maximum), hi = std::max(axis.minimum, axis.maximum);
  for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
    // Taken from the two neighbouring labels rather than the step, because months differ in
    // length.
    const double gap = (bounds[k + 1] - bounds[k]) / (axis.minorTickCount + 1);
    for (int j = 1; j <= axis.minorTickCount; ++j) {
      const double v = bounds[k] + j * gap;
      if (v < lo || v > hi) continue;
      const double p = axis.mapping().roundedPixel(v);
      if (axis.horizontal()) painter.drawLine(QPointF(p, edge), QPointF(p, edge + direction * 2));
      else painter.drawLine(QPointF(edge, p), QPointF(edge + direction * 2, p));
    }
  }
}

void paintBottomAxis(Chart& chart, QPainter& painter, const QRect& plot, const QFontMetricsF& fm) {
  ChartAxis& axis = chart.bottomAxis();
  if (!axis.visible) return;
  // Must run before labelColor is read below, as the callback may change it. It is called at each
  // render, and only for an axis that is shown.
  if (chart.beforeAxisLabels) chart.beforeAxisLabels(AxisId::Bottom, axis);
  const std::vector<double> values = labelValues(axis);
  const double edge = plot.bottom() + 1;
  painter.setPen(QPen(Qt::black, 0));
  // Follows the bottom of the lowest label line, so the title clears labels of two lines. Without
  // labels the title sits right under the ticks.
  double lowest = edge + kTickLength;
  for (double v : values) {
    const double p = axis.mapping().roundedPixel(v);
    painter.drawLine(QPointF(p, edge), QPointF(p, edge + kTickLength));
  }
  paintMinorTicks(painter, axis, values, edge, 1);
  painter.setPen(axis.labelColor);
  for (double v : values) {
    const double p = axis.mapping().roundedPixel(v);
    const QStringList lines = labelLines(axis, v);
    for (int k = 0; k < lines.size(); ++k) {
      // The box reaches 200 pixels to either side of the tick, which centres the text on it. Each
      // further line moves down by one font height.
      const QRectF r(p - 200, edge + kTickLength + kLabelGap + k * fm.height(), 400, fm.height());
      painter.drawText(r, Qt::AlignHCenter | Qt::AlignTop, lines[k]);
      lowest = std::max(lowest, r.bottom());
    }
  }
  const QStringList title = titleLines(axis);
  painter.setPen(Qt::black);
  for (int k = 0; k < title.size(); ++k)
    painter.drawText(QRectF(plot.left(), lowest + k * fm.height(), plot.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                     title[k]);
}

// Both sides share this code: `direction` mirrors every offset outwards from the plot, and only
// text alignment and title rotation are chosen separately.
void paintVerticalAxis(Chart& chart, AxisId id, QPainter& painter, const QRect& plot, const QFontMetricsF& fm) {
  ChartAxis& axis = chart.axis(id);
  const bool left = id == AxisId::Left;
  if (!axis.visible || (!left && !rightAxisShown(chart))) return;
  if (chart.beforeAxisLabels) chart.beforeAxisLabels(id, axis);
  const std::vector<double> values = labelValues(axis);
  const double edge = left ? plot.left() - 1 : plot.right() + 1;
  const int direction = left ? -1 : 1;
  painter.setPen(QPen(Qt::black, 0));
  for (double v : values) {
    const double p = axis.mapping().roundedPixel(v);
    painter.drawLine(QPointF(edge, p), QPointF(edge + direction * kTickLength, p));
  }
  paintMinorTicks(painter, axis, values, edge, direction);
  painter.setPen(axis.labelColor);
  double widest = 0;
  for (double v : values) {
    const double p = axis.mapping().roundedPixel(v);
    // A label that breaks in two lines on the bottom axis is put on one line here, with a space at
    // the break.
    const QString text = labelLines(axis, v).join(QLatin1Char(' '));
    // The widest label drawn decides how far out the axis title goes.
    widest = std::max(widest, fm.horizontalAdvance(text));
    const double x = edge + direction * (kTickLength + kLabelGap);
    const QRectF r = left ? QRectF(x - 300, p - fm.height() / 2, 300, fm.height()) : QRectF(x, p - fm.height() / 2, 300, fm.height());
    painter.drawText(r, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
  }
  const QStringList title = titleLines(axis);
  if (title.isEmpty()) return;
  painter.setPen(Qt::black);
  painter.save();
  const double x = edge + direction * (kTickLength + kLabelGap + widest + kLabelGap + fm.height() / 2);
  // The origin moves to the middle of the axis before the turn, so the box below is centred on it.
  // Once rotated, x runs along the axis, hence the plot's height as the box's width. The left
  // title reads upwards, the right one downwards.
  painter.translate(x, (plot.top() + plot.bottom()) / 2.0);
  painter.rotate(left ? -90 : 90);
  painter.drawText(QRectF(-plot.height() / 2.0, -fm.height() / 2, plot.height(), fm.height()), Qt::AlignCenter, title.join(QLatin1Char(' ')));
  painter.restore();
}

void paintLegend(const Chart& chart, QPainter& painter, const QRect& bounds, const QFontMetricsF& fm) {
  if (!chart.legendVisible) return;
  std::vector<int> shown;
  for (int i = 0; i < chart.seriesCount(); ++i)
    if (chart.series(i).showInLegend) shown.push_back(i);
  if (shown.empty()) return;
  double widest = 0;
  for (int i : shown) widest = std::max(widest, fm.horizontalAdvance(ChartStyle::legendText(chart, chart.series(i).title, fm)));
  const double rowHeight = fm.height() + 2;
  // The 30 pixels hold the line sample and its gaps, 24 before the text, and some room after it.
  const double width = widest + 30;
  // Placed from the chart's right margin, not from the plot, in the strip that layout() set aside
  // through legendWidth.
  const double right = bounds.right() - chart.marginPixels;
  // Two pixels stay free above and below the rows: with a font height of 14, three series need 3 *
  // 16 + 4 = 52.
  const QRectF box(right - width, bounds.top() + chart.legendTop, width, rowHeight * shown.size() + 4);
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::white);
  painter.drawRect(box);
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const ChartSeries& s = chart.series(shown[k]);
    const double y = box.top() + 2 + k * rowHeight + rowHeight / 2;
    painter.setPen(QPen(s.color, 2));
    painter.drawLine(QPointF(box.left() + 4, y), QPointF(box.left() + 20, y));
    if (s.pointMarks.visible) drawPointMark(painter, QPointF(box.left() + 12, y), s.pointMarks, s.color);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(box.left() + 24, y - rowHeight / 2, widest + 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     ChartStyle::legendText(chart, s.title, fm));
  }
}

void paintTitle(const Chart& chart, QPainter& painter, const QRect& bounds) {
  // A title of blank lines draws nothing, but a blank line between others keeps its row.
  if (std::none_of(chart.title.begin(), chart.title.end(), [](const QString& t) { return !t.trimmed().isEmpty(); })) return;
  painter.setFont(titleFont());
  const QFontMetricsF fm(painter.font());
  painter.setPen(Qt::black);
  for (int k = 0; k < chart.title.size(); ++k)
    painter.drawText(QRectF(bounds.left(), bounds.top() + chart.marginPixels + k * fm.height(), bounds.width(), fm.height()),
                     Qt::AlignHCenter | Qt::AlignTop, chart.title[k]);
  painter.setFont(labelFont());
}

}  // namespace

// Lays the chart out for the target's size and draws from back to front. Afterwards the former
// size is put back, so that drawing to a file does not disturb conversions for the chart on
// screen.
void Chart::render(QPainter& painter, const QRect& target) {
  const QSize previous = size_;
  painter.save();
  // From here on all coordinates count from the target's top left corner, as layout() assumes.
  painter.translate(target.topLeft());
  setSize(target.size());
  layout();
  const QRect bounds(QPoint(0, 0), target.size());
  painter.fillRect(bounds, panelColor);
  painter.fillRect(plot_, backColor);
  painter.setFont(labelFont());
  const QFontMetricsF fm(painter.font());
  // Drawn before the series so that curves lie on top. The right axis gets no grid here, whatever
  // its `grid` flag says.
  paintGrid(painter, bottomAxis(), plot_);
  paintGrid(painter, leftAxis(), plot_);
  for (std::size_t i = 0; i < series_.size(); ++i)
    paintSeries(painter, *series_[i], bottomAxis(), axis(series_[i]->verticalAxis), plot_, *caches_[i]);
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  // An outline reaches one pixel past its rectangle's right and bottom, so with the top left moved
  // out by one it surrounds the plot without covering it. Its lines fall on the edges from which
  // the axes draw their ticks.
  painter.drawRect(plot_.adjusted(-1, -1, 0, 0));
  paintBottomAxis(*this, painter, plot_, fm);
  paintVerticalAxis(*this, AxisId::Left, painter, plot_, fm);
  paintVerticalAxis(*this, AxisId::Right, painter, plot_, fm);
  // Label boxes may use the full width of the chart, beyond the plot as well. The top is capped at
  // the height, so a very low target gives an empty rectangle rather than a negative one.
  const QRect markRoom = bounds.adjusted(0, std::min(labelBoxTop_, bounds.height()), 0, 0);
  // A second pass over the series, so that no curve or axis drawn later covers a label box.
  for (const auto& s : series_) paintSeriesMarks(painter, *s, bottomAxis(), axis(s->verticalAxis), plot_, markRoom);
  paintLegend(*this, painter, bounds, fm);
  paintTitle(*this, painter, bounds);
  painter.restore();
  // Setting the size alone would leave the plot rectangle, axis pixels and label steps of the
  // target behind, so the layout is repeated. At an unchanged size they are already right.
  if (previous != target.size()) {
    setSize(previous);
    layout();
  }
}

}  // namespace dalvo::chart
