// Several channels of a stored process plotted against time on a left and a right value axis:
// the series of a graph set, the loading of new samples (every plotted channel from one pass
// over the new rows), the axis fitting. Drawn by a chart the caller owns (a window's, or an
// off-screen one for dalvo-cli); no widget here.
#pragma once
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "graphs/GraphSet.h"
#include "graphs/SampleLoading.h"
#include "graphs/chart/Chart.h"
#include "store/ProcessFile.h"

namespace dalvo {


class MultiColumnGraph {
 public:
  using LoadResult = GraphLoadResult;

  explicit MultiColumnGraph(chart::Chart& chart);
  ~MultiColumnGraph();

  // Reads the process's start, period and channel table.
  void open(const QString& processFile);
  const std::vector<GraphChannel>& channels() const { return channels_; }

  // Replaces every series of the chart by those of `setups`; the next loadNewSamples loads all
  // samples.
  void buildSet(const std::vector<SeriesSetup>& setups);
  // Shows or hides the point marks of every series.
  void setShowPoints(bool show);
  bool showPoints() const { return showPoints_; }

  // Appends the samples the process gained since the last call (all of them after a unit change
  // or a new set), then fits both value axes.
  LoadResult loadNewSamples(const UnitSettings& units);

  void fitLeftAxisTop() { fitTop(chart::AxisId::Left); }
  void fitLeftAxisBottom() { fitBottom(chart::AxisId::Left); }
  void fitRightAxisTop() { fitTop(chart::AxisId::Right); }
  void fitRightAxisBottom() { fitBottom(chart::AxisId::Right); }
  void fitTimeAxisStart();
  void fitTimeAxisEnd();
  // Minor ticks, label format and title of the time axis for the label step it uses now.
  void updateTimeAxis();

  chart::Chart& chart() { return chart_; }
  const QString& processFile() const { return process_.paramsPath(); }
  const QString& dataFile() const { return process_.samplesPath(); }
  // Asked while samples load; false stops the load (see SampleLoading).
  void setKeepGoing(std::function<bool()> keepGoing) { loading_.setKeepGoing(std::move(keepGoing)); }
  // The process as last read (Point and the sample file measured at the last refresh).
  const ProcessFile& process() const { return process_; }
  int loadedPoints() const { return loading_.loaded(); }
  int recordWidth() const { return int(channels_.size()); }
  // Index into the series of the last series on the left (right) axis, -1 when there is none.
  int leftAxisEntry() const { return leftAxisEntry_; }
  int rightAxisEntry() const { return rightAxisEntry_; }
  // The channel plotted by series i.
  int seriesChannel(int i) const { return entries_[std::size_t(i)].channel; }
  // Sample rows read from the sample file since the graph was made.
  qint64 rowsRead() const { return loading_.rowsRead(); }

 private:
  struct Entry {
    int channel = 0;
    chart::ChartSeries* series = nullptr;
  };
  bool unitsChanged(const UnitSettings& units);
  // The range of the series on a value axis with its margins; nothing when it has none.
  std::optional<std::pair<double, double>> fittedRange(chart::AxisId axis) const;
  void fitTop(chart::AxisId axis);
  void fitBottom(chart::AxisId axis);

  chart::Chart& chart_;
  ProcessFile process_;
  std::vector<GraphChannel> channels_;
  UnitSettings unitsShown_{};
  bool anyLoaded_ = false;
  std::vector<Entry> entries_;
  SampleLoading loading_;
  int leftAxisEntry_ = -1;
  int rightAxisEntry_ = -1;
  bool showPoints_ = true;
};

}  // namespace dalvo
