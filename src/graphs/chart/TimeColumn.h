// The X values of a chart series, kept compactly: runs of evenly spaced values cost a few
// bytes per run, and only series whose values follow no step fall back to one double a point.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dalvo::chart {

class TimeColumn {
 public:
  void clear();
  void append(double x);
  std::size_t size() const { return count_; }
  double at(std::size_t i) const;
  // True while every value is at least the one before it.
  bool nonDecreasing() const { return nonDecreasing_; }
  // Index of the first value >= x (size() when none); needs nonDecreasing().
  std::size_t lowerBound(double x) const;
  std::size_t memoryBytes() const;

 private:
  // Values first .. first + count - 1 of the column are x0 + k * step.
  struct Run {
    std::uint32_t first;
    std::uint32_t count;
    double x0;
    double step;
  };
  std::size_t runOf(std::size_t i) const;
  void switchToExplicit();

  std::vector<Run> runs_;
  std::vector<double> explicit_;
  bool useExplicit_ = false;
  bool nonDecreasing_ = true;
  std::size_t count_ = 0;
};

}  // namespace dalvo::chart
