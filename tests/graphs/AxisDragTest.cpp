// Axis ends dragged by their labels, on a chart alone: which end a press takes under the rules
// of each graph window, how far a movement moves it, and which end a double-click refits.
#include <gtest/gtest.h>

#include "graphs/AxisDrag.h"
#include "graphs/chart/ChartTestSupport.h"

using namespace dalvo;
using chart::AxisId;

namespace {

// A chart 400 × 300 with a time axis 0 … 10, a left axis 0 … 100 and a right axis -5 … 5.
struct AxisDragTest : ::testing::Test {
  // The fixture is set up anew for each test, so ranges moved by one test do not reach the next.
  // Within a test, chart and drag keep their state from step to step.
  chart::Chart chart;
  QRect plot;
  AxisDrag drag;
  static void SetUpTestSuite() { dalvo::test::ensureGuiApplication(); }
  // The ranges and size must be in place before layout, and layout must run before plotRect is
  // read, because the places below are worked out from that rectangle. The minimum of 100 pixels
  // keeps a quarter of the plot well away from its middle and its edges.
  void SetUp() override {
    chart.legendVisible = false;
    chart.bottomAxis().setRange(0, 10);
    chart.leftAxis().setRange(0, 100);
    chart.rightAxis().setRange(-5, 5);
    chart.setSize({400, 300});
    chart.layout();
    plot = chart.plotRect();
    ASSERT_GT(plot.width(), 100);
    ASSERT_GT(plot.height(), 100);
  }
  // Places beside, below and inside the plot.
  QPoint belowLeft() const { return {plot.left() + plot.width() / 4, plot.bottom() + 10}; }
  // A quarter of the width in from the right edge, so it lies clearly in the half that belongs to
  // the end of the time axis.
  QPoint belowRight() const { return {plot.right() - plot.width() / 4, plot.bottom() + 10}; }
  QPoint leftUpper() const { return {plot.left() - 10, plot.top() + plot.height() / 4}; }
  QPoint leftLower() const { return {plot.left() - 10, plot.bottom() - plot.height() / 4}; }
  // In the column of the left labels but beyond the end of the axis. Whether such a press still
  // takes an end is where the windows' rules differ.
  QPoint leftAboveTheAxis() const { return {plot.left() - 10, plot.top() - 5}; }
  QPoint leftBelowTheAxis() const { return {plot.left() - 10, plot.bottom() + 10}; }
  QPoint rightUpper() const { return {plot.right() + 10, plot.top() + plot.height() / 4}; }
  QPoint rightLower() const { return {plot.right() + 10, plot.bottom() - plot.height() / 4}; }
  QPoint inside() const { return plot.center(); }
};

// The flags say whether there is a left axis to drag, whether there is a right one, and whether
// the single-column rule holds. Under that rule a press above or below the left axis takes
// nothing; in a set it takes the nearer end.
const AxisDrag::Axes kSingleColumn{true, false, true};
const AxisDrag::Axes kSetBothAxes{true, true, false};
const AxisDrag::Axes kSetLeftOnly{true, false, false};
const AxisDrag::Axes kSetRightOnly{false, true, false};
const AxisDrag::Axes kSetEmpty{false, false, false};

TEST_F(AxisDragTest, APressTakesTheEndUnderItByTheWindowsRules) {
  const struct {
    const char* what;
    // A pointer to the fixture's method lets the table name a place by its function; the point
    // itself is worked out from the laid-out plot when the case runs.
    QPoint (AxisDragTest::*place)() const;
    AxisDrag::Axes axes;
    AxisEnd end;
  } cases[] = {
      {"time labels, left half", &AxisDragTest::belowLeft, kSingleColumn, AxisEnd::TimeStart},
      {"time labels, right half", &AxisDragTest::belowRight, kSingleColumn, AxisEnd::TimeEnd},
      {"left labels, upper half", &AxisDragTest::leftUpper, kSingleColumn, AxisEnd::LeftTop},
      {"left labels, lower half", &AxisDragTest::leftLower, kSingleColumn, AxisEnd::LeftBottom},
      {"single column: above the left axis", &AxisDragTest::leftAboveTheAxis, kSingleColumn, AxisEnd::None},
      {"single column: below the left axis", &AxisDragTest::leftBelowTheAxis, kSingleColumn, AxisEnd::None},
      {"single column: right of the plot", &AxisDragTest::rightUpper, kSingleColumn, AxisEnd::None},
      {"inside the plot", &AxisDragTest::inside, kSingleColumn, AxisEnd::None},
      {"set: above the left axis", &AxisDragTest::leftAboveTheAxis, kSetBothAxes, AxisEnd::LeftTop},
      {"set: below the left axis", &AxisDragTest::leftBelowTheAxis, kSetBothAxes, AxisEnd::LeftBottom},
      {"set: right labels, upper half", &AxisDragTest::rightUpper, kSetBothAxes, AxisEnd::RightTop},
      {"set: right labels, lower half", &AxisDragTest::rightLower, kSetBothAxes, AxisEnd::RightBottom},
      {"set: right labels, no right series", &AxisDragTest::rightUpper, kSetLeftOnly, AxisEnd::None},
      {"set: left labels, no left series", &AxisDragTest::leftUpper, kSetRightOnly, AxisEnd::None},
      {"set: time labels measured on the right axis", &AxisDragTest::belowRight, kSetRightOnly, AxisEnd::TimeEnd},
      {"set: no series at all", &AxisDragTest::belowLeft, kSetEmpty, AxisEnd::None},
      {"set: inside the plot", &AxisDragTest::inside, kSetBothAxes, AxisEnd::None},
  };
  for (const auto& c : cases) {
    // Switched on again for each case, because a press on the time labels switches it off and
    // would spoil the check for the cases that follow.
    chart.bottomAxis().automatic = true;
    EXPECT_EQ(drag.press(chart, (this->*c.place)(), c.axes), c.end) << c.what;
    EXPECT_EQ(drag.end(), c.end) << c.what;
    const bool onTime = c.end == AxisEnd::TimeStart || c.end == AxisEnd::TimeEnd;
    EXPECT_EQ(chart.bottomAxis().automatic, !onTime) << c.what << ": a dragged time axis stops being automatic";
    drag.release();
  }
}

TEST_F(AxisDragTest, TheDraggedEndMovesByTheSpanTimesTheMovementOverTheView) {
  // The view differs in size from the 400 by 300 chart, so the expected numbers hold only if the
  // movement is divided by the view's size.
  const QSize view(500, 400);
  drag.press(chart, belowLeft(), kSingleColumn);
  ASSERT_TRUE(drag.move(chart, belowLeft() + QPoint(50, 7), view));
  // The span is 10, so 50 of 500 pixels move the start by 1, to -1. The 7 pixels downwards play no
  // part on a time axis.
  EXPECT_DOUBLE_EQ(chart.bottomAxis().minimum, -10.0 * 50 / 500);  // to the right: the start moves left
  EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum, 10);
  EXPECT_DOUBLE_EQ(chart.leftAxis().maximum, 100);
  drag.release();

