// The reduced drawing of dense series: filled spans must give the pixels of the segments they
// replace, band rectangles the pixels of the bands, and a chart's reduced line and marks the
// pixels of the line and marks they stand for.
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "graphs/chart/BandRects.h"
#include "graphs/chart/Chart.h"
#include "graphs/chart/ChartTestSupport.h"
#include "graphs/chart/ColumnReduction.h"
#include "graphs/chart/LineSpans.h"
#include "graphs/chart/PointMarkBatch.h"

using namespace dalvo;
using namespace dalvo::chart;
using namespace dalvo::test;

namespace {

constexpr QRgb kInk = 0xFF0000FF;

QImage blank(QSize size = {60, 80}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Pixels that differ, as "x,y" texts, so a failure shows where.
std::vector<std::string> differences(const QImage& a, const QImage& b) {
  std::vector<std::string> out;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) out.push_back(std::to_string(x) + "," + std::to_string(y));
  return out;
}

PixelColumn column(int x, int top, int bottom, int firstRow, int lastRow) {
  PixelColumn c;
  c.x = x;
  c.top = top;
  c.bottom = bottom;
  c.firstRow = firstRow;
  c.lastRow = lastRow;
  c.hasOrdinary = c.firstOrdinary = c.lastOrdinary = true;
  return c;
}

PixelColumn nullStart(PixelColumn c) {
  c.firstOrdinary = false;
  return c;
}

// The drawing spans replace: a one-pixel segment a column from its top to its bottom row (a dot
// where they are one) and one a join, from the last row of a column to the first row of the next.
QImage segmentsDrawing(const std::vector<PixelColumn>& columns) {
  QImage image = blank();
  QPainter p(&image);
  p.setPen(QPen(QColor::fromRgba(kInk), 1));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const PixelColumn& c = columns[i];
    if (c.hasOrdinary && c.top == c.bottom) p.drawPoint(QPointF(c.x, c.top));
    else if (c.hasOrdinary) p.drawLine(QPointF(c.x, c.top), QPointF(c.x, c.bottom));
    if (i > 0 && columns[i - 1].lastOrdinary && c.firstOrdinary)
      p.drawLine(QPointF(columns[i - 1].x, columns[i - 1].lastRow), QPointF(c.x, c.firstRow));
  }
  return image;
}

QImage spansDrawing(const std::vector<PixelColumn>& columns) {
  QImage image = blank();
  QPainter p(&image);
  const LineSpans line = lineSpans(columns, 1);
  p.setPen(QPen(QColor::fromRgba(kInk), 1));
  for (const QLine& l : line.segments) p.drawLine(QLineF(l));
  const std::vector<QRect> rects = spanRects(line.spans, 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(kInk));
  p.drawRects(rects.data(), static_cast<int>(rects.size()));
  return image;
}

TEST(LineSpans, FillTheSamePixelsAsTheSegmentsTheyReplace) {
  const struct {
    const char* name;
    std::vector<PixelColumn> columns;
  } cases[] = {
      {"flat, equal spans merge", {column(5, 40, 40, 40, 40), column(6, 40, 40, 40, 40), column(7, 40, 40, 40, 40)}},
      {"noisy band", {column(5, 30, 45, 31, 44), column(6, 28, 47, 29, 30), column(7, 33, 41, 41, 33), column(8, 30, 44, 44, 30)}},
      {"steep rise and fall between columns",
       {column(5, 60, 62, 61, 62), column(6, 10, 12, 12, 10), column(7, 70, 71, 70, 71), column(8, 69, 69, 69, 69)}},
      {"joins of one and two rows", {column(5, 40, 40, 40, 40), column(6, 41, 41, 41, 41), column(7, 43, 43, 43, 43)}},
      {"a column left empty: the join stays a segment", {column(5, 20, 25, 20, 25), column(9, 50, 60, 55, 50)}},
      {"two entries at one column (the point just outside the plot)", {column(5, 20, 20, 20, 20), column(5, 30, 44, 38, 44)}},
      {"a null point ends the line: no join", {column(5, 20, 25, 20, 25), nullStart(column(6, 60, 64, 60, 64))}},
  };
  for (const auto& c : cases) {
    const auto diff = differences(spansDrawing(c.columns), segmentsDrawing(c.columns));
    EXPECT_TRUE(diff.empty()) << c.name << ": first difference at " << (diff.empty() ? "" : diff.front());
  }
}

TEST(LineSpans, AWidePenKeepsItsJoinsAsSegments) {
  const std::vector<PixelColumn> columns{column(5, 40, 40, 40, 40), column(6, 10, 12, 10, 12)};
  const LineSpans thin = lineSpans(columns, 1), wide = lineSpans(columns, 3);
  EXPECT_TRUE(thin.segments.empty());
  ASSERT_EQ(wide.segments.size(), 1u);
  EXPECT_EQ(wide.segments[0], QLine(5, 40, 6, 10));
  // three pixels across, the spare one right of the point; square caps a pixel beyond the ends
  const std::vector<QRect> rects = spanRects(wide.spans, 3);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], QRect(QPoint(4, 39), QPoint(6, 41)));
}

