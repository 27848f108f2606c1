// Room taken by the frame of the chart and the label texts of its axes.
#include "graphs/chart/ChartStyle.h"

#include <algorithm>

#include "graphs/chart/AxisLabels.h"
#include "graphs/chart/Chart.h"
#include "model/DateTime.h"

namespace dalvo::chart {
namespace ChartStyle {

// Label texts and positions follow from an axis's range and current step, so a step must be set
// before labelValues or labelLines is used. Measuring comes before the final steps are known, so
// measure tries provisional steps on copies of the axes and leaves the chart unchanged.
// chooseSteps then writes the real steps, working from the chart's plot rectangle and the bottom
// label width that measure finds.
QFont labelFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  return font;
}

QFont titleFont() {
  QFont font = labelFont();
  font.setPixelSize(13);
  font.setBold(true);
  return font;
}

QStringList labelLines(const ChartAxis& axis, double value) {
  if (!axis.dateTime) return {numericLabel(value, axis.labelStep())};
  return formatDateTime(axis.dateTimeFormat.toLatin1().constData(), value).split(QLatin1Char('\r'));
}

QStringList titleLines(const ChartAxis& axis) {
  // Splitting an empty text would give one empty line, and measure would reserve height for it.
  if (axis.title.isEmpty()) return {};
  return axis.title.split(QLatin1Char('\r'));
}

std::vector<double> labelValues(const ChartAxis& axis) {
  // An axis may run backwards, with its minimum above its maximum.
  const double lo = std::min(axis.minimum, axis.maximum);
  const double hi = std::max(axis.minimum, axis.maximum);
  return axis.dateTime ? dateTimeLabelValues(lo, hi, axis.labelStep()) : numericLabelValues(lo, hi, axis.labelStep());
}

bool rightAxisShown(const Chart& chart) {
  if (!chart.axis(AxisId::Right).visible) return false;
  for (int i = 0; i < chart.seriesCount(); ++i)
    if (chart.series(i).verticalAxis == AxisId::Right) return true;
  return false;
}

namespace {

double widestLabel(const ChartAxis& axis, const std::vector<double>& values, const QFontMetricsF& fm) {
  double widest = 0;
  for (double v : values)
    for (const QString& line : labelLines(axis, v)) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

double verticalAxisWidth(const ChartAxis& axis, double length, const QFontMetricsF& fm) {
  ChartAxis probe = axis;
  // Uses the same 1.5 line heights as chooseSteps; keep the two alike, or the labels drawn may be
  // wider than the room measured here.
  probe.setLabelStep(chooseNumericStep(axis.maximum - axis.minimum, length, fm.height() * 1.5));
  double width = widestLabel(probe, labelValues(probe), fm) + kTickLength + kLabelGap;
  // Title lines add their height, not their length, to the width: two lines of 14 pixels add 28 +
  // 3 = 31.
  if (!axis.title.isEmpty()) width += fm.height() * titleLines(axis).size() + kLabelGap;
  return width;
}

}  // namespace

ChartLayoutSizes measure(const Chart& chart, const QFontMetricsF& fm) {
  ChartLayoutSizes s;
  const double line = fm.height();
  // One line with visible text makes every title line count, blank ones included.
  if (std::any_of(chart.title.begin(), chart.title.end(), [](const QString& t) { return !t.trimmed().isEmpty(); }))
    s.titleHeight = QFontMetricsF(titleFont()).height() * chart.title.size() + kLabelGap;
  const ChartAxis& bottom = chart.axis(AxisId::Bottom);
  if (bottom.visible) {
    const int lines = bottom.dateTime ? static_cast<int>(bottom.dateTimeFormat.count(QLatin1Char('\r'))) + 1 : 1;
    s.bottomAxisHeight = lines * line + kTickLength + kLabelGap + titleLines(bottom).size() * line;
    ChartAxis probe = bottom;
    // Only the two ends of the range are measured, at a quarter of its length: 0 to 100 gives a
    // step of 25. The floor keeps the step above zero when both ends are equal.
    probe.setLabelStep(std::max(std::abs(bottom.maximum - bottom.minimum) / 4, 1e-12));
    s.bottomLabelWidth = widestLabel(probe, {bottom.minimum, bottom.maximum}, fm);
  }
  // Needs the title and bottom axis heights from above, and the vertical axes below need it to
  // pick their steps. A very low chart still counts as 20 pixels.
  const double length = std::max(20.0, chart.size().height() - s.titleHeight - std::max(0, chart.topRoom) - s.bottomAxisHeight -
                                                  2 * chart.marginPixels);
  if (chart.axis(AxisId::Left).visible) s.leftAxisWidth = verticalAxisWidth(chart.axis(AxisId::Left), length, fm);
  if (rightAxisShown(chart)) s.rightAxisWidth = verticalAxisWidth(chart.axis(AxisId::Right), length, fm);
  if (chart.legendVisible) {
    double widest = 0;
    // The added pixel makes even an empty name count, so the width stays 0 only when no series is
    // shown in the legend.
    for (int i = 0; i < chart.seriesCount(); ++i)
      if (chart.series(i).showInLegend)
        widest = std::max(widest, fm.horizontalAdvance(legendText(chart, chart.series(i).title, fm)) + 1);
    if (widest > 0) s.legendWidth = widest + 36;
  }
  return s;
}

void chooseSteps(Chart& chart, const QFontMetricsF& fm) {
  const QRect plot = chart.plotRect();
  ChartAxis& bottom = chart.bottomAxis();
  // The separation is a percentage of the label width: 50 pixels at 10 percent give 50 * 1.1 + 4 =
  // 59.
  const double labelWidth = measure(chart, fm).bottomLabelWidth * (1 + bottom.labelSeparation / 100.0) + 4;
  const double span = bottom.maximum - bottom.minimum;
  bottom.setLabelStep(bottom.dateTime ? chooseDateTimeStep(span, plot.width(), labelWidth)
                                      : chooseNumericStep(span, plot.width(), labelWidth));
  for (AxisId id : {AxisId::Left, AxisId::Right}) {
    ChartAxis& a = chart.axis(id);
    a.setLabelStep(chooseNumericStep(a.maximum - a.minimum, plot.height(), fm.height() * 1.5));
  }
}

QString legendText(const Chart& chart, const QString& title, const QFontMetricsF& fm) {
  // A chart 900 pixels wide allows 300 for a name; the floor keeps the limit positive when the
  // width is 0.
  return fm.elidedText(title, Qt::ElideRight, std::max(1.0, chart.size().width() / 3.0));
}

}  // namespace ChartStyle
}  // namespace dalvo::chart
