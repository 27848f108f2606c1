// Minor ticks per standard step (any other step: 1), and three label formats by step size. The
// title reads "Время" in both languages, as the graphs have always been labelled.
#include "graphs/TimeAxisLabels.h"

#include "graphs/chart/Chart.h"

#include "graphs/chart/AxisLabels.h"

namespace dalvo {

using chart::kHour;
using chart::kMinute;
using chart::kSecond;

namespace {
const QString kTimeTitle = QStringLiteral("Время");
}  // namespace

TimeAxisLook TimeAxisLookFor(double step) {
  static const struct {
    double step;
    int ticks;
  } kTicks[] = {
      {kSecond, 1},      {5 * kSecond, 4},  {10 * kSecond, 1},  {15 * kSecond, 2}, {30 * kSecond, 2},
      {kMinute, 1},      {5 * kMinute, 4},  {10 * kMinute, 1},  {15 * kMinute, 2}, {30 * kMinute, 2},
      {kHour, 5},        {2 * kHour, 1},    {6 * kHour, 5},
  };
  TimeAxisLook look;
  // The comparison is exact, so a step matches only if it equals one of these products to the last
  // bit. Steps outside the table, such as 12 hours or a whole day, keep the default of 1.
  for (const auto& t : kTicks)
    if (t.step == step) look.minorTicks = t.ticks;
  look.title = kTimeTitle;
  if (step < 5 * kMinute) {
    look.format = QStringLiteral("hh:mm:ss");
  } else if (step < 2 * kHour) {
    look.format = QStringLiteral("hh:mm");
  } else {
    look.format = QStringLiteral("dd.mm.yy\r hh:nn");
    // below the two-line labels
    look.title.prepend(QLatin1Char('\r'));
  }
  return look;
}

void ApplyTimeAxisLook(chart::Chart& chart) {
  // The layout must run first, because the label step read next is the one it chooses.
  chart.layout();
  const TimeAxisLook look = TimeAxisLookFor(chart.bottomAxis().labelStep());
  chart::ChartAxis& a = chart.bottomAxis();
  a.minorTickCount = look.minorTicks;
  a.dateTimeFormat = look.format;
  a.title = look.title;
}

void FitTimeAxisStart(chart::Chart& chart) {
  const chart::Extent e = chart.axisExtent(chart::AxisId::Bottom);
  if (!e.any) return;
  chart::ChartAxis& a = chart.bottomAxis();
  // An old maximum at or before the new start would leave the axis empty or reversed, so it moves
  // too: an axis of 1..2 over data of 5..8 becomes 5..8. Otherwise the other end stays where it
  // was.
  if (a.maximum <= e.min) a.maximum = e.max;
  a.minimum = e.min;
}

void FitTimeAxisEnd(chart::Chart& chart) {
  const chart::Extent e = chart.axisExtent(chart::AxisId::Bottom);
  if (!e.any) return;
  chart::ChartAxis& a = chart.bottomAxis();
  // The mirror case: an axis of 10..12 over data of 5..8 gets its minimum moved to 5 before the
  // maximum becomes 8.
  if (a.minimum >= e.max) a.minimum = e.min;
  a.maximum = e.max;
}

}  // namespace dalvo