std::set<std::pair<int, int>> pixelsOf(std::span<const QRect> rects) {
  std::set<std::pair<int, int>> pixels;
  for (const QRect& r : rects)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) pixels.insert({x, y});
  return pixels;
}

int rowsOf(std::span<const QRect> rects) {
  int rows = 0;
  for (const QRect& r : rects) rows += r.height();
  return rows;
}

TEST(BandRects, CoverExactlyTheBandsInFewerRowsAlongATrace) {
  std::mt19937 rng(11);
  std::vector<QRect> trace, gaps;
  for (int x = 0; x < 300; ++x) {
    const int middle = 200 + static_cast<int>(60 * std::sin(x / 40.0));
    const int top = middle - static_cast<int>(rng() % 12), bottom = middle + static_cast<int>(rng() % 12);
    trace.emplace_back(QPoint(x - 1, top), QPoint(x + 1, bottom));  // three-pixel bands overlapping
    // bands apart, single columns, jumps: every branch of the grouping
    if (x % 7 != 3) gaps.emplace_back(QPoint(x * 2, (x % 5) * 40), QPoint(x * 2 + (x % 3), (x % 5) * 40 + static_cast<int>(rng() % 30)));
  }
  for (const auto* bands : {&trace, &gaps}) {
    const std::vector<QRect> rects = bandRects(*bands);
    EXPECT_EQ(pixelsOf(rects), pixelsOf(*bands));
  }
  EXPECT_LT(rowsOf(bandRects(trace)) * 4, rowsOf(trace) * 3);
  EXPECT_TRUE(bandRects({}).empty());
}

// A chart whose dense series has its points placed on whole pixels, so a line and marks drawn
// point by point can be laid beside the reduced drawing.
struct DenseChart {
  Chart chart;
  QSize size{300, 200};
  QRect plot;
  std::vector<QPoint> points;  // pixel of every point, in order

  DenseChart() {
    ensureGuiApplication();
    chart.legendVisible = false;
    chart.bottomAxis().grid = chart.leftAxis().grid = false;
    chart.bottomAxis().setRange(0, 1000);
    chart.leftAxis().setRange(0, 100);
    chart.setSize(size);
    chart.layout();
    plot = chart.plotRect();
  }
  // Four points a column over the whole plot: a slow ramp, one row apart at most, with a spike
  // of one point 40 rows up at `spikeColumn`.
  ChartSeries& addRamp(const PointMarks& marks, int spikeColumn) {
    ChartSeries& s = chart.addSeries(SeriesKind::Line, QColor::fromRgba(kInk));
    s.pointMarks = marks;
    for (int x = plot.left(); x <= plot.right(); ++x)
      for (int j = 0; j < 4; ++j) {
        int row = plot.top() + 60 + (x - plot.left()) / 6 + (j % 2);
        if (x == spikeColumn && j == 2) row -= 40;
        points.emplace_back(x, row);
        s.addPoint(chart.screenToValue(AxisId::Bottom, x + 0.1 + 0.2 * j), chart.screenToValue(AxisId::Left, row));
      }
    return s;
  }
  QImage render() { return chart.toImage(size); }
  // The line through every point and a mark at every point, drawn one by one.
  QImage pointByPoint(const PointMarks& marks) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setClipRect(plot);
    p.setPen(QPen(QColor::fromRgba(kInk), 1));
    for (std::size_t i = 1; i < points.size(); ++i) p.drawLine(QLineF(points[i - 1], points[i]));
    for (const QPoint& c : points) drawPointMark(p, QPointF(c), marks, QColor::fromRgba(kInk));
    return image;
  }
};

std::vector<std::string> differencesInside(const QImage& a, const QImage& b, const QRect& r) {
  return differences(a.copy(r), b.copy(r));
}

TEST(ReducedSeriesDrawing, LineAndMarksGiveThePixelsOfEveryPointDrawnOnItsOwn) {
  DenseChart dense;
  const int spike = dense.plot.left() + 100;
  const PointMarks marks{true, PointStyle::Rectangle, 3, 3, false, Qt::black};
  dense.addRamp(marks, spike);
  const QImage reduced = dense.render();
  const auto diff = differencesInside(reduced, dense.pointByPoint(marks), dense.plot);
  EXPECT_TRUE(diff.empty()) << diff.size() << " pixels differ, the first at " << (diff.empty() ? "" : diff.front());
  // the spike: a one-pixel line up to one mark at its tip, not a band of marks
  const int tip = dense.plot.top() + 60 + (spike - dense.plot.left()) / 6 - 40;
  EXPECT_EQ(reduced.pixel(spike, tip - 1), kInk);
  EXPECT_EQ(reduced.pixel(spike + 1, tip + 1), kInk);
  EXPECT_EQ(reduced.pixel(spike, tip + 20), kInk);
  EXPECT_NE(reduced.pixel(spike + 1, tip + 20), kInk);
}

