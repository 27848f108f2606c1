// Multi-column graph: series of a set, loading and fitting.
#include "graphs/MultiColumnGraph.h"

#include <algorithm>

#include "graphs/TimeAxisLabels.h"
#include "graphs/ValueLine.h"
#include "store/RowStream.h"

namespace dalvo {

namespace {
constexpr double kMarginShare = 0.02;
// A value axis over a flat line still needs a span to place the line in.
constexpr double kFlatLineSpan = 1.0;
}  // namespace

MultiColumnGraph::MultiColumnGraph(chart::Chart& chart) : chart_(chart) {
  chart_.bottomAxis().dateTime = true;
  chart_.leftAxis().automatic = false;
  chart_.rightAxis().automatic = false;
}

MultiColumnGraph::~MultiColumnGraph() = default;

void MultiColumnGraph::FillGraphUniversParam(const QString& processFile) {
  process_ = ProcessFile::read(processFile);
  loadedPoints_ = 0;
  channels_ = GraphChannelsOf(process_.layout());
  anyLoaded_ = false;
}

void MultiColumnGraph::BuildSet(const std::vector<SeriesSpec>& specs) {
  entries_.clear();
  loadedPoints_ = 0;
  unreadableAt_ = -1;
  leftAxisEntry_ = rightAxisEntry_ = -1;
  chart_.removeAllSeries();
  for (const SeriesSpec& spec : specs) {
    if (spec.channel < 0 || spec.channel >= int(channels_.size())) continue;
    chart::ChartSeries& s = chart_.addSeries(chart::SeriesKind::Line, ToQColor(spec.color));
    s.title = spec.title;
    s.xIsDateTime = true;
    s.verticalAxis = spec.rightAxis ? chart::AxisId::Right : chart::AxisId::Left;
    s.pointMarks = spec.marks;
    s.pointMarks.visible = showPoints_;
    s.pointMarks.outlineColor = OutlineColorOf(s.color);
    entries_.push_back({spec.channel, &s});
  }
}

void MultiColumnGraph::setShowPoints(bool show) {
  showPoints_ = show;
  for (Entry& e : entries_) e.series->pointMarks.visible = show;
}

MultiColumnGraph::LoadResult MultiColumnGraph::RefreshPoints(const UnitSettings& units) {
  const bool changed = unitsChanged(units);
  process_.refreshPoint();
  const int n = int(process_.storedPoint());
  if ((n == loadedPoints_ || n == unreadableAt_) && !changed) return LoadResult::Unchanged;
  const int first = changed ? 0 : loadedPoints_;
  if (first == 0)
    for (Entry& e : entries_) e.series->clear();
  const int appended = appendRows(first, n, units);
  if (appended < 0) {
    // Tried again once the process has grown; the samples not shown yet are read then.
    loadedPoints_ = first;
    unreadableAt_ = n;
    return LoadResult::FileUnreadable;
  }
  unreadableAt_ = -1;
  loadedPoints_ = n;
  // Rows the file does not hold yet are asked for again when the process grows.
  const bool shortFile = first + appended < n;
  if (shortFile) loadedPoints_ = first + appended;
  leftAxisEntry_ = rightAxisEntry_ = -1;
  for (int i = 0; i < int(entries_.size()); ++i)
    (entries_[std::size_t(i)].series->verticalAxis == chart::AxisId::Right ? rightAxisEntry_ : leftAxisEntry_) = i;
  SetOptimalTopMarginToLeftAxis();
  SetOptimalBottomMarginToLeftAxis();
  SetOptimalTopMarginToRightAxis();
  SetOptimalBottomMarginToRightAxis();
  return shortFile ? LoadResult::FileShort : LoadResult::Loaded;
}

// Only the families of the process's channels count: a change of another unit reloads nothing.
bool MultiColumnGraph::unitsChanged(const UnitSettings& units) {
  bool changed = false;
  for (const GraphChannel& c : channels_) {
    const std::optional<UnitFamily> family = UnitFamilyOf(c.type);
    if (family && UnitSettingOf(units, *family) != UnitSettingOf(unitsShown_, *family)) changed = true;
  }
  const bool first = !anyLoaded_;
  unitsShown_ = units;
  anyLoaded_ = true;
  return changed && !first;
}

int MultiColumnGraph::appendRows(int first, int last, const UnitSettings& units) {
  if (channels_.empty() || !process_.samplesReadable()) return -1;
  std::vector<ValueLineAppender> lines;
  lines.reserve(entries_.size());
  for (const Entry& e : entries_) lines.emplace_back(*e.series, channels_[std::size_t(e.channel)].type, units);
  // One pass over the new rows for every plotted channel.
  RowStream rows(process_, first, last);
  RowBlock block;
  int appended = 0;
  while (rows.next(block)) {
    for (int r = 0; r < block.rows; ++r) {
      const double x = process_.sampleTime(block.firstRow + r);
      for (std::size_t k = 0; k < entries_.size(); ++k)
        lines[k].add(x, WordToFloat(block.bits(r, entries_[k].channel)));
    }
    appended += block.rows;
    rowsRead_ += block.rows;
  }
  if (rows.failed() && appended == 0) return -1;
  return appended;
}

std::optional<std::pair<double, double>> MultiColumnGraph::fittedRange(chart::AxisId id) const {
  const chart::Extent e = chart_.axisExtent(id);
  if (!e.any) return std::nullopt;
  double lo = e.min, hi = e.max;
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

void MultiColumnGraph::SetOptimalLeftMarginToBottomAxis() { FitTimeAxisStart(chart_); }

void MultiColumnGraph::SetOptimalRightMarginToBottomAxis() { FitTimeAxisEnd(chart_); }

void MultiColumnGraph::SetTimeMinorTickCount() { ApplyTimeAxisLook(chart_); }

}  // namespace dalvo
