// The points of a series in view, and a long sorted series reduced to pixel columns: per column
// the rows of its highest and lowest ordinary point and of its first and last point, which is
// all a line or its marks need once many points share a column.
#pragma once
#include <QRect>
#include <cstdint>
#include <span>
#include <vector>

namespace dalvo::chart {

class ChartAxis;
class ChartSeries;

// Points per pixel column above which a sorted series is drawn from its reduced columns.
inline constexpr int kReduceAbovePointsPerColumn = 2;

// Indexes [first, last) of the points inside the bottom axis's range plus one on each side, so
// lines leave the plot toward them (every point when the series is not sorted by X).
struct PointRange {
  int first = 0;
  int last = 0;
  int count() const { return last - first; }
};
PointRange visiblePoints(const ChartSeries& series, const ChartAxis& x);

// True when the visible points are many enough per column, and ordered, to be drawn reduced.
bool drawsReduced(const ChartSeries& series, PointRange visible, const QRect& plot);

struct PixelColumn {
  int x = 0;
  int begin = 0;  // the column's points [begin, end)
  int end = 0;
  int top = 0;  // rows of the highest and lowest ordinary point, top <= bottom; only with hasOrdinary
  int bottom = 0;
  int firstRow = 0;  // row of the first point, only when firstOrdinary
  int lastRow = 0;   // row of the last point, only when lastOrdinary
  bool hasOrdinary = false;
  bool firstOrdinary = false;
  bool lastOrdinary = false;
};

// Rows top to bottom (top <= bottom) of pixel column x.
struct RowSpan {
  int x = 0;
  int top = 0;
  int bottom = 0;
};

// One entry per pixel column of the plot that holds visible points, left to right; the point
// just left and the point just right of the plot each get an entry at their own pixel. Rows and
// pixels far outside the plot are held at a large distance from it.
std::vector<PixelColumn> reduceToColumns(const ChartSeries& series, const ChartAxis& x, const ChartAxis& y,
                                         const QRect& plot, PointRange visible);

// Where the marks of the columns' ordinary points lie, left to right: runs of rows in which
// neighbouring points are at most `joinGap` rows apart. A column of more points than are worth
// a scan is one run from its top to its bottom.
std::vector<RowSpan> markRuns(const ChartSeries& series, const ChartAxis& y, std::span<const PixelColumn> columns,
                              int joinGap);

struct Reduction {
  std::vector<PixelColumn> columns;
  std::vector<RowSpan> markRuns;  // empty unless asked for
};

// A series reduced for one view of it, kept for the redraws that follow while neither the points
// nor the view change (a moving cursor, a window uncovered, a refresh without new samples).
class ReducedView {
 public:
  // The reduction of the visible points; mark runs for `joinGap` when it is above zero.
  const Reduction& of(const ChartSeries& series, const ChartAxis& x, const ChartAxis& y, const QRect& plot,
                      PointRange visible, int joinGap);
  // Grows with every reduction made: what was made from one can tell it is still current.
  std::uint64_t generation() const { return generation_; }

 private:
  struct Key {
    std::uint64_t revision = 0;
    double axes[8] = {};  // bottom, then vertical: minimum, maximum, start and end pixel
    QRect plot;
    int joinGap = 0;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  bool valid_ = false;
  std::uint64_t generation_ = 0;
  Reduction reduction_;
};

}  // namespace dalvo::chart
