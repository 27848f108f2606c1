// Envelope summaries of many equal blocks at once: the loops a whole column's load spends its
// time in, built for both vector paths.
#pragma once
#include <cstddef>

#include "graphs/chart/MinMaxEnvelope.h"
#include "graphs/chart/VectorPath.h"

namespace dalvo::chart {

using BlockSummary = MinMaxEnvelope::Summary;

// The summaries of `blocks` blocks of `length` values each (a multiple of 4), one after the
// other from `values` on, into out[0 .. blocks - 1]: each as MinMaxEnvelope::summarise makes it.
void summariseBlocks(const float* values, std::size_t length, std::size_t blocks, BlockSummary* out,
                     VectorPath path = bestVectorPath());

// The same for blocks of MinMaxEnvelope::kBaseBlock values, as long as a block holds no NaN and
// stays inside (-limit, limit). Returns how many blocks did; the summary of the block that did
// not, if any, is in out[returned] as well.
std::size_t summariseBlocksWithin(const float* values, std::size_t blocks, float limit, BlockSummary* out,
                                  VectorPath path = bestVectorPath());

namespace detail {
inline bool holdsNaNOrReaches(BlockSummary summary, bool anyNaN, float limit) {
  return anyNaN || !(summary.max < limit && summary.min > -limit);
}
void summariseBlocksAvx2(const float* values, std::size_t length, std::size_t blocks, BlockSummary* out);
std::size_t summariseBlocksWithinAvx2(const float* values, std::size_t blocks, float limit, BlockSummary* out);
}  // namespace detail

}  // namespace dalvo::chart
