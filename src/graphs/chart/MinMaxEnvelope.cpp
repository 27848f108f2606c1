// Block min/max levels: level 0 summarises kBaseBlock values, every further level kFanOut blocks
// of the level below. Only complete blocks are summarised; a query scans the partial ends.
#include "graphs/chart/MinMaxEnvelope.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace dalvo::chart {

namespace {

// A running minimum and maximum: std::min and std::max keep their first argument against a NaN,
// so gaps drop out without a branch on the values.
void widen(float& low, float& high, float v) {
  low = std::min(low, v);
  high = std::max(high, v);
}

// Four lanes for a long stretch, so the comparisons do not wait on each other. Of equal values
// (0 and -0) the range may keep either.
void scan(std::span<const float> values, std::size_t first, std::size_t last, float& low, float& high) {
  std::size_t i = first;
  if (last - first >= 8) {
    float lows[4] = {low, low, low, low}, highs[4] = {high, high, high, high};
    for (; i + 4 <= last; i += 4)
      for (std::size_t k = 0; k < 4; ++k) widen(lows[k], highs[k], values[i + k]);
    low = std::min(std::min(lows[0], lows[1]), std::min(lows[2], lows[3]));
    high = std::max(std::max(highs[0], highs[1]), std::max(highs[2], highs[3]));
  }
  for (; i < last; ++i) widen(low, high, values[i]);
}

// A block's summary where nothing else looks at its values.
template <class At>
MinMaxEnvelope::Summary summaryOf(std::size_t n, At at) {
  return MinMaxEnvelope::summarise(n, at, [](std::size_t, float) {});
}

}  // namespace

void MinMaxEnvelope::extend(std::span<const float> values, std::span<const float> newest, KnownBlocks known) {
  if (levels_.empty()) levels_.emplace_back();
  Level& base = levels_[0];
  const std::size_t newestFrom = values.size() - newest.size();
  const std::size_t wholeBlocks = values.size() / kBaseBlock;
  for (std::size_t block = base.size(); block < wholeBlocks;) {
    if (block >= known.first && block - known.first < known.summaries.size()) {
      const auto from = known.summaries.begin() + std::ptrdiff_t(block - known.first);
      const std::size_t taken = std::min(std::size_t(known.summaries.end() - from), wholeBlocks - block);
      base.insert(base.end(), from, from + std::ptrdiff_t(taken));
      block += taken;
      continue;
    }
    const std::size_t first = block * kBaseBlock;
    const float* v = first >= newestFrom ? newest.data() + (first - newestFrom) : values.data() + first;
    base.push_back(summaryOf(kBaseBlock, [v](std::size_t i) { return v[i]; }));
    ++block;
  }
  for (std::size_t level = 1; levels_[level - 1].size() >= kFanOut; ++level) {
    if (levels_.size() == level) levels_.emplace_back();
    const Level& below = levels_[level - 1];
    Level& here = levels_[level];
    // A block's summaries are values like any other here: both NaN for an empty block. Taken
    // as one row of floats, so the summary's loop has no choice to make per value.
    static_assert(sizeof(Summary) == 2 * sizeof(float));
    for (std::size_t block = here.size(); (block + 1) * kFanOut <= below.size(); ++block) {
      float bounds[2 * kFanOut];
      std::memcpy(bounds, below.data() + block * kFanOut, sizeof bounds);
      here.push_back(summaryOf(2 * kFanOut, [&bounds](std::size_t i) { return bounds[i]; }));
    }
  }
}

void MinMaxEnvelope::reserve(std::size_t values) {
  std::size_t level = 0;
  for (std::size_t blocks = values / kBaseBlock; blocks > 0; blocks /= kFanOut, ++level) {
    if (levels_.size() == level) levels_.emplace_back();
    levels_[level].reserve(blocks);
  }
}

Extent MinMaxEnvelope::query(std::span<const float> values, std::size_t first, std::size_t last) const {
  if (last > values.size()) last = values.size();
  if (first >= last) return {};
  float low = std::numeric_limits<float>::infinity(), high = -low;
  const std::size_t firstBlock = (first + kBaseBlock - 1) / kBaseBlock;
  const std::size_t lastBlock = last / kBaseBlock;
  if (levels_.empty() || firstBlock >= lastBlock || lastBlock > levels_[0].size()) {
    scan(values, first, last, low, high);
  } else {
    scan(values, first, firstBlock * kBaseBlock, low, high);
    scan(values, lastBlock * kBaseBlock, last, low, high);
    queryLevel(0, firstBlock, lastBlock, low, high);
  }
  Extent r;
  if (low <= high) {
    r.include(low);
    r.include(high);
  }
  return r;
}

void MinMaxEnvelope::queryLevel(std::size_t level, std::size_t first, std::size_t last, float& low, float& high) const {
  const Level& here = levels_[level];
  const auto take = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      widen(low, high, here[i].min);
      widen(low, high, here[i].max);
    }
  };
  const std::size_t upFirst = (first + kFanOut - 1) / kFanOut;
  const std::size_t upLast = last / kFanOut;
  const bool useUpper = level + 1 < levels_.size() && upFirst < upLast && upLast <= levels_[level + 1].size();
  if (!useUpper) {
    take(first, last);
    return;
  }
  take(first, upFirst * kFanOut);
  take(upLast * kFanOut, last);
  queryLevel(level + 1, upFirst, upLast, low, high);
}

std::size_t MinMaxEnvelope::memoryBytes() const {
  std::size_t bytes = 0;
  for (const Level& level : levels_) bytes += level.capacity() * sizeof(Summary);
  return bytes;
}

}  // namespace dalvo::chart
