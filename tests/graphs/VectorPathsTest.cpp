// The 256-bit and 128-bit builds of the series' hot loops against each other on the same words:
// every summary, the block each scan stops at, and every transposed word must agree bit for bit
// (zeros of both signs in every lane, NaNs, infinities, sensor-error words, blocks in pairs and
// a last one alone, rows that do not fill the groups).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "graphs/ColumnTranspose.h"
#include "graphs/chart/BlockSummaries.h"

using namespace dalvo;
using chart::BlockSummary;
using chart::VectorPath;

namespace {

constexpr std::size_t kBlock = chart::MinMaxEnvelope::kBaseBlock;
const float kLimit = std::bit_cast<float>(0x7E967600u);

// Ordinary values with many ties: zeros of both signs, repeated small numbers, subnormals,
// magnitudes just below the smallest special word. Every third stretch of 32 has zeros for its
// lowest values and every third for its highest, so which zero a range keeps shows.
std::vector<float> ordinaryWords(std::size_t n, unsigned seed) {
  const std::vector<float> pools[] = {{0.0f, -0.0f, 1.5f, -1.5f, 21.25f, -40.0f, 1e-40f, -1e-40f, 9e37f, -9e37f},
                                      {0.0f, -0.0f, 1.5f, 21.25f},
                                      {0.0f, -0.0f, -1.5f, -40.0f}};
  std::mt19937 random(seed);
  std::vector<float> words(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::vector<float>& pool = pools[(i / 32) % std::size(pools)];
    words[i] = pool[random() % pool.size()];
  }
  return words;
}

std::uint64_t bitsOf(BlockSummary s) {
  return std::uint64_t(std::bit_cast<std::uint32_t>(s.min)) << 32 | std::bit_cast<std::uint32_t>(s.max);
}

class VectorPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!chart::canRun(VectorPath::Avx2)) GTEST_SKIP() << "this processor has no AVX2";
  }
};

TEST_F(VectorPaths, BlockScansAgreeOnSummariesAndWhereTheyStop) {
  const struct {
    const char* what;
    std::uint32_t word;
  } specials[] = {{"nothing special", 0},
                  {"quiet NaN", 0x7FC00000u},
                  {"NaN with a payload, negative", 0xFFA00001u},
                  {"sensor error", 0x7E967601u},
                  {"negative sensor-error magnitude", 0xFE9676FFu},
                  {"infinity", 0x7F800000u},
                  {"minus infinity", 0xFF800000u},
                  {"a value past every special magnitude", 0x7F7FFFFFu}};
  for (std::size_t blocks : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(6), std::size_t(7)})
    for (std::size_t at : {std::size_t(0), std::size_t(3), kBlock - 1, kBlock, kBlock + 17, 2 * kBlock + 6, blocks * kBlock - 1})
      for (const auto& special : specials) {
        if (at >= blocks * kBlock) continue;
        std::vector<float> words = ordinaryWords(blocks * kBlock, unsigned(blocks * 1000 + at));
        if (special.word != 0) words[at] = std::bit_cast<float>(special.word);
        std::vector<BlockSummary> narrow(blocks, {7, 7}), wide(blocks, {7, 7});
        const std::size_t narrowDone = chart::summariseBlocksWithin(words.data(), blocks, kLimit, narrow.data(), VectorPath::Sse2);
        const std::size_t wideDone = chart::summariseBlocksWithin(words.data(), blocks, kLimit, wide.data(), VectorPath::Avx2);
        const std::string where = std::string(special.what) + ", " + std::to_string(blocks) + " blocks, word " + std::to_string(at);
        ASSERT_EQ(narrowDone, wideDone) << where;
        if (special.word != 0) EXPECT_EQ(narrowDone, at / kBlock) << where;
        for (std::size_t b = 0; b < std::min(blocks, narrowDone + 1); ++b)
          ASSERT_EQ(bitsOf(narrow[b]), bitsOf(wide[b])) << where << ", block " << b;
      }
}

TEST_F(VectorPaths, EnvelopeLevelsAgreeOnEverySummary) {
  // Upper levels summarise rows of 16 floats (eight summaries), some all NaN (empty blocks).
  for (std::size_t length : {std::size_t(16), kBlock})
    for (std::size_t blocks : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(5), std::size_t(64)}) {
      std::vector<float> values = ordinaryWords(blocks * length + 1, unsigned(length + blocks));
      for (std::size_t i = 0; i < values.size(); i += 7) values[i] = std::numeric_limits<float>::quiet_NaN();
      if (blocks > 1)
        for (std::size_t i = length; i < 2 * length; ++i) values[i] = std::numeric_limits<float>::quiet_NaN();
      std::vector<BlockSummary> narrow(blocks + 1, {7, 7}), wide(blocks + 1, {7, 7});
      chart::summariseBlocks(values.data(), length, blocks, narrow.data(), VectorPath::Sse2);
      chart::summariseBlocks(values.data(), length, blocks, wide.data(), VectorPath::Avx2);
      for (std::size_t b = 0; b <= blocks; ++b)
        ASSERT_EQ(bitsOf(narrow[b]), bitsOf(wide[b])) << length << " values a block, " << blocks << " blocks, block " << b;
    }
}

TEST_F(VectorPaths, TranspositionsAgreeOnEveryWord) {
  constexpr std::size_t kRowWords = 13;
  const std::vector<int> columns = {0, 1, 2, 3, 4, 5, 6, 7, 12, 8, 9, 10, 11, -1, 3, 4, 5, 6};
  for (std::size_t rows : {std::size_t(1), std::size_t(4), std::size_t(7), std::size_t(8), std::size_t(12),
                           std::size_t(16), std::size_t(37), std::size_t(256)}) {
    std::vector<std::uint32_t> words(rows * kRowWords);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = std::uint32_t(i * 2654435761u);
    std::vector<std::vector<float>> narrow(columns.size(), std::vector<float>(rows + 1, -1.5f)), wide = narrow;
    std::vector<float*> narrowPlaces, widePlaces;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      narrowPlaces.push_back(narrow[i].data());
      widePlaces.push_back(wide[i].data());
    }
    transposeColumns(words.data(), kRowWords, rows, columns, narrowPlaces, VectorPath::Sse2);
    transposeColumns(words.data(), kRowWords, rows, columns, widePlaces, VectorPath::Avx2);
    for (std::size_t i = 0; i < columns.size(); ++i)
      for (std::size_t r = 0; r <= rows; ++r)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(narrow[i][r]), std::bit_cast<std::uint32_t>(wide[i][r]))
            << rows << " rows, plotted " << i << ", row " << r;
  }
}

}  // namespace
