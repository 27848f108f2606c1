// Multi-column graph: series of a set, loading and fitting.
#include "graphs/MultiColumnGraph.h"

#include <algorithm>

#include "graphs/TimeAxisLabels.h"

namespace dalvo {

namespace {
// Share of the span added beyond each end: values 0 to 100 give an axis from -2 to 102.
constexpr double kMarginShare = 0.02;
// A value axis over a flat line still needs a span to place the line in.
constexpr double kFlatLineSpan = 1.0;
}  // namespace

MultiColumnGraph::MultiColumnGraph(chart::Chart& chart) : chart_(chart) {
  // The value axes are not automatic because fitTop and fitBottom set their ends.
  chart_.bottomAxis().dateTime = true;
  chart_.leftAxis().automatic = false;
  chart_.rightAxis().automatic = false;
}

MultiColumnGraph::~MultiColumnGraph() = default;

// The entries still index the previous channel table after this, so buildSet has to follow before
// the next load. Clearing anyLoaded_ keeps the first load of the new process from counting as a
// unit change.
void MultiColumnGraph::open(const QString& processFile) {
  process_ = ProcessFile::read(processFile);
  loading_.forget();
  channels_ = GraphChannelsOf(process_.layout());
  anyLoaded_ = false;
}

void MultiColumnGraph::buildSet(const std::vector<SeriesSetup>& setups) {
  // The entries point into the chart's series, so they go before the series do.
  entries_.clear();
  loading_.forget();
  leftAxisEntry_ = rightAxisEntry_ = -1;
  chart_.removeAllSeries();
  for (const SeriesSetup& setup : setups) {
    // A channel the process does not have gets no series, so series i need not belong to
    // setups[i].
    if (setup.channel < 0 || setup.channel >= int(channels_.size())) continue;
    chart::ChartSeries& s = chart_.addSeries(chart::SeriesKind::Line, setup.color ? ToQColor(*setup.color) : QColor());
    s.title = setup.title;
    s.xIsDateTime = true;
    s.verticalAxis = setup.rightAxis ? chart::AxisId::Right : chart::AxisId::Left;
    s.pointMarks = setup.marks;
    s.pointMarks.visible = showPoints_;
    // Taken from the series, since a setup may carry no colour of its own.
    s.pointMarks.outlineColor = OutlineColorOf(s.color);
    entries_.push_back({setup.channel, &s});
  }
}

void MultiColumnGraph::setShowPoints(bool show) {
  showPoints_ = show;
  for (Entry& e : entries_) e.series->pointMarks.visible = show;
}

MultiColumnGraph::LoadResult MultiColumnGraph::loadNewSamples(const UnitSettings& units) {
  // This also stores the new units, so the change is reported once. A reload that then fails is
  // not lost: load() leaves the loaded count at 0, and the next load starts from row 0 again.
  const bool changed = unitsChanged(units);
  const std::optional<int> first = loading_.firstPending(process_, changed);
  if (!first) return LoadResult::Unchanged;
  // A load from row 0 appends every row again, so points left in the lines would appear twice.
  if (*first == 0)
    for (Entry& e : entries_) e.series->clear();
  std::vector<PlottedColumn> columns;
  columns.reserve(entries_.size());
  for (const Entry& e : entries_)
    columns.push_back({e.channel, ValueLineAppender(*e.series, channels_[std::size_t(e.channel)].type, units)});
  const LoadResult result = loading_.load(process_, *first, columns);
  // With nothing read, the axes keep the limits they had.
  if (result == LoadResult::FileUnreadable) return result;
  leftAxisEntry_ = rightAxisEntry_ = -1;
  // Later entries overwrite earlier ones, which leaves the last series of each side.
  for (int i = 0; i < int(entries_.size()); ++i)
    (entries_[std::size_t(i)].series->verticalAxis == chart::AxisId::Right ? rightAxisEntry_ : leftAxisEntry_) = i;
  fitLeftAxisTop();
  fitLeftAxisBottom();
  fitRightAxisTop();
  fitRightAxisBottom();
  return result;
}

// Only the families of the process's channels count: a change of another unit reloads nothing.
bool MultiColumnGraph::unitsChanged(const UnitSettings& units) {
  bool changed = false;
  for (const GraphChannel& c : channels_) {
    const std::optional<UnitFamily> family = UnitFamilyOf(c.type);
    if (family && UnitSettingOf(units, *family) != UnitSettingOf(unitsShown_, *family)) changed = true;
  }
  // Read before anyLoaded_ is set below; the first call has no earlier units to compare with.
  const bool first = !anyLoaded_;
  unitsShown_ = units;
  anyLoaded_ = true;
  return changed && !first;
}

std::optional<std::pair<double, double>> MultiColumnGraph::fittedRange(chart::AxisId id) const {
  const chart::Extent e = chart_.axisExtent(id);
  if (!e.any) return std::nullopt;
  double lo = e.min, hi = e.max;
  // A flat line at 5 is widened to 4.5 to 5.5, and the margin of 0.02 then gives 4.48 to 5.52.
  if (hi - lo <= 0) {
    lo -= kFlatLineSpan / 2;
    hi += kFlatLineSpan / 2;
  }
  const double m = (hi - lo) * kMarginShare;
  return std::pair{lo - m, hi + m};
}

void MultiColumnGraph::fitTop(chart::AxisId id) {
  const auto range = fittedRange(id);
  if (!range) return;
  chart::ChartAxis& axis = chart_.axis(id);
  // The old minimum may lie above the new maximum, so it is moved first and the axis is not
  // inverted in between. For an axis of 50 to 60 and a range of 0 to 10, the minimum becomes 0,
  // then the maximum 10.
  if (axis.minimum >= range->second) axis.minimum = range->first;
  axis.maximum = range->second;
}

void MultiColumnGraph::fitBottom(chart::AxisId id) {
  const auto range = fittedRange(id);
  if (!range) return;
  chart::ChartAxis& axis = chart_.axis(id);
  if (axis.maximum <= range->first) axis.maximum = range->second;
  axis.minimum = range->first;
}

void MultiColumnGraph::fitTimeAxisStart() { FitTimeAxisStart(chart_); }

void MultiColumnGraph::fitTimeAxisEnd() { FitTimeAxisEnd(chart_); }

void MultiColumnGraph::updateTimeAxis() { ApplyTimeAxisLook(chart_); }

}  // namespace dalvo
