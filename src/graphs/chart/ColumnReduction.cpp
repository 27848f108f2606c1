// A column's points are found by a binary search of the times at the column's right edge, its
// extremes through the series' min/max envelope (which scans a few points as fast as it reads
// its levels), so a reduction costs the plot's width.
#include "graphs/chart/ColumnReduction.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "graphs/chart/ChartAxis.h"
#include "graphs/chart/ChartSeries.h"

namespace dalvo::chart {

namespace {

constexpr double kFarPixel = PixelMapping::kFarPixel;

bool isOrdinary(float v) { return v == v; }

// Points of a column up to which the rows of its marks are found one by one.
constexpr int kScanBelow = 64;

class Reducer {
 public:
  Reducer(const ChartSeries& s, const ChartAxis& y, std::size_t expected) : s_(s), row_(y.mapping()), values_(s.yColumn()) {
    columns_.reserve(expected);
  }

  // Points [a, b) drawn at pixel column x.
  void add(int a, int b, int x) {
    if (a >= b) return;
    PixelColumn c;
    c.x = x;
    c.begin = a;
    c.end = b;
    const float first = values_[static_cast<std::size_t>(a)];
    const float last = values_[static_cast<std::size_t>(b - 1)];
    c.firstOrdinary = isOrdinary(first);
    c.lastOrdinary = isOrdinary(last);
    if (c.firstOrdinary) c.firstRow = row_.wholePixel(first);
    if (c.lastOrdinary) c.lastRow = row_.wholePixel(last);
    const Extent r = s_.yRange(a, b);
    if (r.any) {
      c.hasOrdinary = true;
      const int high = row_.wholePixel(r.max), low = row_.wholePixel(r.min);
      c.top = std::min(high, low);
      c.bottom = std::max(high, low);
    }
    columns_.push_back(c);
  }

  std::vector<PixelColumn> take() { return std::move(columns_); }

