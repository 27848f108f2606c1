// The chart's one range type: the smallest and largest of some values, in double precision,
// since times are days since 1899 and a float would place them minutes apart.
#pragma once

namespace dalvo::chart {

// `any` false when there were no values.
struct Extent {
  double min = 0;
  double max = 0;
  bool any = false;
  void include(double v) {
    if (!any) {
      min = max = v;
      any = true;
    } else {
      min = v < min ? v : min;
      max = v > max ? v : max;
    }
  }
  void include(const Extent& e) {
    if (e.any) {
      include(e.min);
      include(e.max);
    }
  }
};

}  // namespace dalvo::chart
