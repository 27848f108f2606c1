// Turns the samples of one channel into the points of a graph's value line: sample i lies at
// start + i * period; a special value (sensor error, no value) opens a gap the line never
// crosses; values are converted to the display unit.
#pragma once
#include "graphs/chart/ChartSeries.h"
#include "model/Measurement.h"

namespace dalvo {

class SampleFile;

struct ColumnSource {
  SampleFile* file = nullptr;
  int valueIndex = 0;  // position of the channel's value within a sample row
  SensorTypeCode type = 0;
  double start = 0;    // days
  double period = 0;   // days
};

// Appends samples [first, last) to `series`. A gap starts at the first special value: while the
// line has begun, each special sample adds a null point at the last value; the first value
// after a gap adds a null point and an ordinary point at its own value, so it shows and the line
// goes on from it. Reads no row the file does not hold; returns the samples appended.
int AppendColumnPoints(chart::ChartSeries& series, const ColumnSource& source, int first, int last,
                       const UnitSettings& units);

}  // namespace dalvo
