// Rows into columns a few rows at a time: the rows being read stay in the first-level cache
// while every column takes a whole cache line of them, so the columns' places (often all alike
// modulo the page size) do not push each other out of the cache. Four neighbouring columns, the
// common case of a graph of every channel, go four rows at a time through vector registers.
#include "graphs/ColumnTranspose.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace dalvo {

namespace {

constexpr std::size_t kRowsAtATime = 16;

// Rows [from, to) of one column.
void copyColumn(const std::uint32_t* word, std::size_t rowWords, std::size_t from, std::size_t to, float* out) {
  for (std::size_t r = from; r < to; ++r) out[r] = std::bit_cast<float>(word[r * rowWords]);
}

// Whether columns i .. i + 3 are neighbours in the row, in order.
bool fourNeighbours(std::span<const int> columns, std::size_t i) {
  return i + 4 <= columns.size() && columns[i] >= 0 && columns[i + 1] == columns[i] + 1 &&
         columns[i + 2] == columns[i] + 2 && columns[i + 3] == columns[i] + 3;
}

// Rows [from, to) of the four neighbouring columns from `word` on.
void copyFourColumns(const std::uint32_t* word, std::size_t rowWords, std::size_t from, std::size_t to,
                     float* const* places) {
  // Held here: the stores could otherwise change the places as far as the compiler knows, and
  // it would fetch them again for every store.
  float* const out[4] = {places[0], places[1], places[2], places[3]};
  std::size_t r = from;
#ifdef __SSE2__
  for (; r + 4 <= to; r += 4) {
    const float* row = reinterpret_cast<const float*>(word + r * rowWords);
    __m128 a = _mm_loadu_ps(row), b = _mm_loadu_ps(row + rowWords), c = _mm_loadu_ps(row + 2 * rowWords),
           d = _mm_loadu_ps(row + 3 * rowWords);
    _MM_TRANSPOSE4_PS(a, b, c, d);
    _mm_storeu_ps(out[0] + r, a);
    _mm_storeu_ps(out[1] + r, b);
    _mm_storeu_ps(out[2] + r, c);
    _mm_storeu_ps(out[3] + r, d);
  }
#endif
  for (std::size_t k = 0; k < 4; ++k) copyColumn(word + k, rowWords, r, to, out[k]);
}

}  // namespace

void transposeColumns(const std::uint32_t* words, std::size_t rowWords, std::size_t rows, std::span<const int> columns,
                      std::span<float* const> out) {
  for (std::size_t from = 0; from < rows; from += kRowsAtATime) {
    const std::size_t to = std::min(rows, from + kRowsAtATime);
    for (std::size_t i = 0; i < columns.size();) {
      if (fourNeighbours(columns, i)) {
        copyFourColumns(words + columns[i], rowWords, from, to, out.data() + i);
        i += 4;
        continue;
      }
      if (columns[i] >= 0) copyColumn(words + columns[i], rowWords, from, to, out[i]);
      ++i;
    }
  }
}

}  // namespace dalvo
