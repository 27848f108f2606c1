#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphs/chart/Chart.h"
#include "graphs/chart/ChartStyle.h"
#include "graphs/chart/ChartTestSupport.h"
#include "graphs/chart/PointMarkBatch.h"

using namespace dalvo;
using namespace dalvo::chart;
using namespace dalvo::test;

namespace {

constexpr QRgb kLine = 0x0000FF;

struct ChartDrawing : ::testing::Test {
  Chart chart;
  static void SetUpTestSuite() { ensureGuiApplication(); }

  ChartSeries& line() {
    ChartSeries& s = chart.addSeries(SeriesKind::Line, QColor::fromRgb(kLine));
    chart.legendVisible = false;
    return s;
  }
  QImage draw(QSize size = {400, 300}) {
    QImage image = chart.toImage(size);
    chart.setSize(size);
    chart.layout();
    return image;
  }
  int column(double x) { return static_cast<int>(std::lround(chart.valueToScreen(AxisId::Bottom, x))); }
};

// A sine with a gap of 100 points (null points from 400 to 499) drawn at zooms from the whole
// series down to a few points per column: the columns strictly inside the gap stay empty.
TEST_F(ChartDrawing, AGapIsNeverBridgedAtAnyZoom) {
  ChartSeries& s = line();
  for (int i = 0; i < 1000; ++i) {
    const double y = std::sin(i / 30.0) * 10;
    if (i >= 400 && i < 500) s.addNullPoint(i, y);
    else s.addPoint(i, y);
  }
  const struct {
    double min, max;
  } zooms[] = {{0, 999}, {200, 700}, {380, 520}, {395, 505}, {398, 401}};
  for (const auto& zoom : zooms) {
    chart.bottomAxis().setRange(zoom.min, zoom.max);
    chart.leftAxis().setRange(-11, 11);
    const QImage image = draw();
    const QRect plot = chart.plotRect();
    const int from = std::max(plot.left(), column(399) + 1);
    const int to = std::min(plot.right(), column(500) - 1);
    ASSERT_LE(from, to) << zoom.min << ".." << zoom.max;
    for (int x = from; x <= to; ++x)
      ASSERT_EQ(colorPixelsInColumn(image, x, plot, kLine), 0) << "column " << x << " at zoom " << zoom.min << ".." << zoom.max;
    // and the line is there on both sides of the gap
    EXPECT_GT(colorPixelsInColumn(image, std::max(plot.left(), from - 2), plot, kLine) +
                  colorPixelsInColumn(image, std::min(plot.right(), to + 2), plot, kLine),
              0)
        << zoom.min << ".." << zoom.max;
  }
}

TEST_F(ChartDrawing, OneSampleSpikeStaysVisibleIn65535PointsAt400Pixels) {
  ChartSeries& s = line();
  const double start = 43862.5, period = 10.0 / 86400;
  chart.bottomAxis().dateTime = true;
  for (int i = 0; i < 65535; ++i) s.addPoint(start + i * period, i == 40000 ? 100.0 : 20.0 + (i % 7) * 0.01);
  chart.leftAxis().setRange(0, 110);
  const QImage image = draw({400, 300});
  const QRect plot = chart.plotRect();
  const int spikeColumn = column(start + 40000 * period);
  const int spikeTop = static_cast<int>(std::lround(chart.valueToScreen(AxisId::Left, 100)));
  // the spike's own column reaches its value ...
  EXPECT_EQ(topmostColorRow(image, spikeColumn, plot, kLine), spikeTop);
  // ... and no other column comes near it
  for (int x = plot.left(); x <= plot.right(); ++x)
    if (std::abs(x - spikeColumn) > 1) {
      ASSERT_GT(topmostColorRow(image, x, plot, kLine), spikeTop + 50) << x;
    }
}

// Null points: no line to or from them, not drawn themselves; a point between two nulls still
// shows; per-point colour and label boxes.
TEST_F(ChartDrawing, NullPointsBreakTheLineAndIsolatedPointsStillShow) {
  ChartSeries& s = line();
  s.addPoint(0, 0);
  s.addPoint(1, 0);
  s.addNullPoint(2, 5);
  s.addPoint(3, 5);  // alone between two null points
  s.addNullPoint(4, 5);
  s.addPoint(5, 0);
  s.addPoint(6, 0);
  chart.bottomAxis().setRange(0, 6);
  chart.leftAxis().setRange(-1, 6);
  const QImage image = draw();
  const QRect plot = chart.plotRect();
  const int y5 = static_cast<int>(std::lround(chart.valueToScreen(AxisId::Left, 5)));
  const int y0 = static_cast<int>(std::lround(chart.valueToScreen(AxisId::Left, 0)));
  EXPECT_EQ(image.pixel(column(3), y5) & 0xFFFFFF, kLine);  // the isolated point
  EXPECT_EQ(image.pixel((column(0) + column(1)) / 2, y0) & 0xFFFFFF, kLine);  // 0 -> 1 drawn
  for (int x = column(1) + 1; x < column(3); ++x) EXPECT_EQ(colorPixelsInColumn(image, x, plot, kLine), 0) << x;
  for (int x = column(3) + 1; x < column(5); ++x) EXPECT_EQ(colorPixelsInColumn(image, x, plot, kLine), 0) << x;
}

TEST_F(ChartDrawing, LabelBoxShowsEveryLineAboveItsPoint) {
  ChartSeries& s = line();
  s.addPoint(0, 0);
  s.addPoint(10, 10);
  ChartSeries& cursor = chart.addSeries(SeriesKind::Points, Qt::red);
  cursor.showInLegend = false;
  cursor.pointMarks = {true, PointStyle::Circle, 5, 5, false, Qt::black};
  cursor.marks.visible = true;
  cursor.marks.frameColor = Qt::red;
  cursor.marks.arrowColor = Qt::red;
  cursor.marks.arrowLength = 15;
  cursor.marks.arrowDotted = true;
  cursor.addPoint(5, 5, QStringLiteral("Date: 1\rTime: 2\rValue: 3"), Qt::red);
  chart.bottomAxis().setRange(0, 10);
  chart.leftAxis().setRange(0, 10);
  const QImage image = draw();
  const int x = column(5);
  const int y = static_cast<int>(std::lround(chart.valueToScreen(AxisId::Left, 5)));
  EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFF0000u);  // the cursor point
  // a red frame above the point: its top and bottom edges are red runs, three text lines apart
  std::vector<int> edges;
  for (int row = std::max(0, y - 15 - 80); row < y - 10; ++row) {
    int run = 0, longest = 0;
    for (int col = std::max(0, x - 40); col < std::min(image.width(), x + 40); ++col) {
      run = (image.pixel(col, row) & 0xFFFFFF) == 0xFF0000u ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= 20) edges.push_back(row);
  }
  ASSERT_GE(edges.size(), 2u);
  EXPECT_GE(edges.back() - edges.front(), 3 * 11);
  EXPECT_LE(edges.back(), y - 15);
}

