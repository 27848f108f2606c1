// Samples appended to a graph's value line: sample values become points in the display unit; a
// special value (sensor error, no value) opens a gap the line never crosses.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "graphs/chart/ChartSeries.h"
#include "model/UnitConversion.h"
#include "store/SampleFile.h"

namespace dalvo {

// The times of a process's samples: sample k at start + k × period, as ProcessFile places it.
struct SampleTimes {
  double start = 0;
  double period = 0;
  double at(std::int64_t k) const { return start + double(k) * period; }
};

// The state of one line while samples are appended to it. While the line has begun, each
// special sample adds a null point at the last value; the first value after a gap adds a null
// point and an ordinary point at its own value, so it shows and the line goes on from it. A new
// appender starts with no gap and no line begun. The unit conversion is resolved once, here.
class ValueLineAppender {
 public:
  ValueLineAppender(chart::ChartSeries& series, SensorTypeCode type, const UnitSettings& units)
      : series_(&series), toDisplay_(UnitConversion::toDisplay(type, units)) {}

  // One sample.
  void add(double x, float raw) {
    if (IsSpecialValue(raw)) {
      gapOpen_ = true;
      if (lineStarted_) series_->addNullPoint(x, lastValue_);
      return;
    }
    const double v = toDisplay_(raw);
    lastValue_ = v;
    if (gapOpen_) {
      gapOpen_ = false;
      series_->addNullPoint(x, v);
    }
    series_->addPoint(x, v);
    lineStarted_ = true;
  }

  // A column of samples: rows [firstRow, firstRow + rows) of a block, their stored words (as
  // floats, bit for bit) `stride` apart. Stretches of values go to the series in one append
  // each; a packed column (stride 1) shown as stored goes straight from where it lies.
  void addColumn(const SampleTimes& times, std::int64_t firstRow, const float* stored, std::size_t stride, int rows);
  // Room at the line's end for a column of `rows` stored words (as floats, bit for bit) that a
  // loader writes in place; addRoom then takes them as addColumn would, converting them where
  // they lie and summarising them for the envelope in the pass that looks for special words.
  std::span<float> room(int rows) {
    roomIndex_ = std::size_t(series_->count());
    room_ = series_->evenPointsRoom(std::size_t(rows));
    return room_;
  }
  void addRoom(const SampleTimes& times, std::int64_t firstRow);

  // Room for `more` points beyond those the line holds.
  void reserve(std::size_t more) { series_->reserve(std::size_t(series_->count()) + more); }

 private:
  // The values from stored[0] on until a special word or `rows`, in the display unit; their
  // count and where they lie (the column itself when it is packed and shown as stored).
  std::span<const float> convertStretch(const float* stored, std::size_t stride, int rows);
  // `n` stored values `stride` apart into `out` in the display unit (out may be where they lie).
  void convert(const float* stored, std::size_t stride, std::size_t n, float* out) const;
  // How many of the room's words come before its first special word, with the envelope
  // summaries of the whole blocks among them.
  std::size_t scanRoom(chart::MinMaxEnvelope::KnownBlocks& known);

  chart::ChartSeries* series_;
  UnitConversion toDisplay_;
  bool gapOpen_ = false;
  bool lineStarted_ = false;
  double lastValue_ = 0;
  std::vector<float> stretch_;  // converted values of the stretch being appended
  std::span<float> room_;       // handed out by room(), at series index roomIndex_
  std::size_t roomIndex_ = 0;
  std::vector<chart::MinMaxEnvelope::Summary> summaries_;  // made by scanRoom
  std::vector<float> spill_;    // the room's words from its first special on
};

}  // namespace dalvo
