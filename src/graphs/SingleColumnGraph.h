// One channel of a stored process plotted against time: the value line, the two limit lines,
// the measuring cursor point, the axis fitting and the loading of new samples. Drawn by a
// chart the caller owns (a window's, or an off-screen one for dalvo-cli); no widget here.
#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "graphs/GaugeUnits.h"
#include "graphs/SampleLoading.h"
#include "graphs/ScaleSettings.h"
#include "graphs/ValueAxisFit.h"
#include "graphs/chart/Chart.h"
#include "model/Measurement.h"
#include "store/ProcessFile.h"

namespace dalvo {

class IniFile;
class LimitsFile;

class SingleColumnGraph {
 public:
  struct Channel {
    std::uint8_t adapter = 0;  // the stored adapter byte
    int sensor = 0;            // 0..7
    SensorTypeCode type = 0;
    int valueIndex = 0;        // position of the channel's value in a sample row
  };

  using LoadResult = GraphLoadResult;

  // Creates the four series on `chart`: Series1 the values (green line), Series2 the cursor
  // (red point with a label box), Series3 "MinAlarm" (blue), Series4 "MaxAlarm" (red).
  explicit SingleColumnGraph(chart::Chart& chart);
  ~SingleColumnGraph();

  // Reads the process's start, period and channel count, the channel's scale from the scale
  // file and its limits from the limits file (converted from the stored unit to the display
  // unit), and remembers the units the values are in now.
  void open(const QString& processFile, const Channel& channel, const IniFile& scale, const LimitsFile& limits,
                      const UnitSettings& units);

  // Appends the samples the process gained since the last call (all of them after a unit
  // change), reading only the new rows, then draws the limit lines and fits the value axis.
  LoadResult loadNewSamples(const UnitSettings& units);
  // Forgets the loaded samples, so the next loadNewSamples reloads them all.
  void forgetPoints() { loading_.forget(); }

  void addLimitLines();
  void fitLeftAxisTop();
  void fitLeftAxisBottom();
  void fitTimeAxisStart();
  void fitTimeAxisEnd();
  void fitAll();
  // Minor ticks, label format and title of the time axis for the label step it uses now.
  void updateTimeAxis();

  bool showAlarmBounds = true;
  bool anyLimitOn() const { return lowerOn_ || upperOn_; }

  chart::Chart& chart() { return chart_; }
  chart::ChartSeries& valueLine() { return *series1_; }
  chart::ChartSeries& cursorPoint() { return *series2_; }
  chart::ChartSeries& lowerLine() { return *series3_; }
  chart::ChartSeries& upperLine() { return *series4_; }

  const QString& processFile() const { return process_.paramsPath(); }
  const QString& dataFile() const { return process_.samplesPath(); }
  // Asked while samples load; false stops the load (see SampleLoading).
  void setKeepGoing(std::function<bool()> keepGoing) { loading_.setKeepGoing(std::move(keepGoing)); }
  // The process as last read (Point and the sample file measured at the last refresh).
  const ProcessFile& process() const { return process_; }
  const Channel& channel() const { return channel_; }
  double startTime() const { return process_.start(); }
  double period() const { return process_.period(); }
  int loadedPoints() const { return loading_.loaded(); }
  int recordWidth() const { return process_.valuesPerRow(); }
  // Sample rows read from the sample file since the graph was made.
  qint64 rowsRead() const { return loading_.rowsRead(); }
  const ScaleValues& scale() const { return scale_; }
  // What the graph could not use of its scale settings, as a note for the user; empty when it
  // used them all.
  QString scaleNote(const QString& caption, int lang) const;

 private:
  std::optional<AxisRange> valueTarget();

  chart::Chart& chart_;
  chart::ChartSeries* series1_;
  chart::ChartSeries* series2_;
  chart::ChartSeries* series3_;
  chart::ChartSeries* series4_;
  ProcessFile process_;
  SampleLoading loading_;
  Channel channel_;
  ScaleValues scale_;
  GraphScale readScale_;
  bool rangeIgnored_ = false;  // the scale's limits left no axis for the values at some fit
  bool lowerOn_ = false;
  bool upperOn_ = false;
  GaugeUnits units_{0};
};

}  // namespace dalvo
