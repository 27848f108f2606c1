// Loading follows the process as it grows: only the rows beyond those shown are read, unless a
// unit change makes every plotted value change.
#include "graphs/SingleColumnGraph.h"

#include <optional>

#include "alarms/LimitsFile.h"
#include "graphs/ScaleSettings.h"
#include "graphs/TimeAxisLabels.h"
#include "graphs/ValueAxisFit.h"
#include "platform/IniFile.h"
#include "store/ProcessStore.h"

namespace dalvo {

using chart::AxisId;
using chart::ChartSeries;
using chart::SeriesKind;

// The four series are made once and from then on only cleared and refilled, so the pointers kept
// here need the chart to hold on to its series as long as this object is used.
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

void SingleColumnGraph::open(const QString& processFile, const Channel& channel, const IniFile& scale,
                                       const LimitsFile& limits, const UnitSettings& units) {
  process_ = ProcessFile::read(processFile);
  // The points of series1_ stay for now. The next load that finds rows starts from row 0 and
  // clears them.
  loading_.forget();
  channel_ = channel;

  const QString key = ColumnKey(channel.adapter, channel.sensor);
  const GraphScale g = ReadGraphScale(scale, key, channel.type, units);
  // Kept whole for scaleNote, which needs the rejected numbers as well as the limits in use.
  readScale_ = g;
  rangeIgnored_ = false;
  scale_.minRange = g.minRange;
  scale_.scaleMin = g.scaleMin;
  scale_.scaleMax = g.scaleMax;
  // Limits are stored in the sensor's stored unit; the graph works in the display unit.
  const ColumnLimits l = limits.limitsOf(key);
  lowerOn_ = l.lower.has_value();
  upperOn_ = l.upper.has_value();
  // The 0 only fills the field when there is no limit; lowerOn_ and upperOn_ decide whether a line
  // is drawn.
  scale_.lowerBound = lowerOn_ ? ToDisplayUnit(channel.type, *l.lower, units) : 0;
  scale_.upperBound = upperOn_ ? ToDisplayUnit(channel.type, *l.upper, units) : 0;
  // Cleared here because addLimitLines returns early with fewer than two points and would leave
  // the previous channel's line standing.
  if (!lowerOn_ || !showAlarmBounds) series3_->clear();
  if (!upperOn_ || !showAlarmBounds) series4_->clear();
  units_ = GaugeUnits(channel.type);
  // The scale and the limits above were worked out in these units, so they are the base that
  // checkChange compares with later.
  units_.save(units);
}

SingleColumnGraph::LoadResult SingleColumnGraph::loadNewSamples(const UnitSettings& units) {
  // Has to come before firstPending, which turns a reported change into a load from row 0.
  const bool changed = units_.checkChange(units, scale_);
  const std::optional<int> first = loading_.firstPending(process_, changed);
  if (!first) return LoadResult::Unchanged;
  // All rows are appended again in this case; without clearing, each point would be there twice.
  if (*first == 0) series1_->clear();
  std::vector<PlottedColumn> columns{{channel_.valueIndex, ValueLineAppender(*series1_, channel_.type, units)}};
  const LoadResult result = loading_.load(process_, *first, columns);
  // The limit lines and the axis stay as they were, since no new row came in.
  if (result == LoadResult::FileUnreadable) return result;
  addLimitLines();
  fitLeftAxisTop();
  fitLeftAxisBottom();
  return result;
}

void SingleColumnGraph::addLimitLines() {
  // A limit line needs two different times to span. Until then the lines are left untouched.
  if (loadedPoints() < 2) return;
  const double start = process_.start();
  // Samples are numbered from 0, so with 100 loaded points the line ends at sample 99. Both lines
  // are rebuilt after each load that read the file, which lets them grow with the process.
  const double end = process_.sampleTime(loadedPoints() - 1);
  series3_->clear();
  if (lowerOn_ && showAlarmBounds) {
    series3_->addPoint(start, scale_.lowerBound);
    series3_->addPoint(end, scale_.lowerBound);
  }
  series4_->clear();
  if (upperOn_ && showAlarmBounds) {
    series4_->addPoint(start, scale_.upperBound);
    series4_->addPoint(end, scale_.upperBound);
  }
}

std::optional<AxisRange> SingleColumnGraph::valueTarget() {
  const chart::Extent e = chart_.axisExtent(AxisId::Left);
  if (!e.any) return std::nullopt;
  const AxisRange r = FitValueAxis(e.min, e.max, ValueScale{scale_.minRange, scale_.scaleMin, scale_.scaleMax});
  // Once set, this stays set until open(), so the note does not vanish when a later fit can use
  // the limits again.
  rangeIgnored_ = rangeIgnored_ || r.scaleIgnored;
  return r;
}

QString SingleColumnGraph::scaleNote(const QString& caption, int lang) const {
  return ScaleRejectionNote(readScale_, rangeIgnored_, caption, lang);
}

// Moves the upper end only; the lower end has its own call, and both work out the same target from
// the values plotted now.
void SingleColumnGraph::fitLeftAxisTop() {
  const auto r = valueTarget();
  // Without any plotted value there is nothing to fit, and the axis keeps its limits.
  if (!r) return;
  chart::ChartAxis& a = chart_.leftAxis();
  if (a.minimum >= r->hi) a.minimum = r->lo;
  a.maximum = r->hi;
}

void SingleColumnGraph::fitLeftAxisBottom() {
  const auto r = valueTarget();
  if (!r) return;
  chart::ChartAxis& a = chart_.leftAxis();
  // The mirror of the step in fitLeftAxisTop. For an axis of 0 to 10 and a target of 50 to 60, the
  // maximum moves to 60 before the minimum becomes 50, so the axis is not inverted in between.
  if (a.maximum <= r->lo) a.maximum = r->hi;
  a.minimum = r->lo;
}

void SingleColumnGraph::fitTimeAxisStart() { FitTimeAxisStart(chart_); }

void SingleColumnGraph::fitTimeAxisEnd() { FitTimeAxisEnd(chart_); }

// Unlike loadNewSamples, which fits the value axis alone, this also resets the time axis, so a
// time range chosen earlier is given up.
void SingleColumnGraph::fitAll() {
  fitLeftAxisTop();
  fitLeftAxisBottom();
  fitTimeAxisStart();
  fitTimeAxisEnd();
}

void SingleColumnGraph::updateTimeAxis() { ApplyTimeAxisLook(chart_); }

}  // namespace dalvo
