// Dragging an end of a graph's axis by its labels: which end a press on the labels takes, how
// the pointer's movement moves it, and which end a double-click refits. Works on a Chart alone,
// so both graph windows share the rules and tests need no window.
#pragma once
#include <QPoint>
#include <QSize>

#include "graphs/chart/Chart.h"

namespace dalvo {

// The dragged end; the numbers are the windows' drag modes.
enum class AxisEnd {
  None = 0,
  TimeStart = 1,    // left end of the time axis
  TimeEnd = 2,      // right end of the time axis
  LeftTop = 3,      // upper end of the left value axis
  LeftBottom = 4,   // lower end of the left value axis
  RightTop = 5,     // upper end of the right value axis
  RightBottom = 6,  // lower end of the right value axis
};

class AxisDrag {
 public:
  // What a press may start on a chart.
  struct Axes {
    bool left = true;   // the left value axis carries a series
    bool right = false;  // the right value axis carries a series
    // A press beside a value axis takes an end only between the axis's minimum and maximum
    // (the single-column graph); otherwise anywhere on that side of the plot.
    bool valueLabelsWithinRange = false;
  };

  // A left-button press at `at` (chart pixels): on the time labels below the plot it takes the
  // nearer end of the time axis, which stops being automatic; beside the plot the nearer end of
  // the value axis on that side, when that axis carries a series. Elsewhere nothing is dragged.
  AxisEnd press(chart::Chart& chart, QPoint at, const Axes& axes);
  // The pointer moved to `at`: the dragged end moves by the axis's span times the movement over
  // `viewSize` (the chart's size on screen). False when no end is dragged.
  bool move(chart::Chart& chart, QPoint at, QSize viewSize);
  // A double-click arrived; the release that follows refits the dragged end.
  void doubleClicked() { doubleClicked_ = true; }
  // The left button went up: the drag ends. Returns the end to refit (the dragged one after a
  // double-click), else None.
  AxisEnd release();

  AxisEnd end() const { return end_; }
  bool dragging() const { return end_ != AxisEnd::None; }
  // The labels of `axis` are being dragged (they are drawn red meanwhile).
  bool drags(chart::AxisId axis) const;

 private:
  AxisEnd end_ = AxisEnd::None;
  QPoint last_;
  bool doubleClicked_ = false;
};

}  // namespace dalvo
