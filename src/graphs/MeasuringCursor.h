// The measuring cursor of a single-column graph: the value of the line at a time between two of
// its points, and the three texts (date, time, value) shown for it.
#pragma once
#include <QString>
#include <optional>

#include "graphs/chart/ChartSeries.h"
#include "model/Measurement.h"

namespace dalvo {

// The line's value at time x, interpolated between the last point at or before x and the next
// later one; the last point's value at or beyond the line's end. None outside the line's times.
// Found by time, so gaps and a zero period need no division by the period.
std::optional<double> LineValueAt(const chart::ChartSeries& line, double x);

struct CursorTexts {
  QString date;   // "Дата: " + d.m.yyyy
  QString time;   // "Время: " + hh:mm:ss
  QString value;  // "Значение: " + the value, or the bare prefix
  QString label() const { return date + QLatin1Char('\r') + time + QLatin1Char('\r') + value; }
};

CursorTexts BareCursorTexts(int lang);
CursorTexts CursorTextsAt(double x, std::optional<double> value, SensorTypeCode type, const UnitSettings& units, int lang);

}  // namespace dalvo
