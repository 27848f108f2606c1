// The 256-bit path of the block summaries: two blocks side by side, each in its own half of the
// registers, so every value meets the same four lanes in the same order as on the 128-bit path
// and the results (down to which of 0 and -0 a range keeps) are the same bit for bit.
#include "graphs/chart/BlockSummaries.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define DALVO_AVX2 __attribute__((target("avx2")))
#endif

namespace dalvo::chart::detail {

#ifdef DALVO_AVX2
namespace {

struct TwoSummaries {
  BlockSummary first, second;
  bool firstHasNaN, secondHasNaN;
};

// The four lanes of each half brought together as MinMaxEnvelope::summarise does: lanes 0 and 1,
// 2 and 3, then the two results, the lower lane kept on a tie. minps(b, a) is std::min(a, b).
DALVO_AVX2 inline __m256 lowestPerHalf(__m256 v) {
  const __m256 pairs = _mm256_min_ps(_mm256_permute_ps(v, _MM_SHUFFLE(2, 3, 0, 1)), v);
  return _mm256_min_ps(_mm256_permute_ps(pairs, _MM_SHUFFLE(1, 0, 3, 2)), pairs);
}
DALVO_AVX2 inline __m256 highestPerHalf(__m256 v) {
  const __m256 pairs = _mm256_max_ps(_mm256_permute_ps(v, _MM_SHUFFLE(2, 3, 0, 1)), v);
  return _mm256_max_ps(_mm256_permute_ps(pairs, _MM_SHUFFLE(1, 0, 3, 2)), pairs);
}

BlockSummary summaryOf(float low, float high) {
  if (!(low <= high)) return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  return {low, high};
}

// Blocks `first` and `second` of `length` values each.
DALVO_AVX2 TwoSummaries summariseTwo(const float* first, const float* second, std::size_t length) {
  __m256 low = _mm256_set1_ps(std::numeric_limits<float>::infinity());
  __m256 high = _mm256_set1_ps(-std::numeric_limits<float>::infinity());
  __m256 unordered = _mm256_setzero_ps();
  for (std::size_t i = 0; i < length; i += 4) {
    const __m256 v = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(first + i)), _mm_loadu_ps(second + i), 1);
    unordered = _mm256_or_ps(unordered, _mm256_cmp_ps(v, v, _CMP_UNORD_Q));
    low = _mm256_min_ps(v, low);
    high = _mm256_max_ps(v, high);
  }
  low = lowestPerHalf(low);
  high = highestPerHalf(high);
  const int nan = _mm256_movemask_ps(unordered);
  return {summaryOf(_mm256_cvtss_f32(low), _mm256_cvtss_f32(high)),
          summaryOf(_mm_cvtss_f32(_mm256_extractf128_ps(low, 1)), _mm_cvtss_f32(_mm256_extractf128_ps(high, 1))),
          (nan & 0x0F) != 0, (nan & 0xF0) != 0};
}

}  // namespace

DALVO_AVX2 void summariseBlocksAvx2(const float* values, std::size_t length, std::size_t blocks, BlockSummary* out) {
  std::size_t b = 0;
  for (; b + 2 <= blocks; b += 2) {
    const TwoSummaries two = summariseTwo(values + b * length, values + (b + 1) * length, length);
    out[b] = two.first;
    out[b + 1] = two.second;
  }
  if (b < blocks) out[b] = summariseTwo(values + b * length, values + b * length, length).first;
}

DALVO_AVX2 std::size_t summariseBlocksWithinAvx2(const float* values, std::size_t blocks, float limit,
                                                  BlockSummary* out) {
  constexpr std::size_t kLength = MinMaxEnvelope::kBaseBlock;
  for (std::size_t b = 0; b < blocks; b += 2) {
    // A last odd block is summarised twice over, in both halves.
    const float* second = values + std::min(b + 1, blocks - 1) * kLength;
    const TwoSummaries two = summariseTwo(values + b * kLength, second, kLength);
    out[b] = two.first;
    if (holdsNaNOrReaches(two.first, two.firstHasNaN, limit)) return b;
    if (b + 1 == blocks) break;
    out[b + 1] = two.second;
    if (holdsNaNOrReaches(two.second, two.secondHasNaN, limit)) return b + 1;
  }
  return blocks;
}

#else
// Without AVX2 the choice never falls on this path; it is here for the linker.
void summariseBlocksAvx2(const float*, std::size_t, std::size_t, BlockSummary*) { std::abort(); }
std::size_t summariseBlocksWithinAvx2(const float*, std::size_t, float, BlockSummary*) { std::abort(); }
#endif

}  // namespace dalvo::chart::detail
