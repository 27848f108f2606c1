// Runs of evenly spaced X values; a value within a nanosecond-sized tolerance of its run's next
// step extends the run, so start + i * period sums computed by callers stay one run.
#include "graphs/chart/TimeColumn.h"

#include <algorithm>
#include <cmath>

namespace dalvo::chart {

namespace {
// Days; about 86 microseconds, far below any sampling period and far above rounding noise.
constexpr double kStepTolerance = 1e-9;
}  // namespace

void TimeColumn::clear() {
  runs_.clear();
  explicit_.clear();
  useExplicit_ = false;
  nonDecreasing_ = true;
  count_ = 0;
}

void TimeColumn::append(double x) {
  if (count_ > 0 && x < at(count_ - 1)) nonDecreasing_ = false;
  ++count_;
  if (useExplicit_) {
    explicit_.push_back(x);
    return;
  }
  if (!runs_.empty()) {
    Run& run = runs_.back();
    if (run.count == 1) {
      run.step = x - run.x0;
      run.count = 2;
      return;
    }
    if (std::abs(run.x0 + run.count * run.step - x) <= kStepTolerance) {
      // The step is refined from the run's ends, so rounding in the first difference does not
      // grow with the run's length.
      run.step = (x - run.x0) / run.count;
      ++run.count;
      return;
    }
  }
  runs_.push_back(Run{static_cast<std::uint32_t>(count_ - 1), 1, x, 0});
  // Irregular values would cost more as runs than as plain doubles.
  if (runs_.size() > 16 && runs_.size() * sizeof(Run) > count_ * sizeof(double)) switchToExplicit();
}

void TimeColumn::switchToExplicit() {
  std::vector<double> values;
  values.reserve(count_ + count_ / 2);
  for (std::size_t i = 0; i < count_; ++i) values.push_back(at(i));
  explicit_ = std::move(values);
  runs_.clear();
  runs_.shrink_to_fit();
  useExplicit_ = true;
}

std::size_t TimeColumn::runOf(std::size_t i) const {
  auto it = std::upper_bound(runs_.begin(), runs_.end(), i,
                             [](std::size_t index, const Run& run) { return index < run.first; });
  return static_cast<std::size_t>(it - runs_.begin()) - 1;
}

double TimeColumn::at(std::size_t i) const {
  if (useExplicit_) return explicit_[i];
  const Run& run = runs_[runOf(i)];
  return run.x0 + static_cast<double>(i - run.first) * run.step;
}

std::size_t TimeColumn::lowerBound(double x) const {
  if (useExplicit_) return static_cast<std::size_t>(std::lower_bound(explicit_.begin(), explicit_.end(), x) - explicit_.begin());
  // The first run whose last value is >= x holds the answer.
  auto it = std::partition_point(runs_.begin(), runs_.end(), [x](const Run& run) {
    return run.x0 + static_cast<double>(run.count - 1) * run.step < x;
  });
  if (it == runs_.end()) return count_;
  if (x <= it->x0 || it->step <= 0) return it->first;
  std::size_t k = static_cast<std::size_t>(std::ceil((x - it->x0) / it->step));
  // Guard against rounding either way.
  while (k > 0 && it->x0 + static_cast<double>(k - 1) * it->step >= x) --k;
  while (k < it->count && it->x0 + static_cast<double>(k) * it->step < x) ++k;
  return it->first + std::min<std::size_t>(k, it->count);
}

std::size_t TimeColumn::memoryBytes() const {
  return runs_.capacity() * sizeof(Run) + explicit_.capacity() * sizeof(double);
}

}  // namespace dalvo::chart
