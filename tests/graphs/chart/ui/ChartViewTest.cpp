/*
 * Synthetic mouse presses, moves and releases go to a chart view that is shown on screen, and
 * their effect is read back from signal spies and axis ranges. The fixture gives each test a new
 * view with one line series on the diagonal from 0 to 100, so a fraction of the plot's width reads
 * as roughly the same percentage on the bottom axis. Positions are worked out from the plot
 * rectangle of the moment, so the view is sized and exposed first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "graphs/chart/ui/ChartView.h"
#include "graphs/chart/ChartTestSupport.h"

using namespace dalvo;
using namespace dalvo::chart;

namespace {

struct ChartViewTest : ::testing::Test {
  static void SetUpTestSuite() { dalvo::test::ensureGuiApplication(); }
  ChartView view;
  void SetUp() override {
    ChartSeries& s = view.chart().addSeries(SeriesKind::Line);
    for (int i = 0; i <= 100; ++i) s.addPoint(i, i);
    view.resize(500, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  }
  QPoint inPlot(double fx, double fy) {
    const QRect p = view.chart().plotRect();
    return {p.left() + int(p.width() * fx), p.top() + int(p.height() * fy)};
  }
};

TEST_F(ChartViewTest, LeftDragZoomsAndAPlainClickOnlyClicks) {
  QSignalSpy zoomed(&view.chart(), &Chart::zoomed);
  QSignalSpy clicked(&view, &ChartView::clicked);
  QSignalSpy released(&view, &ChartView::mouseReleased);
  QTest::mousePress(&view, Qt::LeftButton, {}, inPlot(0.25, 0.25));
  QTest::mouseMove(&view, inPlot(0.5, 0.5));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, inPlot(0.75, 0.75));
  EXPECT_EQ(zoomed.count(), 1);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_EQ(released.count(), 1);
  // The drag ran from a quarter to three quarters of the plot, so the axis now spans about 25 to
  // 75; the tolerance covers positions cut down to whole pixels.
  EXPECT_NEAR(view.chart().bottomAxis().minimum, 25, 1.5);
  EXPECT_NEAR(view.chart().bottomAxis().maximum, 75, 1.5);
  QTest::mouseClick(&view, Qt::LeftButton, {}, inPlot(0.5, 0.5));
  EXPECT_EQ(clicked.count(), 1);
  // Spies count from their creation, so 1 here is still the drag alone.
  EXPECT_EQ(zoomed.count(), 1);
}

TEST_F(ChartViewTest, DraggingUpAndLeftUndoesTheZoom) {
  QSignalSpy undone(&view.chart(), &Chart::undoneZoom);
  view.chart().zoomTo(QRect(inPlot(0.2, 0.2), inPlot(0.6, 0.6)));
  QTest::mousePress(&view, Qt::LeftButton, {}, inPlot(0.7, 0.7));
  QTest::mouseMove(&view, inPlot(0.5, 0.5));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, inPlot(0.3, 0.3));
  EXPECT_EQ(undone.count(), 1);
  EXPECT_FALSE(view.chart().isZoomed());
}

TEST_F(ChartViewTest, RightDragPansAndRaisesScrollWithoutAClick) {
  QSignalSpy scrolled(&view.chart(), &Chart::scrolled);
  QSignalSpy clicked(&view, &ChartView::clicked);
  QSignalSpy released(&view, &ChartView::mouseReleased);
  view.chart().layout();
  const double before = view.chart().bottomAxis().minimum;
  QTest::mousePress(&view, Qt::RightButton, {}, inPlot(0.5, 0.5));
  QTest::mouseMove(&view, inPlot(0.3, 0.5));
  QTest::mouseRelease(&view, Qt::RightButton, {}, inPlot(0.3, 0.5));
  EXPECT_GE(scrolled.count(), 1);
  // The content follows the pointer: dragging left brings higher values in, so the minimum rises.
  EXPECT_GT(view.chart().bottomAxis().minimum, before);
  EXPECT_EQ(clicked.count(), 0);
  ASSERT_EQ(released.count(), 1);
  EXPECT_EQ(released.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
}

TEST_F(ChartViewTest, PressesOnTheAxisLabelsStartNoZoom) {
  QSignalSpy zoomed(&view.chart(), &Chart::zoomed);
  QSignalSpy pressed(&view, &ChartView::mousePressed);
  const QRect p = view.chart().plotRect();
  const QPoint onLabels(p.left() + 20, p.bottom() + 8);
  QTest::mousePress(&view, Qt::LeftButton, {}, onLabels);
  QTest::mouseMove(&view, onLabels + QPoint(60, 0));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, onLabels + QPoint(60, 0));
  EXPECT_EQ(zoomed.count(), 0);
  // The press is still announced, though it lies 8 pixels below the plot and starts nothing.
  EXPECT_EQ(pressed.count(), 1);
}

}  // namespace
