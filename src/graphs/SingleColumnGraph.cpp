// Loading follows the process as it grows: only the rows beyond those shown are read, unless a
// unit change makes every plotted value change.
#include "graphs/SingleColumnGraph.h"

#include <optional>

#include "alarms/LimitsFile.h"
#include "graphs/ColumnPoints.h"
#include "graphs/ScaleSettings.h"
#include "graphs/TimeAxisLabels.h"
#include "graphs/ValueAxisFit.h"
#include "store/ProcessStore.h"
#include "platform/IniFile.h"

namespace dalvo {

using chart::AxisId;
using chart::ChartSeries;
using chart::SeriesKind;

SingleColumnGraph::SingleColumnGraph(chart::Chart& chart) : chart_(chart) {
  chart_.legendVisible = false;
  chart_.bottomAxis().dateTime = true;
  chart_.leftAxis().automatic = false;
  chart_.rightAxis().automatic = false;
  series1_ = &chart_.addSeries(SeriesKind::Line, QColor(0x00, 0x80, 0x00));
  series1_->xIsDateTime = true;
  series1_->pointMarks = {true, chart::PointStyle::Rectangle, 1, 1, false, Qt::black};
  series2_ = &chart_.addSeries(SeriesKind::Points, Qt::red);
  series2_->showInLegend = false;
  series2_->pointMarks = {true, chart::PointStyle::Circle, 7, 7, false, Qt::black};
  series2_->marks = {true, Qt::red, Qt::red, 15, true};
  series3_ = &chart_.addSeries(SeriesKind::Line, Qt::blue);
  series3_->title = QStringLiteral("MinAlarm");
  series3_->showInLegend = false;
  series4_ = &chart_.addSeries(SeriesKind::Line, Qt::red);
  series4_->title = QStringLiteral("MaxAlarm");
  series4_->showInLegend = false;
}

SingleColumnGraph::~SingleColumnGraph() = default;

void SingleColumnGraph::FillGraphParam(const QString& processFile, const Channel& channel, const IniFile& scale,
                                       const LimitsFile& limits, const UnitSettings& units) {
  processFile_ = processFile;
  dataFile_ = SampleFilePath(processFile);
  processSettings_ = std::make_unique<IniFile>(processFile);
  startTime_ = ReadStart(processFile);
  period_ = ReadPeriod(processFile);
  loadedPoints_ = 0;
  channel_ = channel;
  recordWidth_ = CountChannels(ReadLayout(processFile));

  const QString key = ColumnKey(channel.adapter, channel.sensor);
  const GraphScale g = ReadGraphScale(scale, key, channel.type, units);
  scale_.minRange = g.minRange;
  scale_.scaleMin = g.scaleMin;
  scale_.scaleMax = g.scaleMax;
  // Limits are stored in the sensor's stored unit; the graph works in the display unit.
  const ColumnLimits l = limits.limitsOf(key);
  lowerOn_ = l.lower.has_value();
  upperOn_ = l.upper.has_value();
  scale_.lowerBound = lowerOn_ ? ToDisplayUnit(channel.type, *l.lower, units) : 0;
  scale_.upperBound = upperOn_ ? ToDisplayUnit(channel.type, *l.upper, units) : 0;
  if (!lowerOn_ || !showAlarmBounds) series3_->clear();
  if (!upperOn_ || !showAlarmBounds) series4_->clear();
  units_ = GaugeUnits(channel.type);
  units_.save(units);
}

int SingleColumnGraph::readPointCount() const {
  return processSettings_ ? processSettings_->readInteger(QString::fromLatin1(params::kProcessSection), QString::fromLatin1(params::kPoint), 1) : 0;
}

SingleColumnGraph::LoadResult SingleColumnGraph::RefreshPoints(const UnitSettings& units) {
  const bool changed = units_.checkChange(units, scale_);
  const int n = readPointCount();
  if (n == loadedPoints_ && !changed) return LoadResult::Unchanged;
  const int first = changed ? 0 : loadedPoints_;
  loadedPoints_ = n;
  SampleFile file;
  if (recordWidth_ <= 0 || !file.open(dataFile_, recordWidth_)) return LoadResult::FileUnreadable;
  if (first == 0) series1_->clear();
  const ColumnSource source{&file, channel_.valueIndex, channel_.type, startTime_, period_};
  const int appended = AppendColumnPoints(*series1_, source, first, n, units);
  // Rows the file does not hold yet are asked for again when the process grows.
  const bool shortFile = first + appended < n;
  if (shortFile) loadedPoints_ = first + appended;
  AddAlarmBounds();
  SetOptimalTopMarginToLeftAxis();
  SetOptimalBottomMarginToLeftAxis();
  return shortFile ? LoadResult::FileShort : LoadResult::Loaded;
}

void SingleColumnGraph::AddAlarmBounds() {
  if (loadedPoints_ < 2) return;
  const double end = startTime_ + (loadedPoints_ - 1) * period_;
  series3_->clear();
  if (lowerOn_ && showAlarmBounds) {
    series3_->addPoint(startTime_, scale_.lowerBound);
    series3_->addPoint(end, scale_.lowerBound);
  }
  series4_->clear();
  if (upperOn_ && showAlarmBounds) {
    series4_->addPoint(startTime_, scale_.upperBound);
    series4_->addPoint(end, scale_.upperBound);
  }
}

namespace {

std::optional<AxisRange> valueTarget(const chart::Chart& chart, const ScaleValues& s) {
  const chart::Extent e = chart.axisExtent(AxisId::Left);
  if (!e.any) return std::nullopt;
  return FitValueAxis(e.min, e.max, ValueScale{s.minRange, s.scaleMin, s.scaleMax});
}

}  // namespace

void SingleColumnGraph::SetOptimalTopMarginToLeftAxis() {
  const auto r = valueTarget(chart_, scale_);
  if (!r) return;
  chart::ChartAxis& a = chart_.leftAxis();
  if (a.minimum >= r->hi) a.minimum = r->lo;
  a.maximum = r->hi;
}

void SingleColumnGraph::SetOptimalBottomMarginToLeftAxis() {
  const auto r = valueTarget(chart_, scale_);
  if (!r) return;
  chart::ChartAxis& a = chart_.leftAxis();
  if (a.maximum <= r->lo) a.maximum = r->hi;
  a.minimum = r->lo;
}

void SingleColumnGraph::SetOptimalLeftMarginToBottomAxis() { FitTimeAxisStart(chart_); }

void SingleColumnGraph::SetOptimalRightMarginToBottomAxis() { FitTimeAxisEnd(chart_); }

void SingleColumnGraph::fitAll() {
  SetOptimalTopMarginToLeftAxis();
  SetOptimalBottomMarginToLeftAxis();
  SetOptimalLeftMarginToBottomAxis();
  SetOptimalRightMarginToBottomAxis();
}

void SingleColumnGraph::SetTimeMinorTickCount() { ApplyTimeAxisLook(chart_); }

}  // namespace dalvo
