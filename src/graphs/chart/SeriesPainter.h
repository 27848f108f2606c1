// Drawing of one series inside the plot rectangle. Long series are reduced per pixel column to
// the smallest and largest value there (through the series' min/max envelope), so the cost
// follows the plot's width, not the number of points; a null point always breaks the line.
#pragma once
#include <QRect>

class QPainter;

namespace dalvo::chart {

class ChartAxis;
class ChartSeries;
struct SeriesCache;

// `cache` keeps what a dense series' drawing is made from for the next redraw of the same view.
void paintSeries(QPainter& painter, const ChartSeries& series, const ChartAxis& x, const ChartAxis& y, const QRect& plot,
                 SeriesCache& cache);
// Label boxes with their arrows, for the labelled points inside the plot, kept within `room`: a
// box above its point, or below it where the room ends above.
void paintSeriesMarks(QPainter& painter, const ChartSeries& series, const ChartAxis& x, const ChartAxis& y,
                      const QRect& plot, const QRect& room);

}  // namespace dalvo::chart
