// Block min/max levels: level 0 summarises kBaseBlock values, every further level kFanOut blocks
// of the level below. Only complete blocks are summarised; a query scans the partial ends.
#include "graphs/chart/MinMaxEnvelope.h"

#include <limits>

namespace dalvo::chart {

namespace {

// NaN is "no value" here; an Extent takes every value it is given.
void includeValue(Extent& r, float v) {
  if (v == v) r.include(v);
}

Extent scan(std::span<const float> values, std::size_t first, std::size_t last) {
  Extent r;
  for (std::size_t i = first; i < last; ++i) includeValue(r, values[i]);
  return r;
}

MinMaxEnvelope::Summary summarise(const Extent& r) {
  if (!r.any) return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  return {static_cast<float>(r.min), static_cast<float>(r.max)};
}

void include(Extent& r, const MinMaxEnvelope::Summary& s) {
  includeValue(r, s.min);
  includeValue(r, s.max);
}

}  // namespace

void MinMaxEnvelope::extend(std::span<const float> values) {
  if (levels_.empty()) levels_.emplace_back();
  Level& base = levels_[0];
  for (std::size_t block = base.size(); (block + 1) * kBaseBlock <= values.size(); ++block)
    base.push_back(summarise(scan(values, block * kBaseBlock, (block + 1) * kBaseBlock)));
  for (std::size_t level = 1; levels_[level - 1].size() >= kFanOut; ++level) {
    if (levels_.size() == level) levels_.emplace_back();
    const Level& below = levels_[level - 1];
    Level& here = levels_[level];
    for (std::size_t block = here.size(); (block + 1) * kFanOut <= below.size(); ++block) {
      Extent r;
      for (std::size_t i = block * kFanOut; i < (block + 1) * kFanOut; ++i) include(r, below[i]);
      here.push_back(summarise(r));
    }
  }
}

Extent MinMaxEnvelope::query(std::span<const float> values, std::size_t first, std::size_t last) const {
  if (last > values.size()) last = values.size();
  if (first >= last) return {};
  const std::size_t firstBlock = (first + kBaseBlock - 1) / kBaseBlock;
  const std::size_t lastBlock = last / kBaseBlock;
  if (levels_.empty() || firstBlock >= lastBlock || lastBlock > levels_[0].size()) return scan(values, first, last);
  Extent r = scan(values, first, firstBlock * kBaseBlock);
  r.include(scan(values, lastBlock * kBaseBlock, last));
  queryLevel(0, firstBlock, lastBlock, r);
  return r;
}

void MinMaxEnvelope::queryLevel(std::size_t level, std::size_t first, std::size_t last, Extent& out) const {
  const Level& here = levels_[level];
  const std::size_t upFirst = (first + kFanOut - 1) / kFanOut;
  const std::size_t upLast = last / kFanOut;
  const bool useUpper = level + 1 < levels_.size() && upFirst < upLast && upLast <= levels_[level + 1].size();
  if (!useUpper) {
    for (std::size_t i = first; i < last; ++i) include(out, here[i]);
    return;
  }
  for (std::size_t i = first; i < upFirst * kFanOut; ++i) include(out, here[i]);
  for (std::size_t i = upLast * kFanOut; i < last; ++i) include(out, here[i]);
  queryLevel(level + 1, upFirst, upLast, out);
}

std::size_t MinMaxEnvelope::memoryBytes() const {
  std::size_t bytes = 0;
  for (const Level& level : levels_) bytes += level.capacity() * sizeof(Summary);
  return bytes;
}

}  // namespace dalvo::chart
