// Fonts, sizes and label texts of the chart's frame: how much room the title, the axes and the
// legend take, which label step each axis uses, and what its labels say.
#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <vector>

namespace dalvo::chart {

class Chart;
class ChartAxis;

struct ChartLayoutSizes {
  double titleHeight = 0;
  double bottomAxisHeight = 0;
  double leftAxisWidth = 0;
  double rightAxisWidth = 0;
  double legendWidth = 0;
  double bottomLabelWidth = 0;  // the widest bottom label
};

namespace ChartStyle {

inline constexpr int kTickLength = 4;
inline constexpr int kLabelGap = 3;

QFont labelFont();
QFont titleFont();
ChartLayoutSizes measure(const Chart& chart, const QFontMetricsF& fm);
// Sets every axis's label step for the plot rectangle of the layout.
void chooseSteps(Chart& chart, const QFontMetricsF& fm);
// The values at which an axis shows labels, for its current range and step.
std::vector<double> labelValues(const ChartAxis& axis);
// The lines of the label at `value`.
QStringList labelLines(const ChartAxis& axis, double value);
// An axis title split into its lines ("\r" moves the rest to the next line).
QStringList titleLines(const ChartAxis& axis);
bool rightAxisShown(const Chart& chart);
// A series' name as the legend shows it: elided to at most a third of the chart's width, so a
// long name never squeezes the plot.
QString legendText(const Chart& chart, const QString& title, const QFontMetricsF& fm);

}  // namespace ChartStyle
}  // namespace dalvo::chart
