// Block minimum/maximum levels over a growing column of float values, so the smallest and
// largest value of any index range cost a logarithm of the range instead of the range itself.
// NaN values stand for "no value" (a gap) and are skipped.
#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace dalvo {

struct ValueRange {
  float min = 0;
  float max = 0;
  bool any = false;  // false when the range held no value at all (empty or only NaN)

  void include(float v) {
    if (v != v) return;  // NaN
    if (!any) {
      min = max = v;
      any = true;
    } else {
      if (v < min) min = v;
      if (v > max) max = v;
    }
  }
  void include(const ValueRange& other) {
    if (!other.any) return;
    include(other.min);
    include(other.max);
  }
};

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
  // Extends the levels to cover `values` after values were appended to the column (the column
  // passed here must start with the values passed before; nothing already covered is read).
  void extend(std::span<const float> values);
  // Smallest and largest value of values[first, last).
  ValueRange query(std::span<const float> values, std::size_t first, std::size_t last) const;
  std::size_t memoryBytes() const;

 private:
  using Level = std::vector<Summary>;
  void queryLevel(std::size_t level, std::size_t first, std::size_t last, ValueRange& out) const;
  std::vector<Level> levels_;
};

}  // namespace dalvo
