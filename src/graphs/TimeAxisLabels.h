// The time axis of a graph window: how many minor ticks go between two labels, the label format
// and the axis title, all decided by the label step the chart uses now.
#pragma once
#include <QString>

namespace dalvo {

namespace chart {
class Chart;
}

struct TimeAxisLook {
  int minorTicks = 1;
  QString format;  // date-time pattern; "\r" starts a second line
  QString title;
};

// `step`: the label step in days; the minor tick counts belong to exact standard steps only.
TimeAxisLook TimeAxisLookFor(double step);

// The graph windows' time axis operations on a chart: the look for the step the chart's layout
// chooses now, and each end fitted to the series' first or last time (no margin).
void ApplyTimeAxisLook(chart::Chart& chart);
void FitTimeAxisStart(chart::Chart& chart);
void FitTimeAxisEnd(chart::Chart& chart);

}  // namespace dalvo
