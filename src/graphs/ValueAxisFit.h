// How the value axis of a single-column graph is fitted to what it shows: the data's range
// clipped into the scale's limits, widened to the smallest span, plus 2 % on either side.
#pragma once

namespace dalvo {

struct AxisRange {
  double lo = 0;
  double hi = 0;
  // The scale's limits left no axis for the data (a range far from the values, so wide that
  // the smallest span is lost in it): the axis is fitted to the values alone.
  bool scaleIgnored = false;
};

struct ValueScale {
  double minRange = 0;
  double scaleMin = 0;
  double scaleMax = 0;
};

// `lo`, `hi`: the smallest and largest value of every series on the axis.
AxisRange FitValueAxis(double lo, double hi, const ValueScale& scale);

}  // namespace dalvo
