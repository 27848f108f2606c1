// Samples appended to a graph's value line: sample values become points in the display unit; a
// special value (sensor error, no value) opens a gap the line never crosses.
#pragma once
#include "graphs/chart/ChartSeries.h"
#include "model/Measurement.h"

namespace dalvo {

// The state of one line while samples are appended to it, one call per sample. While the line
// has begun, each special sample adds a null point at the last value; the first value after a
// gap adds a null point and an ordinary point at its own value, so it shows and the line goes
// on from it. A new appender starts with no gap and no line begun.
class ValueLineAppender {
 public:
  ValueLineAppender(chart::ChartSeries& series, SensorTypeCode type, const UnitSettings& units)
      : series_(&series), type_(type), units_(units) {}

  void add(double x, float raw) {
    if (IsSpecialValue(raw)) {
      gapOpen_ = true;
      if (lineStarted_) series_->addNullPoint(x, lastValue_);
      return;
    }
    const double v = ToDisplayUnit(type_, raw, units_);
    lastValue_ = v;
    if (gapOpen_) {
      gapOpen_ = false;
      series_->addNullPoint(x, v);
    }
    series_->addPoint(x, v);
    lineStarted_ = true;
  }

 private:
  chart::ChartSeries* series_;
  SensorTypeCode type_;
  UnitSettings units_;
  bool gapOpen_ = false;
  bool lineStarted_ = false;
  double lastValue_ = 0;
};

}  // namespace dalvo
