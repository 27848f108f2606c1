// The 128-bit path of the block summaries (the envelope's own routine, which the compiler
// vectorises for any x86-64) and the choice between it and the 256-bit one.
#include "graphs/chart/BlockSummaries.h"

#include <cstdint>

namespace dalvo::chart {

namespace {

// Goes block by block and stops at the first that fails, so entries of `out` past the returned
// index are left as they were.
std::size_t summariseBlocksWithinSse2(const float* values, std::size_t blocks, float limit, BlockSummary* out) {
  constexpr std::size_t kLength = MinMaxEnvelope::kBaseBlock;
  for (std::size_t b = 0; b < blocks; ++b) {
    const float* block = values + b * kLength;
    // NaN is the one value that differs from itself. It is noted per lane, because the minimum and
    // maximum pass over it and a block of ordinary values with one NaN would otherwise look
    // normal.
    std::uint32_t unordered[4] = {};
    out[b] = MinMaxEnvelope::summarise(kLength, [block](std::size_t i) { return block[i]; },
                                       [&unordered](std::size_t lane, float v) { unordered[lane] |= std::uint32_t(v != v); });
    // The summary is stored before this test, which is why the failing block's range is available
    // too. The limit itself already fails: with a limit of 100, a maximum of 100 stops the run.
    if (detail::holdsNaNOrReaches(out[b], unordered[0] | unordered[1] | unordered[2] | unordered[3], limit)) return b;
  }
  return blocks;
}

}  // namespace

void summariseBlocks(const float* values, std::size_t length, std::size_t blocks, BlockSummary* out, VectorPath path) {
  if (path == VectorPath::Avx2) return detail::summariseBlocksAvx2(values, length, blocks, out);
  for (std::size_t b = 0; b < blocks; ++b) {
    const float* block = values + b * length;
    out[b] = MinMaxEnvelope::summarise(length, [block](std::size_t i) { return block[i]; }, [](std::size_t, float) {});
  }
}

std::size_t summariseBlocksWithin(const float* values, std::size_t blocks, float limit, BlockSummary* out,
                                  VectorPath path) {
  if (path == VectorPath::Avx2) return detail::summariseBlocksWithinAvx2(values, blocks, limit, out);
  return summariseBlocksWithinSse2(values, blocks, limit, out);
}

}  // namespace dalvo::chart
