// Runs of evenly spaced X values; a value within a nanosecond-sized tolerance of its run's next
// step extends the run, so start + i * period sums computed by callers stay one run.
#include "graphs/chart/TimeColumn.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace dalvo::chart {

namespace {
// Days; about 86 microseconds, far below any sampling period and far above rounding noise.
constexpr double kStepTolerance = 1e-9;
}  // namespace

void TimeColumn::clear() {
  runs_.clear();
  blocks_.clear();
  residuals_.clear();
  residuals_.shrink_to_fit();
  exact_.clear();
  doubles_.clear();
  doubles_.shrink_to_fit();
  form_ = Form::Runs;
  nonDecreasing_ = true;
  count_ = 0;
}

void TimeColumn::append(double x) {
  // The value as given, not as stored: an irregular value is stored within a tolerance.
  if (count_ > 0 && x < last_) nonDecreasing_ = false;
  last_ = x;
  if (form_ == Form::Doubles) {
    doubles_.push_back(x);
    ++count_;
    return;
  }
  if (form_ == Form::Irregular) {
    appendIrregular(x);
    ++count_;
    // Values that follow no spacing: a float of distance helps no more.
    if (exact_.size() > 64 && exact_.size() * 4 > count_) switchToDoubles();
    return;
  }
  ++count_;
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
  // Irregular values would cost more as runs than as floats.
  if (runs_.size() > 16 && runs_.size() * sizeof(Run) > count_ * sizeof(float)) switchToIrregular();
}

// What a batch of even times did to a column in runs, and where the column stood before it:
// the appends read only the last run, the run count, the count and the last value.
struct TimeColumn::EvenBatch {
  double start = 0, step = 0;
  std::int64_t firstIndex = 0;
  std::size_t count = 0;
  bool hadRun = false;
  Run lastRun{};
  std::size_t runs = 0;
  std::size_t values = 0;
  double last = 0;
  // after
  std::vector<Run> tail;  // the runs from the one that was last onwards
  double lastAfter = 0;
  bool keepsOrder = true;
  bool valid = false;
};

bool TimeColumn::sameStart(const EvenBatch& b) const {
  if (!b.valid || form_ != Form::Runs || b.runs != runs_.size() || b.values != count_ || b.hadRun != !runs_.empty()) return false;
  if (count_ > 0 && std::bit_cast<std::uint64_t>(b.last) != std::bit_cast<std::uint64_t>(last_)) return false;
  if (!b.hadRun) return true;
  const Run& r = runs_.back();
  return r.first == b.lastRun.first && r.count == b.lastRun.count &&
         std::bit_cast<std::uint64_t>(r.x0) == std::bit_cast<std::uint64_t>(b.lastRun.x0) &&
         std::bit_cast<std::uint64_t>(r.step) == std::bit_cast<std::uint64_t>(b.lastRun.step);
}

void TimeColumn::appendEven(double start, double step, std::int64_t firstIndex, std::size_t count) {
  thread_local EvenBatch last;
  const auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
  if (count > 0 && same(last.start, start) && same(last.step, step) && last.firstIndex == firstIndex && last.count == count &&
      sameStart(last)) {
    if (last.hadRun) runs_.pop_back();
    runs_.insert(runs_.end(), last.tail.begin(), last.tail.end());
    count_ += count;
    last_ = last.lastAfter;
    nonDecreasing_ = nonDecreasing_ && last.keepsOrder;
    return;
  }
  EvenBatch batch;
  batch.start = start;
  batch.step = step;
  batch.firstIndex = firstIndex;
  batch.count = count;
  batch.hadRun = !runs_.empty();
  if (batch.hadRun) batch.lastRun = runs_.back();
  batch.runs = runs_.size();
  batch.values = count_;
  batch.last = last_;
  const bool wasRuns = form_ == Form::Runs, wasOrdered = nonDecreasing_;
  nonDecreasing_ = true;
  for (std::size_t k = 0; k < count; ++k) append(start + double(firstIndex + std::int64_t(k)) * step);
  batch.keepsOrder = nonDecreasing_;
  nonDecreasing_ = wasOrdered && nonDecreasing_;
  batch.lastAfter = last_;
  batch.valid = wasRuns && form_ == Form::Runs;
  if (batch.valid) batch.tail.assign(runs_.begin() + std::ptrdiff_t(batch.runs - (batch.hadRun ? 1 : 0)), runs_.end());
  last = std::move(batch);
}

void TimeColumn::switchToIrregular() {
  std::vector<double> values;
  values.reserve(count_);
  for (std::size_t i = 0; i < count_; ++i) values.push_back(at(i));
  runs_.clear();
  runs_.shrink_to_fit();
  form_ = Form::Irregular;
  count_ = 0;
  residuals_.reserve(values.size() * 2);
  for (double x : values) {
    appendIrregular(x);
    ++count_;
  }
}