 private:
  const ChartSeries& s_;
  PixelMapping row_;
  std::span<const float> values_;
  std::vector<PixelColumn> columns_;
};

// The runs of a column whose point rows, less `base`, are the bits of `rows`.
void appendRuns(std::uint64_t rows, int base, int x, int joinGap, std::vector<RowSpan>& runs) {
  int start = std::countr_zero(rows);
  int last = start;
  rows &= rows - 1;
  while (rows) {
    const int next = std::countr_zero(rows);
    if (next - last > joinGap) {
      runs.push_back({x, base + start, base + last});
      start = next;
    }
    last = next;
    rows &= rows - 1;
  }
  runs.push_back({x, base + start, base + last});
}

// The same for rows too far apart for a mask, sorted here.
void appendRuns(std::span<int> rows, int x, int joinGap, std::vector<RowSpan>& runs) {
  std::sort(rows.begin(), rows.end());
  int start = rows[0], last = rows[0];
  for (int r : rows.subspan(1)) {
    if (r - last > joinGap) {
      runs.push_back({x, start, last});
      start = r;
    }
    last = r;
  }
  runs.push_back({x, start, last});
}

}  // namespace

PointRange visiblePoints(const ChartSeries& s, const ChartAxis& x) {
  if (!s.xSorted()) return {0, s.count()};
  const double lo = std::min(x.minimum, x.maximum), hi = std::max(x.minimum, x.maximum);
  PointRange v;
  v.first = std::max(0, s.lowerBound(lo) - 1);
  int end = s.lowerBound(hi);
  while (end < s.count() && s.xValue(end) <= hi) ++end;  // points exactly at the maximum
  v.last = std::min(s.count(), end + 1);
  return v;
}

bool drawsReduced(const ChartSeries& s, PointRange visible, const QRect& plot) {
  return s.xSorted() && !s.hasPointColors() && visible.count() > plot.width() * kReduceAbovePointsPerColumn;
}

std::vector<PixelColumn> reduceToColumns(const ChartSeries& s, const ChartAxis& x, const ChartAxis& y, const QRect& plot,
                                         PointRange v) {
  Reducer reducer(s, y, static_cast<std::size_t>(plot.width()) + 2);
  int index = v.first;
  if (index < v.last && s.xValue(index) < x.pixelToValue(plot.left())) {
    reducer.add(index, index + 1, x.mapping().wholePixel(s.xValue(index)));
    ++index;
  }
  // Every column but the last ends at the first point of the next; the last takes the points up
  // to the axis's maximum, that one included.
  const int inner = plot.width() - 1;
  std::vector<double> edges(static_cast<std::size_t>(inner));
  std::vector<std::size_t> ends(edges.size());
  for (int k = 0; k < inner; ++k) edges[static_cast<std::size_t>(k)] = x.pixelToValue(plot.left() + k + 1);
  s.lowerBounds(edges, ends);
  for (int k = 0; k <= inner && index < v.last; ++k) {
    int end;
    if (k < inner) {
      end = static_cast<int>(ends[static_cast<std::size_t>(k)]);
    } else {
      end = s.lowerBound(x.maximum);
      while (end < v.last && s.xValue(end) <= x.maximum) ++end;
    }
    end = std::max(index, std::min(v.last, end));
    reducer.add(index, end, plot.left() + k);
    index = end;
  }
  if (index < v.last) reducer.add(index, index + 1, x.mapping().wholePixel(s.xValue(index)));
  return reducer.take();
}

std::vector<RowSpan> markRuns(const ChartSeries& s, const ChartAxis& y, std::span<const PixelColumn> columns,
                              int joinGap) {
  const PixelMapping row = y.mapping();
  const std::span<const float> values = s.yColumn();
  std::vector<RowSpan> runs;
  runs.reserve(columns.size());
  std::array<int, kScanBelow> rows;
  for (const PixelColumn& c : columns) {
    if (!c.hasOrdinary) continue;
    if (c.bottom - c.top <= joinGap || c.end - c.begin > kScanBelow) {
      runs.push_back({c.x, c.top, c.bottom});
      continue;
    }
    if (c.bottom - c.top < 64 && c.top >= 0 && c.bottom < kFarPixel && !row.flat()) {
      // Every point's pixel lies within half a row of [top, bottom], top not below zero: adding
      // a half and dropping the fraction rounds as wholePixel does.
      std::uint64_t mask = 0;
      for (int i = c.begin; i < c.end; ++i)
        if (const float v = values[static_cast<std::size_t>(i)]; isOrdinary(v))
          mask |= std::uint64_t(1) << (static_cast<int>(row.pixel(v) + 0.5) - c.top);
      appendRuns(mask, c.top, c.x, joinGap, runs);
      continue;
    }
    std::size_t n = 0;
    for (int i = c.begin; i < c.end; ++i)
      if (const float v = values[static_cast<std::size_t>(i)]; isOrdinary(v)) rows[n++] = row.wholePixel(v);
    appendRuns(std::span<int>(rows.data(), n), c.x, joinGap, runs);
  }
  return runs;
}

const Reduction& ReducedView::of(const ChartSeries& s, const ChartAxis& x, const ChartAxis& y, const QRect& plot,
                                 PointRange v, int joinGap) {
  const Key key{s.revision(),
                {x.minimum, x.maximum, x.startPixel(), x.endPixel(), y.minimum, y.maximum, y.startPixel(), y.endPixel()},
                plot,
                joinGap};
  if (valid_ && key == key_) return reduction_;
  valid_ = false;  // stays so if the reduction throws
  reduction_.columns = reduceToColumns(s, x, y, plot, v);
  reduction_.markRuns = joinGap > 0 ? markRuns(s, y, reduction_.columns, joinGap) : std::vector<RowSpan>{};
  key_ = key;
  valid_ = true;
  ++generation_;
  return reduction_;
}

}  // namespace dalvo::chart
