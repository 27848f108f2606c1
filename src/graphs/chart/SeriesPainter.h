// Drawing of one series inside the plot rectangle. Long series are reduced per pixel column to
// the smallest and largest value there (through the series' min/max envelope), so the cost
// follows the plot's width, not the number of points; a null point always breaks the line.
#pragma once
#include <QRect>

class QPainter;

namespace dalvo::chart {

class ChartAxis;
class ChartSeries;

// Points per pixel column above which a line is drawn as per-column min/max bars.
inline constexpr int kReduceAbovePointsPerColumn = 2;

void paintSeries(QPainter& painter, const ChartSeries& series, const ChartAxis& x, const ChartAxis& y, const QRect& plot);
// Label boxes with their arrows, for the labelled points inside the plot.
void paintSeriesMarks(QPainter& painter, const ChartSeries& series, const ChartAxis& x, const ChartAxis& y,
                      const QRect& plot, const QRect& bounds);

}  // namespace dalvo::chart