void TimeColumn::appendIrregular(double x) {
  const std::size_t k = count_ % kBlock;
  if (k == 0) {
    // The block's spacing is the one the previous block had on average.
    double step = 0;
    if (!blocks_.empty()) step = (irregularAt(count_ - 1) - blocks_.back().x0) / double(kBlock - 1);
    blocks_.push_back(Block{x, step});
  }
  const Block& b = blocks_.back();
  const double even = b.x0 + double(k) * b.step;
  float residual = static_cast<float>(x - even);
  if (std::abs(even + double(residual) - x) > kStepTolerance) {
    residual = std::numeric_limits<float>::quiet_NaN();
    exact_.emplace_back(static_cast<std::uint32_t>(count_), x);
  }
  residuals_.push_back(residual);
}

void TimeColumn::switchToDoubles() {
  std::vector<double> values;
  values.reserve(count_ * 2);
  for (std::size_t i = 0; i < count_; ++i) values.push_back(irregularAt(i));
  doubles_ = std::move(values);
  blocks_.clear();
  blocks_.shrink_to_fit();
  residuals_.clear();
  residuals_.shrink_to_fit();
  exact_.clear();
  exact_.shrink_to_fit();
  form_ = Form::Doubles;
}

double TimeColumn::irregularAt(std::size_t i) const {
  const float residual = residuals_[i];
  if (residual != residual) {
    auto it = std::lower_bound(exact_.begin(), exact_.end(), static_cast<std::uint32_t>(i),
                               [](const auto& entry, std::uint32_t index) { return entry.first < index; });
    return it->second;
  }
  const Block& b = blocks_[i / kBlock];
  return b.x0 + double(i % kBlock) * b.step + double(residual);
}

std::size_t TimeColumn::runOf(std::size_t i) const {
  auto it = std::upper_bound(runs_.begin(), runs_.end(), i,
                             [](std::size_t index, const Run& run) { return index < run.first; });
  return static_cast<std::size_t>(it - runs_.begin()) - 1;
}

double TimeColumn::at(std::size_t i) const {
  if (form_ == Form::Doubles) return doubles_[i];
  if (form_ == Form::Irregular) return irregularAt(i);
  const Run& run = runs_[runOf(i)];
  return run.x0 + static_cast<double>(i - run.first) * run.step;
}

std::size_t TimeColumn::lowerBound(double x) const {
  if (form_ == Form::Doubles) return static_cast<std::size_t>(std::lower_bound(doubles_.begin(), doubles_.end(), x) - doubles_.begin());
  if (form_ == Form::Irregular) {
    std::size_t lo = 0, hi = count_;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (irregularAt(mid) < x) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  }
  // The first run whose last value is >= x holds the answer.
  auto it = std::partition_point(runs_.begin(), runs_.end(), [x](const Run& run) { return runLast(run) < x; });
  return it == runs_.end() ? count_ : lowerBoundInRun(*it, 1 / it->step, x);
}

// For a run whose last value is >= x; `inverseStep` is 1 / run.step, a first guess corrected
// by the exact comparisons.
std::size_t TimeColumn::lowerBoundInRun(const Run& run, double inverseStep, double x) {
  if (x <= run.x0 || run.step <= 0) return run.first;
  const double steps = (x - run.x0) * inverseStep;
  std::size_t k = static_cast<std::size_t>(steps);
  if (static_cast<double>(k) < steps) ++k;  // ceil of a positive value
  while (k > 0 && run.x0 + static_cast<double>(k - 1) * run.step >= x) --k;
  while (k < run.count && run.x0 + static_cast<double>(k) * run.step < x) ++k;
  return run.first + std::min<std::size_t>(k, run.count);
}

void TimeColumn::lowerBounds(std::span<const double> keys, std::span<std::size_t> out) const {
  if (form_ == Form::Runs) {
    auto it = runs_.begin();
    double inverseStep = it == runs_.end() ? 0 : 1 / it->step;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (it != runs_.end() && runLast(*it) < keys[k]) {
        while (it != runs_.end() && runLast(*it) < keys[k]) ++it;
        if (it != runs_.end()) inverseStep = 1 / it->step;
      }
      out[k] = it == runs_.end() ? count_ : lowerBoundInRun(*it, inverseStep, keys[k]);
    }
    return;
  }
  // From the previous answer: steps doubling until past the key, then a binary search.
  std::size_t from = 0;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const double x = keys[k];
    std::size_t lo = from, hi = from, step = 1;
    while (hi < count_ && at(hi) < x) {
      lo = hi + 1;
      hi = lo + step;
      step *= 2;
    }
    hi = std::min(hi, count_);
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (at(mid) < x) lo = mid + 1;
      else hi = mid;
    }
    out[k] = from = lo;
  }
}

std::size_t TimeColumn::memoryBytes() const {
  return runs_.capacity() * sizeof(Run) + blocks_.capacity() * sizeof(Block) + residuals_.capacity() * sizeof(float) +
         exact_.capacity() * sizeof(exact_[0]) + doubles_.capacity() * sizeof(double);
}

}  // namespace dalvo::chart
