// Rows into columns a few rows at a time: the rows being read stay in the first-level cache
// while every column takes a whole cache line of them, so the columns' places (often all alike
// modulo the page size) do not push each other out of the cache. Four neighbouring columns, the
// common case of a graph of every channel, go four rows at a time through vector registers
// (eight where the processor has AVX2).
#include "graphs/ColumnTranspose.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define DALVO_AVX2 __attribute__((target("avx2")))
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

// Rows r .. r + 3 of the four neighbouring columns from `word` on; returns the next row.
std::size_t copyFourRows(const std::uint32_t* word, std::size_t rowWords, std::size_t r, float* const* out) {
#ifdef __SSE2__
  const float* row = reinterpret_cast<const float*>(word + r * rowWords);
  __m128 a = _mm_loadu_ps(row), b = _mm_loadu_ps(row + rowWords), c = _mm_loadu_ps(row + 2 * rowWords),
         d = _mm_loadu_ps(row + 3 * rowWords);
  _MM_TRANSPOSE4_PS(a, b, c, d);
  _mm_storeu_ps(out[0] + r, a);
  _mm_storeu_ps(out[1] + r, b);
  _mm_storeu_ps(out[2] + r, c);
  _mm_storeu_ps(out[3] + r, d);
#else
  for (std::size_t k = 0; k < 4; ++k) copyColumn(word + k, rowWords, r, r + 4, out[k]);
#endif
  return r + 4;
}

// Rows [from, to) of the four neighbouring columns from `word` on.
void copyFourColumns(const std::uint32_t* word, std::size_t rowWords, std::size_t from, std::size_t to,
                     float* const* places) {
  // Held here: the stores could otherwise change the places as far as the compiler knows, and
  // it would fetch them again for every store.
  float* const out[4] = {places[0], places[1], places[2], places[3]};
  std::size_t r = from;
  while (r + 4 <= to) r = copyFourRows(word, rowWords, r, out);
  for (std::size_t k = 0; k < 4; ++k) copyColumn(word + k, rowWords, r, to, out[k]);
}

#ifdef DALVO_AVX2
// Four words of row r in the low half, of row r + 4 in the high one.
DALVO_AVX2 inline __m256 rowsFourApart(const std::uint32_t* word, std::size_t rowWords, std::size_t r) {
  const float* row = reinterpret_cast<const float*>(word + r * rowWords);
  return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(row)), _mm_loadu_ps(row + 4 * rowWords), 1);
}

// As copyFourColumns, eight rows at a time: rows r .. r + 3 in the low halves of the registers,
// r + 4 .. r + 7 in the high ones, so one 4 x 4 transpose per half leaves each column's eight
// words in one register.
DALVO_AVX2 void copyFourColumnsAvx2(const std::uint32_t* word, std::size_t rowWords, std::size_t from,
                                    std::size_t to, float* const* places) {
  float* const out[4] = {places[0], places[1], places[2], places[3]};
  std::size_t r = from;
  for (; r + 8 <= to; r += 8) {
    const __m256 a = rowsFourApart(word, rowWords, r), b = rowsFourApart(word, rowWords, r + 1),
                 c = rowsFourApart(word, rowWords, r + 2), d = rowsFourApart(word, rowWords, r + 3);
    const __m256 ab0 = _mm256_unpacklo_ps(a, b), cd0 = _mm256_unpacklo_ps(c, d);
    const __m256 ab1 = _mm256_unpackhi_ps(a, b), cd1 = _mm256_unpackhi_ps(c, d);
    _mm256_storeu_ps(out[0] + r, _mm256_shuffle_ps(ab0, cd0, _MM_SHUFFLE(1, 0, 1, 0)));
    _mm256_storeu_ps(out[1] + r, _mm256_shuffle_ps(ab0, cd0, _MM_SHUFFLE(3, 2, 3, 2)));
    _mm256_storeu_ps(out[2] + r, _mm256_shuffle_ps(ab1, cd1, _MM_SHUFFLE(1, 0, 1, 0)));
    _mm256_storeu_ps(out[3] + r, _mm256_shuffle_ps(ab1, cd1, _MM_SHUFFLE(3, 2, 3, 2)));
  }
  if (r + 4 <= to) r = copyFourRows(word, rowWords, r, out);
  for (std::size_t k = 0; k < 4; ++k) copyColumn(word + k, rowWords, r, to, out[k]);
}
#endif

using CopyFour = void (*)(const std::uint32_t*, std::size_t, std::size_t, std::size_t, float* const*);

CopyFour fourColumnCopy(chart::VectorPath path) {
#ifdef DALVO_AVX2
  if (path == chart::VectorPath::Avx2) return copyFourColumnsAvx2;
#endif
  (void)path;
  return copyFourColumns;
}

}  // namespace

void transposeColumns(const std::uint32_t* words, std::size_t rowWords, std::size_t rows, std::span<const int> columns,
                      std::span<float* const> out, chart::VectorPath path) {
  const CopyFour copyFour = fourColumnCopy(path);
  for (std::size_t from = 0; from < rows; from += kRowsAtATime) {
    const std::size_t to = std::min(rows, from + kRowsAtATime);
    for (std::size_t i = 0; i < columns.size();) {
      if (fourNeighbours(columns, i)) {
        copyFour(words + columns[i], rowWords, from, to, out.data() + i);
        i += 4;
        continue;
      }
      if (columns[i] >= 0) copyColumn(words + columns[i], rowWords, from, to, out[i]);
      ++i;
    }
  }
}

}  // namespace dalvo
