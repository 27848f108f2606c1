// Block minimum/maximum levels over a growing column of float values, so the smallest and
// largest value of any index range cost a logarithm of the range instead of the range itself.
// NaN values stand for "no value" (a gap) and are skipped.
#pragma once
#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "graphs/chart/Extent.h"

namespace dalvo::chart {

class MinMaxEnvelope {
 public:
  // Values per block of the finest level, and blocks of one level per block of the next.
  static constexpr std::size_t kBaseBlock = 32;
  static constexpr std::size_t kFanOut = 8;
  // A block's range in 8 bytes: both NaN when the block held no value.
  struct Summary {
    float min, max;
  };
  // Summaries of finest-level blocks made already, by whoever wrote the values: those of blocks
  // first, first + 1, ... (block b holds values b * kBaseBlock onwards). `{}` knows none.
  struct KnownBlocks {
    std::size_t first;
    std::span<const Summary> summaries;
  };

  // The summary of values at(0) .. at(n - 1) (n a multiple of 4), as the envelope makes its
  // blocks'; visit(lane, value) sees each value in the same loop, so a writer of values can
  // check them while it summarises them (value i comes in lane i % 4 of 4: what a visit gathers
  // per lane stays in one vector register).
  template <class At, class Visit>
  static Summary summarise(std::size_t n, At at, Visit&& visit);

  void clear() { levels_.clear(); }
  // Room for the levels of a column of `values` values.
  void reserve(std::size_t values);
  // Extends the levels to cover `values` after values were appended to the column (the column
  // passed here must start with the values passed before; nothing already covered is read).
  // `newest`, when given, holds the same values as the column's end, where they are at hand:
  // values just copied into a long column may not have reached the cache yet. The `known`
  // blocks' summaries are taken as they are.
  void extend(std::span<const float> values, std::span<const float> newest = {}, KnownBlocks known = {});
  // Smallest and largest value of values[first, last), NaN skipped; `any` false when the range
  // holds no value at all.
  Extent query(std::span<const float> values, std::size_t first, std::size_t last) const;
  std::size_t memoryBytes() const;

 private:
  using Level = std::vector<Summary>;
  void queryLevel(std::size_t level, std::size_t first, std::size_t last, float& low, float& high) const;
  std::vector<Level> levels_;
};

// Without branches on the values, in four lanes: std::min and std::max keep their first argument
// against a NaN, so gaps drop out by themselves, and a block without a value ends with its lowest
// above its highest.
template <class At, class Visit>
MinMaxEnvelope::Summary MinMaxEnvelope::summarise(std::size_t n, At at, Visit&& visit) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float low[4] = {kInf, kInf, kInf, kInf}, high[4] = {-kInf, -kInf, -kInf, -kInf};
  for (std::size_t i = 0; i < n; i += 4)
    for (std::size_t k = 0; k < 4; ++k) {
      const float v = at(i + k);
      visit(k, v);
      low[k] = std::min(low[k], v);
      high[k] = std::max(high[k], v);
    }
  const float lo = std::min(std::min(low[0], low[1]), std::min(low[2], low[3]));
  const float hi = std::max(std::max(high[0], high[1]), std::max(high[2], high[3]));
  if (!(lo <= hi)) return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  return {lo, hi};
}

}  // namespace dalvo::chart
