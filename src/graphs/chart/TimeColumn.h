// The X values of a chart series, kept compactly: runs of evenly spaced values cost a few
// bytes per run; values a little off an even spacing (a logger's clock) cost a float a value,
// their distance from their block's even spacing; values that follow no spacing at all cost a
// double a value. Every value reads back within 86 µs (1e-9 days) of what was appended.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace dalvo::chart {

class TimeColumn {
 public:
  void clear();
  void append(double x);
  // Appends start + double(firstIndex + k) * step for k < count, as `count` appends of those
  // sums would. The series of one graph get the same times: a column that stands where the
  // last column given the same times stood takes that outcome without appending again.
  void appendEven(double start, double step, std::int64_t firstIndex, std::size_t count);
  std::size_t size() const { return count_; }
  double at(std::size_t i) const;
  // True while every value is at least the one before it.
  bool nonDecreasing() const { return nonDecreasing_; }
  // Index of the first value >= x (size() when none); needs nonDecreasing().
  std::size_t lowerBound(double x) const;
  // lowerBound of every key, in one pass from left to right; keys must be ascending.
  void lowerBounds(std::span<const double> keys, std::span<std::size_t> out) const;
  std::size_t memoryBytes() const;

 private:
  // Values first .. first + count - 1 of the column are x0 + k * step.
  struct Run {
    std::uint32_t first;
    std::uint32_t count;
    double x0;
    double step;
  };
  // Values of an irregular column, kBlock a block: x0 + k * step + residual[k].
  static constexpr std::size_t kBlock = 256;
  struct Block {
    double x0;
    double step;
  };
  struct EvenBatch;
  bool sameStart(const EvenBatch& batch) const;
  std::size_t runOf(std::size_t i) const;
  static double runLast(const Run& run) { return run.x0 + static_cast<double>(run.count - 1) * run.step; }
  static std::size_t lowerBoundInRun(const Run& run, double inverseStep, double x);
  void switchToIrregular();
  void appendIrregular(double x);
  double irregularAt(std::size_t i) const;
  void switchToDoubles();

  enum class Form { Runs, Irregular, Doubles };
  Form form_ = Form::Runs;
  std::vector<Run> runs_;
  std::vector<Block> blocks_;
  std::vector<float> residuals_;  // NaN where the value is kept exactly
  std::vector<std::pair<std::uint32_t, double>> exact_;  // in index order
  std::vector<double> doubles_;
  bool nonDecreasing_ = true;
  double last_ = 0;
  std::size_t count_ = 0;
};

}  // namespace dalvo::chart
