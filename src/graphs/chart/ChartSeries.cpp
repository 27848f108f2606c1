// Series storage: appending touches only the new point and the envelope's last blocks.
#include "graphs/chart/ChartSeries.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace dalvo::chart {

namespace {

// Points arrive singly through append or in bulk through evenPointsRoom and commitEvenPoints, and
// both paths grow the X column, the Y column and the envelope in step, so one index means the same
// point in all three. A null point is a NaN in the Y column, its real value kept in a side list
// that yValue searches. Each change then takes a fresh number from this one atomic counter, so
// series changed on different threads still get distinct revisions.
std::uint64_t nextRevision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

ChartSeries::ChartSeries(SeriesKind kind) : kind_(kind), revision_(nextRevision()) {}

int ChartSeries::append(double x, float y) {
  xs_.append(x);
  values_.push_back(y);
  envelope_.extend(values_);
  revision_ = nextRevision();
  return count() - 1;
}

int ChartSeries::addPoint(double x, double y, const QString& label, const QColor& color) {
  const int index = append(x, static_cast<float>(y));
  if (!label.isEmpty()) labels_[static_cast<std::uint32_t>(index)] = label;
  // An invalid colour leaves no entry, so hasPointColors stays false and drawsReduced can still
  // choose the reduced drawing.
  if (color.isValid()) colors_[static_cast<std::uint32_t>(index)] = color.rgba();
  return index;
}

int ChartSeries::addNullPoint(double x, double y, const QString& label) {
  const int index = append(x, std::numeric_limits<float>::quiet_NaN());
  // Indexes only grow, so adding at the end keeps the list in the order yValue's binary search
  // needs.
  nullValues_.emplace_back(static_cast<std::uint32_t>(index), static_cast<float>(y));
  if (!label.isEmpty()) labels_[static_cast<std::uint32_t>(index)] = label;
  return index;
}

void ChartSeries::addEvenPoints(double start, double step, std::int64_t firstIndex, std::span<const float> ys) {
  // `ys` must not view this series' own Y column: making room may move it.
  std::copy(ys.begin(), ys.end(), evenPointsRoom(ys.size()).begin());
  commitEvenPoints(start, step, firstIndex, ys.size());
}

std::span<float> ChartSeries::evenPointsRoom(std::size_t n) {
  roomStart_ = values_.size();
  values_.resize(roomStart_ + n);
  return {values_.data() + roomStart_, n};
}

void ChartSeries::commitEvenPoints(double start, double step, std::int64_t firstIndex, std::size_t count,
                                   MinMaxEnvelope::KnownBlocks known) {
  // With 100 points, a room of 50 and a count of 30, this leaves 130. Shrinking does not
  // reallocate, so the values written in place stay put.
  values_.resize(roomStart_ + count);
  // The points are then as they were before the room was made, so the revision stays too.
  if (count == 0) return;
  xs_.appendEven(start, step, firstIndex, count);
  envelope_.extend(values_, std::span<const float>(values_).subspan(roomStart_), known);
  revision_ = nextRevision();
}

void ChartSeries::clear() {
  xs_.clear();
  values_.clear();
  values_.shrink_to_fit();
  envelope_.clear();
  nullValues_.clear();
  labels_.clear();
  colors_.clear();
  revision_ = nextRevision();
}

double ChartSeries::yValue(int i) const {
  const float v = values_[static_cast<std::size_t>(i)];
  // Only NaN differs from itself, so ordinary points skip the search.
  if (v == v) return v;
  auto it = std::lower_bound(nullValues_.begin(), nullValues_.end(), static_cast<std::uint32_t>(i),
                             [](const auto& entry, std::uint32_t index) { return entry.first < index; });
  return it != nullValues_.end() && it->first == static_cast<std::uint32_t>(i) ? it->second : 0.0;
}

QString ChartSeries::label(int i) const {
  auto it = labels_.find(static_cast<std::uint32_t>(i));
  return it == labels_.end() ? QString() : it->second;
}

QColor ChartSeries::pointColor(int i) const {
  auto it = colors_.find(static_cast<std::uint32_t>(i));
  return it == colors_.end() ? color : QColor::fromRgba(it->second);
}

Extent ChartSeries::xRange() const {
  Extent r;
  if (values_.empty()) return r;
  if (xs_.nonDecreasing()) {
    r.include(xs_.at(0));
    r.include(xs_.at(values_.size() - 1));
  } else {
    for (std::size_t i = 0; i < values_.size(); ++i) r.include(xs_.at(i));
  }
  return r;
}

Extent ChartSeries::yRange(int first, int last) const {
  // Negative bounds become 0 before the cast, which would turn -1 into a huge index.
  return envelope_.query(values_, static_cast<std::size_t>(std::max(first, 0)), static_cast<std::size_t>(std::max(last, 0)));
}

std::size_t ChartSeries::memoryBytes() const {
  std::size_t bytes = xs_.memoryBytes() + values_.capacity() * sizeof(float) + envelope_.memoryBytes() +
                      nullValues_.capacity() * sizeof(nullValues_[0]);
  bytes += labels_.size() * (sizeof(QString) + 48) + colors_.size() * 48;
  return bytes;
}

}  // namespace dalvo::chart