TEST_F(ChartDrawing, ScreenAndValuesConvertBothWaysOnEveryAxis) {
  ChartSeries& left = line();
  left.addPoint(0, -5);
  left.addPoint(100, 5);
  ChartSeries& right = chart.addSeries(SeriesKind::Line);
  right.verticalAxis = AxisId::Right;
  right.addPoint(0, 1000);
  right.addPoint(100, 3000);
  draw();
  for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
    const ChartAxis& a = chart.axis(id);
    for (double v : {a.minimum, (a.minimum + a.maximum) / 2, a.maximum})
      EXPECT_NEAR(chart.screenToValue(id, chart.valueToScreen(id, v)), v, 1e-9 * std::max(1.0, std::abs(v)));
  }
  const QRect plot = chart.plotRect();
  EXPECT_DOUBLE_EQ(chart.screenToValue(AxisId::Bottom, plot.left()), chart.bottomAxis().minimum);
  EXPECT_DOUBLE_EQ(chart.screenToValue(AxisId::Left, plot.top()), chart.leftAxis().maximum);
  EXPECT_DOUBLE_EQ(chart.screenToValue(AxisId::Right, plot.bottom()), chart.rightAxis().minimum);
  // automatic axes follow the series on them
  EXPECT_EQ(chart.axisExtent(AxisId::Right).max, 3000);
  EXPECT_EQ(chart.leftAxis().minimum, -5);
  EXPECT_EQ(chart.rightAxis().maximum, 3000);
}

