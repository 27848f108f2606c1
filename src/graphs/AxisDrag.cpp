// The rules of the axis drags both graph windows share.
#include "graphs/AxisDrag.h"

#include <algorithm>

namespace dalvo {

using chart::AxisId;
using chart::ChartAxis;

namespace {

double middleOf(const ChartAxis& axis) { return (axis.maximum + axis.minimum) / 2; }

// The end of the value axis `id` a press at height `y` beside it takes.
AxisEnd valueEnd(const chart::Chart& chart, AxisId id, int y, bool withinRange) {
  const ChartAxis& axis = chart.axis(id);
  const double value = chart.screenToValue(id, y);
  // The lower bound is excluded and the upper one included: on an axis from 0 to 10 a press at
  // value 0 takes no end, while one at 10 takes the top.
  if (withinRange && !(value > axis.minimum && value <= axis.maximum)) return AxisEnd::None;
  const bool top = value > middleOf(axis);
  if (id == AxisId::Left) return top ? AxisEnd::LeftTop : AxisEnd::LeftBottom;
  return top ? AxisEnd::RightTop : AxisEnd::RightBottom;
}

}  // namespace

// The old end is cleared before anything is tested, so a press that takes no end also leaves no
// earlier drag running.
AxisEnd AxisDrag::press(chart::Chart& chart, QPoint at, const Axes& axes) {
  last_ = at;
  end_ = AxisEnd::None;
  if (!axes.left && !axes.right) return end_;
  ChartAxis& time = chart.bottomAxis();
  const double t = chart.screenToValue(AxisId::Bottom, at.x());
  if (t < time.minimum) {
    if (axes.left) end_ = valueEnd(chart, AxisId::Left, at.y(), axes.valueLabelsWithinRange);
  } else if (t > time.maximum) {
    if (axes.right) end_ = valueEnd(chart, AxisId::Right, at.y(), axes.valueLabelsWithinRange);
  } else {
    // Either value axis can tell whether the press lies below the plot. One that carries a series
    // is used, the left first, and the early return above guarantees there is one.
    const AxisId reference = axes.left ? AxisId::Left : AxisId::Right;
    if (chart.screenToValue(reference, at.y()) < chart.axis(reference).minimum) {  // on the time labels
      end_ = t < middleOf(time) ? AxisEnd::TimeStart : AxisEnd::TimeEnd;
      time.automatic = false;
    }
  }
  return end_;
}

// Works in steps from the previous pointer position, so the span is read afresh on each call and
// `last_` must advance every time, even with no end held.
bool AxisDrag::move(chart::Chart& chart, QPoint at, QSize viewSize) {
  const int dx = at.x() - last_.x();
  const int dy = at.y() - last_.y();
  last_ = at;
  // Held as double so the quotients below keep their fractions, and at least 1 so an empty view
  // cannot divide by zero.
  const double width = std::max(1, viewSize.width());
  const double height = std::max(1, viewSize.height());
  ChartAxis& time = chart.bottomAxis();
  const bool onRight = end_ == AxisEnd::RightTop || end_ == AxisEnd::RightBottom;
  ChartAxis& value = chart.axis(onRight ? AxisId::Right : AxisId::Left);
  switch (end_) {
    // The labels follow the pointer: with a time axis from 0 to 100 and a view 500 wide, 50 pixels
    // to the right turn the minimum into -10.
    case AxisEnd::TimeStart: time.minimum -= (time.maximum - time.minimum) * dx / width; break;
    case AxisEnd::TimeEnd: time.maximum -= (time.maximum - time.minimum) * dx / width; break;
    case AxisEnd::LeftTop:
    // Screen y grows downwards, so pulling down raises the maximum: for 0 to 10 and a height of
    // 200, 20 pixels down give 11.
    case AxisEnd::RightTop: value.maximum += (value.maximum - value.minimum) * dy / height; break;
    case AxisEnd::LeftBottom:
    case AxisEnd::RightBottom: value.minimum += (value.maximum - value.minimum) * dy / height; break;
    case AxisEnd::None: return false;
  }
  return true;
}

// The double-click flag is cleared whether or not an end was held, so it affects one release only.
AxisEnd AxisDrag::release() {
  const AxisEnd refit = doubleClicked_ ? end_ : AxisEnd::None;
  doubleClicked_ = false;
  end_ = AxisEnd::None;
  return refit;
}

bool AxisDrag::drags(AxisId axis) const {
  switch (end_) {
    case AxisEnd::TimeStart:
    case AxisEnd::TimeEnd: return axis == AxisId::Bottom;
    case AxisEnd::LeftTop:
    case AxisEnd::LeftBottom: return axis == AxisId::Left;
    case AxisEnd::RightTop:
    case AxisEnd::RightBottom: return axis == AxisId::Right;
    case AxisEnd::None: return false;
  }
  return false;
}

}  // namespace dalvo
