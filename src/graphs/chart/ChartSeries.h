// One series of the chart: a line or a set of points, stored column by column (X compactly as
// runs of evenly spaced times, Y as float), with null points that break the line, optional
// labels and per-point colours kept only for the points that have them.
#pragma once
#include <QColor>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "graphs/chart/Extent.h"
#include "graphs/chart/MinMaxEnvelope.h"
#include "graphs/chart/PointStyle.h"
#include "graphs/chart/TimeColumn.h"

namespace dalvo::chart {

enum class SeriesKind { Line, Points };
enum class AxisId { Bottom = 0, Left = 1, Right = 2 };

// The colour that stands for "the series' own colour" in point operations.
inline const QColor kSeriesColor = QColor();

// Label boxes shown at the points that carry a label.
struct SeriesMarks {
  bool visible = false;
  QColor frameColor = Qt::black;
  QColor arrowColor = Qt::black;
  int arrowLength = 8;
  bool arrowDotted = false;
};

class ChartSeries {
 public:
  explicit ChartSeries(SeriesKind kind);

  SeriesKind kind() const { return kind_; }
  QString title;
  QColor color = Qt::red;
  bool showInLegend = true;
  AxisId verticalAxis = AxisId::Left;
  bool xIsDateTime = false;
  int lineWidth = 1;
  PointMarks pointMarks;
  SeriesMarks marks;

  // Appends an ordinary point; `color` kSeriesColor means the series' own. Returns its index.
  int addPoint(double x, double y, const QString& label = {}, const QColor& color = kSeriesColor);
  // Appends a null point: it keeps its values but no line runs to or from it and it is not drawn.
  int addNullPoint(double x, double y, const QString& label = {});
  // Appends ordinary points in the series' own colour, without labels: point k at X
  // start + double(firstIndex + k) * step and Y ys[k] (never NaN). The same as addPoint for
  // each, in one go.
  void addEvenPoints(double start, double step, std::int64_t firstIndex, std::span<const float> ys);
  // Room at the end for `n` Y values that a loader writes in place, so a long load copies its
  // values once; commitEvenPoints takes them. Nothing else may read or change the series between
  // the two.
  std::span<float> evenPointsRoom(std::size_t n);
  // Takes the room's first `count` values as addEvenPoints takes its `ys` and gives the rest of
  // the room back. `known` are envelope summaries the loader made of the values it wrote.
  void commitEvenPoints(double start, double step, std::int64_t firstIndex, std::size_t count,
                        MinMaxEnvelope::KnownBlocks known = {});
  // Room for `points` points in all, so a long load does not move the values as they grow.
  void reserve(std::size_t points) {
    values_.reserve(points);
    envelope_.reserve(points);
  }
  void clear();

  int count() const { return static_cast<int>(values_.size()); }
  double xValue(int i) const { return xs_.at(static_cast<std::size_t>(i)); }
  double yValue(int i) const;
  bool isNull(int i) const { return values_[static_cast<std::size_t>(i)] != values_[static_cast<std::size_t>(i)]; }
  QString label(int i) const;
  // The colour point i is drawn in (the series' colour unless the point has its own).
  QColor pointColor(int i) const;
  bool hasPointColors() const { return !colors_.empty(); }
  bool hasLabels() const { return !labels_.empty(); }
  const std::map<std::uint32_t, QString>& labels() const { return labels_; }

  // X over every point, Y over the ordinary points (null points are not drawn).
  Extent xRange() const;
  Extent yRange() const { return yRange(0, count()); }
  Extent yRange(int first, int last) const;
  bool xSorted() const { return xs_.nonDecreasing(); }
  // First index whose X is >= x (count() when none); only for xSorted() series.
  int lowerBound(double x) const { return static_cast<int>(xs_.lowerBound(x)); }
  // lowerBound of every key of an ascending list, in one pass.
  void lowerBounds(std::span<const double> keys, std::span<std::size_t> out) const { xs_.lowerBounds(keys, out); }
  // Raw Y column, NaN at null points.
  std::span<const float> yColumn() const { return values_; }

  // Bytes held by the point data (X, Y, envelope, null values, labels and colours).
  std::size_t memoryBytes() const;

  // Changes with every change of the points; no two series, even one after another at the same
  // address, share a value (what was computed from the points may be kept while it holds).
  std::uint64_t revision() const { return revision_; }

 private:
  int append(double x, float y);

  // Grows without writing zeros first: the room is written by the loader anyway.
  template <class T>
  struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = UninitialisedAllocator<U>;
    };
    template <class U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };

  SeriesKind kind_;
  TimeColumn xs_;
  std::vector<float, UninitialisedAllocator<float>> values_;
  std::size_t roomStart_ = 0;  // where the room handed out by evenPointsRoom begins
  MinMaxEnvelope envelope_;
  std::vector<std::pair<std::uint32_t, float>> nullValues_;  // in index order
  std::map<std::uint32_t, QString> labels_;
  std::map<std::uint32_t, QRgb> colors_;
  std::uint64_t revision_ = 0;
};

}  // namespace dalvo::chart
