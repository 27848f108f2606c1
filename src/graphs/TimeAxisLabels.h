// The time axis of a graph window: how many minor ticks go between two labels, the label format
// and the axis title, all decided by the label step the chart uses now.
#pragma once
#include <QString>

namespace dalvo {

struct TimeAxisLook {
  int minorTicks = 1;
  QString format;  // date-time pattern; "\r" starts a second line
  QString title;
};

// `step`: the label step in days; the minor tick counts belong to exact standard steps only.
TimeAxisLook TimeAxisLookFor(double step);

}  // namespace dalvo