// The axes, the line and its marks place a value on the same row, whether the line is drawn
// point by point or reduced to pixel columns: a flat line at a label's value lies on that
// label's tick, on an axis whose rows fall between whole pixels.
TEST_F(ChartDrawing, TheLineItsMarksAndTheAxisTickMeetOnOneRow) {
  for (int points : {12, 6000}) {
    chart.removeAllSeries();
    ChartSeries& s = line();
    ChartSeries& marks = chart.addSeries(SeriesKind::Points, Qt::red);
    marks.pointMarks = {true, PointStyle::SmallDot, 1, 1, false, Qt::black};
    for (int i = 0; i < points; ++i) {
      s.addPoint(i, 5);
      if (i < points / 4) marks.addPoint(i + 0.5, 5);  // over the line's left quarter
    }
    chart.bottomAxis().setRange(0, points - 1);
    chart.leftAxis().setRange(0.37, 9.91);
    const QImage image = draw({400, 300});
    const QRect plot = chart.plotRect();
    int tick = -1;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
      if (qGray(image.pixel(plot.left() - 4, y)) < 64 && std::abs(chart.screenToValue(AxisId::Left, y) - 5) < 0.1) tick = y;
    ASSERT_GE(tick, 0) << points;
    const int middle = plot.left() + plot.width() / 2;
    EXPECT_EQ(topmostColorRow(image, middle, plot, kLine), tick) << points;
    EXPECT_EQ(colorPixelsInColumn(image, middle, plot, kLine), 1) << points;
    EXPECT_EQ(topmostColorRow(image, column(points / 8 + 0.5), plot, 0xFF0000), tick) << points;
  }
}

TEST_F(ChartDrawing, ZoomPanAndUndoRestoreTheRangesAndRaiseTheirEvents) {
  ChartSeries& s = line();
  for (int i = 0; i <= 100; ++i) s.addPoint(i, i);
  chart.leftAxis().automatic = false;
  chart.leftAxis().minimum = -10;
  chart.leftAxis().maximum = 110;
  draw();
  int zooms = 0, undos = 0, scrolls = 0;
  QObject::connect(&chart, &Chart::zoomed, [&] { ++zooms; });
  QObject::connect(&chart, &Chart::undoneZoom, [&] { ++undos; });
  QObject::connect(&chart, &Chart::scrolled, [&] { ++scrolls; });
  const QRect plot = chart.plotRect();
  chart.zoomTo(QRect(plot.left() + plot.width() / 4, plot.top() + 10, plot.width() / 2, plot.height() / 2));
  EXPECT_EQ(zooms, 1);
  EXPECT_FALSE(chart.bottomAxis().automatic);
  EXPECT_NEAR(chart.bottomAxis().minimum, 25, 1);
  EXPECT_NEAR(chart.bottomAxis().maximum, 75, 1);
  draw();
  const double before = chart.bottomAxis().minimum;
  chart.panBy(QPointF(-plot.width() / 10.0, 0));
  EXPECT_EQ(scrolls, 1);
  EXPECT_GT(chart.bottomAxis().minimum, before);
  chart.undoZoom();
  EXPECT_EQ(undos, 1);
  EXPECT_TRUE(chart.bottomAxis().automatic);
  EXPECT_FALSE(chart.leftAxis().automatic);
  EXPECT_EQ(chart.leftAxis().minimum, -10);
  EXPECT_EQ(chart.leftAxis().maximum, 110);
  draw();
  EXPECT_EQ(chart.bottomAxis().minimum, 0);
  EXPECT_EQ(chart.bottomAxis().maximum, 100);
  // undoing when nothing is zoomed still raises the event
  chart.undoZoom();
  EXPECT_EQ(undos, 2);
}

TEST_F(ChartDrawing, NewSeriesTakeTheFirstUnusedDefaultColour) {
  ChartSeries& a = chart.addSeries(SeriesKind::Line);
  ChartSeries& b = chart.addSeries(SeriesKind::Line, Chart::defaultColor(2));
  ChartSeries& c = chart.addSeries(SeriesKind::Line);
  ChartSeries& d = chart.addSeries(SeriesKind::Line);
  EXPECT_EQ(a.color, Chart::defaultColor(0));
  EXPECT_EQ(b.color, Chart::defaultColor(2));
  EXPECT_EQ(c.color, Chart::defaultColor(1));
  EXPECT_EQ(d.color, Chart::defaultColor(3));
  chart.removeAllSeries();
  EXPECT_EQ(chart.seriesCount(), 0);
  EXPECT_EQ(chart.addSeries(SeriesKind::Line).color, Chart::defaultColor(0));
}