// Marks drawn as open strokes do not pile up into a band: the line shows between them.
TEST(ReducedSeriesDrawing, CrossesMarkTheEndsOfAColumnAndLeaveTheLineBetween) {
  DenseChart dense;
  const int spike = dense.plot.left() + 100;
  dense.addRamp({true, PointStyle::Cross, 5, 5, false, Qt::black}, spike);
  const QImage reduced = dense.render();
  const int tip = dense.plot.top() + 60 + (spike - dense.plot.left()) / 6 - 40;
  EXPECT_EQ(reduced.pixel(spike - 2, tip), kInk);  // the cross at the tip
  EXPECT_EQ(reduced.pixel(spike, tip + 20), kInk);  // the line
  EXPECT_NE(reduced.pixel(spike - 2, tip + 20), kInk);
}

// What a chart keeps from one redraw for the next never outlives a change: after new points, a
// cleared series, other axis ranges, another size or another look of the series the picture is
// a new chart's picture.
TEST(ReducedSeriesDrawing, ARedrawAfterAChangeMatchesANewChart) {
  const auto build = [](Chart& chart, int points, double yMax, double xMax) {
    chart.removeAllSeries();
    chart.legendVisible = false;
    ChartSeries& s = chart.addSeries(SeriesKind::Line, QColor::fromRgba(kInk));
    s.pointMarks.visible = true;
    for (int i = 0; i < points; ++i) s.addPoint(i, 50 + 30 * std::sin(i / 70.0) + (i * 7919 % 13));
    chart.bottomAxis().setRange(0, xMax);
    chart.leftAxis().setRange(0, yMax);
  };
  ensureGuiApplication();
  Chart kept;
  build(kept, 5000, 100, 5000);
  kept.toImage({400, 300});
  const struct {
    const char* change;
    std::function<void(Chart&)> apply;
    QSize size;
  } changes[] = {
      {"a point more", [](Chart& c) { c.series(0).addPoint(4999.5, 95); }, {400, 300}},
      {"another left range", [](Chart& c) { c.leftAxis().setRange(20, 90); }, {400, 300}},
      {"another bottom range", [](Chart& c) { c.bottomAxis().setRange(1000, 3000); }, {400, 300}},
      {"another size", [](Chart&) {}, {420, 260}},
      {"no marks", [](Chart& c) { c.series(0).pointMarks.visible = false; }, {420, 260}},
      {"a wider line", [](Chart& c) { c.series(0).lineWidth = 2; }, {420, 260}},
      {"other marks", [](Chart& c) { c.series(0).pointMarks = {true, PointStyle::Circle, 7, 7, false, Qt::black}; }, {420, 260}},
      {"outlined marks", [](Chart& c) { c.series(0).pointMarks.outline = true; }, {420, 260}},
      {"open marks in another colour", [](Chart& c) {
         c.series(0).pointMarks = {true, PointStyle::Star, 5, 5, false, Qt::black};
         c.series(0).color = Qt::darkGreen;
       }, {420, 260}},
      {"cleared and refilled", [](Chart& c) {
         c.series(0).clear();
         for (int i = 0; i < 5000; ++i) c.series(0).addPoint(i, 20 + (i % 50));
       }, {420, 260}},
  };
  for (const auto& c : changes) {
    c.apply(kept);
    const QImage reused = kept.toImage(c.size);
    // the same points and ranges, drawn by a chart that never drew before
    Chart once;
    once.legendVisible = false;
    const ChartSeries& from = kept.series(0);
    ChartSeries& copy = once.addSeries(SeriesKind::Line, from.color);
    copy.pointMarks = from.pointMarks;
    copy.lineWidth = from.lineWidth;
    for (int i = 0; i < from.count(); ++i) copy.addPoint(from.xValue(i), from.yValue(i));
    once.bottomAxis().setRange(kept.bottomAxis().minimum, kept.bottomAxis().maximum);
    once.leftAxis().setRange(kept.leftAxis().minimum, kept.leftAxis().maximum);
    EXPECT_TRUE(differences(reused, once.toImage(c.size)).empty()) << c.change;
  }
}

// Where shapes do not land on whole pixels (PDF, SVG, printers, a scaled picture) a dense line
// is stroked, so it stays unbroken however small it is shown.
TEST(ReducedSeriesDrawing, ADenseLineStaysUnbrokenWhenDrawnSmaller) {
  DenseChart dense;
  dense.addRamp({}, -1);
  constexpr double kScale = 0.3;
  QImage half(dense.size * kScale, QImage::Format_RGB32);
  half.fill(Qt::white);
  {
    QPainter p(&half);
    p.scale(kScale, kScale);
    dense.chart.render(p, QRect(QPoint(0, 0), dense.size));
  }
  const QRect plot(dense.plot.topLeft() * kScale, dense.plot.size() * kScale);
  const auto inked = [&](int x) {  // the line's blue, however faint
    for (int y = plot.top() + 1; y < plot.bottom(); ++y)
      if (qBlue(half.pixel(x, y)) > qRed(half.pixel(x, y)) + 60) return true;
    return false;
  };
  for (int x = plot.left() + 1; x < plot.right(); ++x) EXPECT_TRUE(inked(x)) << x;
}

}  // namespace
