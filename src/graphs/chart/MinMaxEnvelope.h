// Block minimum/maximum levels over a growing column of float values, so the smallest and
// largest value of any index range cost a logarithm of the range instead of the range itself.
// NaN values stand for "no value" (a gap) and are skipped.
#pragma once
#include <cstddef>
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

  void clear() { levels_.clear(); }
  // Room for the levels of a column of `values` values.
  void reserve(std::size_t values);
  // Extends the levels to cover `values` after values were appended to the column (the column
  // passed here must start with the values passed before; nothing already covered is read).
  // `newest`, when given, holds the same values as the column's end, where they are at hand:
  // values just copied into a long column may not have reached the cache yet.
  void extend(std::span<const float> values, std::span<const float> newest = {});
  // Smallest and largest value of values[first, last), NaN skipped; `any` false when the range
  // holds no value at all.
  Extent query(std::span<const float> values, std::size_t first, std::size_t last) const;
  std::size_t memoryBytes() const;

 private:
  using Level = std::vector<Summary>;
  void queryLevel(std::size_t level, std::size_t first, std::size_t last, float& low, float& high) const;
  std::vector<Level> levels_;
};

}  // namespace dalvo::chart