  drag.press(chart, belowRight(), kSingleColumn);
  drag.move(chart, belowRight() + QPoint(-25, 0), view);
  // The first drag has widened the axis to -1 … 10, so the span is now 11 and the end moves to 10
  // + 11 * 25 / 500 = 10.55.
  EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum, 10 + (10 + 1.0) * 25 / 500);
  drag.release();

  drag.press(chart, leftUpper(), kSingleColumn);
  drag.move(chart, leftUpper() + QPoint(3, 40), view);  // down: the top goes up
  EXPECT_DOUBLE_EQ(chart.leftAxis().maximum, 100 + 100.0 * 40 / 400);
  EXPECT_DOUBLE_EQ(chart.leftAxis().minimum, 0);
  drag.release();

  drag.press(chart, rightLower(), kSetBothAxes);
  drag.move(chart, rightLower() + QPoint(0, -20), view);
  EXPECT_DOUBLE_EQ(chart.rightAxis().minimum, -5 - 10.0 * 20 / 400);
  EXPECT_DOUBLE_EQ(chart.rightAxis().maximum, 5);
  // movements add up from the last position
  drag.move(chart, rightLower() + QPoint(0, -40), view);
  // The second move counts 20 pixels from the last position, not 40 from the press, and uses the
  // span as it now is: -5.5 - 10.5 * 20 / 400 = -6.025.
  EXPECT_DOUBLE_EQ(chart.rightAxis().minimum, -5.5 - 10.5 * 20 / 400);
  drag.release();

  // without a drag nothing moves
  drag.press(chart, inside(), kSetBothAxes);
  EXPECT_FALSE(drag.move(chart, inside() + QPoint(30, 30), view));
  // These values, -1 and 110, are what the earlier drags left behind.
  EXPECT_DOUBLE_EQ(chart.bottomAxis().minimum, -1);
  EXPECT_DOUBLE_EQ(chart.leftAxis().maximum, 110);
}

TEST_F(AxisDragTest, OnlyTheDraggedAxisIsMarkedAndADoubleClickRefitsItsEnd) {
  drag.press(chart, rightUpper(), kSetBothAxes);
  EXPECT_TRUE(drag.dragging());
  // Marking goes by axis, not by end: a drag of the top end marks the whole right axis.
  EXPECT_TRUE(drag.drags(AxisId::Right));
  EXPECT_FALSE(drag.drags(AxisId::Left));
  EXPECT_FALSE(drag.drags(AxisId::Bottom));
  EXPECT_EQ(drag.release(), AxisEnd::None);  // a plain release refits nothing
  EXPECT_FALSE(drag.dragging());
  EXPECT_FALSE(drag.drags(AxisId::Right));

  drag.press(chart, belowLeft(), kSetBothAxes);
  EXPECT_TRUE(drag.drags(AxisId::Bottom));
  // The double-click has to come between press and release. It is only noted here; release then
  // returns the end that was pressed, and the caller does the refitting.
  drag.doubleClicked();
  EXPECT_EQ(drag.release(), AxisEnd::TimeStart);
  // the double-click is spent
  drag.press(chart, belowLeft(), kSetBothAxes);
  EXPECT_EQ(drag.release(), AxisEnd::None);

  // a double-click off the labels refits nothing
  drag.press(chart, inside(), kSetBothAxes);
  drag.doubleClicked();
  EXPECT_EQ(drag.release(), AxisEnd::None);
}

}  // namespace
