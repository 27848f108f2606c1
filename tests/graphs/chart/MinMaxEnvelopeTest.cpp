// The envelope's answers against plain scans of the values, gaps (NaN) skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "graphs/chart/MinMaxEnvelope.h"

using namespace dalvo::chart;

namespace {

Extent bruteForce(const std::vector<float>& v, std::size_t a, std::size_t b) {
  Extent r;
  for (std::size_t i = a; i < b && i < v.size(); ++i)
    if (!std::isnan(v[i])) r.include(v[i]);
  return r;
}

// Random values with runs of NaN gaps, some long enough to empty whole blocks.
std::vector<float> sampleColumn(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> value(-100, 100);
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = value(rng);
  for (std::size_t start : {std::size_t(5), n / 3, n / 2}) {
    const std::size_t length = start == n / 3 ? 700 : 3;
    for (std::size_t i = start; i < std::min(n, start + length); ++i) v[i] = std::numeric_limits<float>::quiet_NaN();
  }
  return v;
}

TEST(MinMaxEnvelope, AnswersEveryRangeAsAScanWould) {
  const std::vector<float> v = sampleColumn(20000, 7);
  MinMaxEnvelope envelope;
  envelope.extend(v);
  std::mt19937 rng(11);
  std::uniform_int_distribution<std::size_t> index(0, v.size());
  for (int k = 0; k < 3000; ++k) {
    std::size_t a = index(rng), b = index(rng);
    if (a > b) std::swap(a, b);
    const Extent expected = bruteForce(v, a, b);
    const Extent got = envelope.query(v, a, b);
    ASSERT_EQ(got.any, expected.any) << a << ".." << b;
    if (expected.any) {
      ASSERT_EQ(got.min, expected.min) << a << ".." << b;
      ASSERT_EQ(got.max, expected.max) << a << ".." << b;
    }
  }
  // a range inside the long gap holds no value
  EXPECT_FALSE(envelope.query(v, v.size() / 3 + 10, v.size() / 3 + 600).any);
}

TEST(MinMaxEnvelope, GrowingOnePointAtATimeMatchesBuildingAtOnce) {
  const std::vector<float> all = sampleColumn(5000, 3);
  std::vector<float> growing;
  MinMaxEnvelope envelope;
  for (float x : all) {
    growing.push_back(x);
    envelope.extend(growing);
  }
  // a spike appended last is found in the whole range
  growing.push_back(1e6f);
  envelope.extend(growing);
  EXPECT_EQ(envelope.query(growing, 0, growing.size()).max, 1e6f);
  for (std::size_t a : {0u, 31u, 32u, 255u, 256u, 2047u, 2048u}) {
    const Extent expected = bruteForce(growing, a, growing.size());
    const Extent got = envelope.query(growing, a, growing.size());
    EXPECT_EQ(got.min, expected.min) << a;
    EXPECT_EQ(got.max, expected.max) << a;
  }
  // grown in pieces with the newest values at hand elsewhere: the same levels
  MinMaxEnvelope pieces;
  std::vector<float> column;
  for (std::size_t from = 0; from < all.size(); from += 1 + from % 97) {
    const std::vector<float> piece(all.begin() + std::ptrdiff_t(from), all.begin() + std::ptrdiff_t(std::min(all.size(), from + 1 + from % 97)));
    column.insert(column.end(), piece.begin(), piece.end());
    pieces.extend(column, piece);
  }
  for (std::size_t a : {0u, 31u, 255u, 2047u})
    for (std::size_t b : {std::size_t(2049), column.size() - 7, column.size()}) {
      const Extent expected = bruteForce(column, a, b), got = pieces.query(column, a, b);
      EXPECT_EQ(got.min, expected.min) << a << ".." << b;
      EXPECT_EQ(got.max, expected.max) << a << ".." << b;
    }
  // a quarter byte a value or so: far below the values themselves
  EXPECT_LT(envelope.memoryBytes(), growing.size() * sizeof(float) / 8);
}

}  // namespace