TEST_F(ChartDrawing, AxisLabelEventColoursTheLabelsDrawnAfterIt) {
  ChartSeries& s = line();
  s.addPoint(0, 0);
  s.addPoint(100, 100);
  chart.beforeAxisLabels = [](AxisId id, ChartAxis& axis) { axis.labelColor = id == AxisId::Left ? Qt::red : Qt::black; };
  const QImage image = draw();
  const QRect plot = chart.plotRect();
  int redLeft = 0, redBelow = 0;
  for (int y = plot.top(); y <= plot.bottom(); ++y)
    for (int x = 0; x < plot.left() - 1; ++x)
      if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80) ++redLeft;
  for (int y = plot.bottom() + 2; y < image.height(); ++y)
    for (int x = plot.left(); x <= plot.right(); ++x)
      if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80) ++redBelow;
  EXPECT_GT(redLeft, 20);
  EXPECT_EQ(redBelow, 0);
}

}  // namespace

namespace {

// Marks copied from one drawn mark must look like marks drawn one by one, for every style, size
// and outline, overlapping and apart: the same pixels, except that anti-aliased circle edges may
// round a little differently where they blend.
TEST(PointMarkBatchDrawing, CopiedMarksMatchDrawnShapes) {
  ensureGuiApplication();
  const std::vector<QPoint> centres{{10, 10}, {11, 10}, {11, 10}, {20, 14}, {30, 20}};
  const QColor fill(0x20, 0x80, 0xC0);
  for (int style = 0; style < kPointStyleCount; ++style)
    for (const auto& [w, h] : {std::pair{3, 3}, std::pair{7, 7}, std::pair{6, 9}})
      for (bool outline : {false, true}) {
        const PointMarks marks{true, pointStyleFromIndex(style), w, h, outline, Qt::black};
        QImage stamped(40, 30, QImage::Format_RGB32), drawn(40, 30, QImage::Format_RGB32);
        stamped.fill(Qt::white);
        drawn.fill(Qt::white);
        {
          QPainter p(&stamped);
          PointMarkBatch batch(p, marks, fill);
          ASSERT_TRUE(batch.stamps());
          for (QPoint c : centres) batch.add(c);
        }
        {
          QPainter p(&drawn);
          for (QPoint c : centres) drawPointMark(p, QPointF(c), marks, fill);
        }
        const int tolerance = marks.style == PointStyle::Circle ? 64 : 0;
        int worst = 0;
        for (int y = 0; y < stamped.height(); ++y)
          for (int x = 0; x < stamped.width(); ++x) {
            const QRgb a = stamped.pixel(x, y), b = drawn.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
          }
        EXPECT_LE(worst, tolerance) << "style " << style << " " << w << "x" << h << " outline " << outline;
      }
}

}  // namespace

// A graph set may name a series with up to 254 characters: the legend keeps to a third of the
// chart, the name ends in an ellipsis, and the plot keeps the rest.
TEST_F(ChartDrawing, ALongSeriesNameIsElidedToAThirdOfTheChart) {
  for (const int width : {640, 800, 1600}) {
    SCOPED_TRACE(width);
    Chart wide;
    wide.legendVisible = true;
    ChartSeries& s = wide.addSeries(SeriesKind::Line, QColor::fromRgb(kLine));
    s.title = QString(254, QLatin1Char('W'));
    s.addPoint(0, 0);
    s.addPoint(1, 1);
    wide.addSeries(SeriesKind::Line, Qt::red).title = QStringLiteral("T1");
    wide.toImage(QSize(width, 300));
    wide.setSize(QSize(width, 300));
    wide.layout();
    const QRect plot = wide.plotRect();
    EXPECT_GE(plot.width(), width / 2) << "the plot keeps more than half of the chart";
    const QFontMetricsF fm(ChartStyle::labelFont());
    const QString shown = ChartStyle::legendText(wide, s.title, fm);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(fm.horizontalAdvance(shown), width / 3.0);
    EXPECT_EQ(ChartStyle::legendText(wide, QStringLiteral("T1"), fm), QStringLiteral("T1")) << "short names stay whole";
  }
}
