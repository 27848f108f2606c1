/*
 * Finds the value a line has at a given time and builds the prefixed texts shown for it.
 * LineValueAt gives the value or none, which fits the `value` argument of CursorTextsAt. That
 * function starts from BareCursorTexts and appends to each prefix, so a missing value leaves its
 * prefix bare.
 */
#include "graphs/MeasuringCursor.h"

#include "model/DateTime.h"
#include "model/Language.h"
#include "model/NumberFormat.h"

namespace dalvo {

namespace {
const MessagePair kDate{"Дата: ", "Date: "};
const MessagePair kTime{"Время: ", "Time: "};
const MessagePair kValue{"Значение: ", "Value: "};
}  // namespace

std::optional<double> LineValueAt(const chart::ChartSeries& line, double x) {
  if (line.count() < 2 || !line.xSorted()) return std::nullopt;
  const chart::Extent times = line.xRange();
  if (x < times.min || x > times.max) return std::nullopt;
  // the last point at or before x (after a repeated time, the later point)
  int after = line.lowerBound(x);
  while (after < line.count() && line.xValue(after) <= x) ++after;
  // The range check puts a point at or before x, so k is not negative. Times 10, 20, 20, 30 with x
  // = 20 give k = 2, the later repeat.
  const int k = after - 1;
  if (k + 1 >= line.count()) return line.yValue(line.count() - 1);
  const double x0 = line.xValue(k), x1 = line.xValue(k + 1);
  const double y0 = line.yValue(k), y1 = line.yValue(k + 1);
  if (x1 <= x0) return y0;
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

CursorTexts BareCursorTexts(int lang) { return {kDate.text(lang), kTime.text(lang), kValue.text(lang)}; }

CursorTexts CursorTextsAt(double x, std::optional<double> value, SensorTypeCode type, const UnitSettings& units, int lang) {
  CursorTexts t = BareCursorTexts(lang);
  t.date += formatDateTime("d.m.yyyy", x);
  t.time += formatDateTime("hh:mm:ss", x);
  if (!value) return t;
  if (units.angle == 3 && IsAngleType(type)) t.value += FormatValue(type, static_cast<float>(*value * 60), units);
  else t.value += formatFixed(*value, 3);
  return t;
}

}  // namespace dalvo
