// The plotted columns of a block of rows against reading each word by its row and column: runs
// of neighbours (taken four at a time) mixed with lone, repeated, reversed and unplotted
// columns, over row counts that do and do not fill the groups of rows the copy works in.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "graphs/ColumnTranspose.h"

using namespace dalvo;

namespace {

TEST(ColumnTranspose, EveryPlottedColumnGetsItsWordsInRowOrder) {
  constexpr std::size_t kRowWords = 11;
  const struct {
    const char* what;
    std::vector<int> columns;
  } cases[] = {{"every column", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
               {"neighbours after a lone one", {9, 2, 3, 4, 5, 6}},
               {"a run broken by an unplotted one", {0, 1, -1, 3, 4, 5, 6, 7}},
               {"repeated and reversed", {5, 5, 5, 5, 7, 6, 5, 4}},
               {"the row's last four", {7, 8, 9, 10}}};
  for (std::size_t rows : {std::size_t(1), std::size_t(3), std::size_t(16), std::size_t(37), std::size_t(256)}) {
    std::vector<std::uint32_t> words(rows * kRowWords);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = std::uint32_t(i * 2654435761u);
    for (const auto& c : cases) {
      const float kUntouched = -1.5f;
      std::vector<std::vector<float>> out(c.columns.size(), std::vector<float>(rows + 1, kUntouched));
      std::vector<float*> places;
      for (auto& column : out) places.push_back(column.data());
      transposeColumns(words.data(), kRowWords, rows, c.columns, places);
      for (std::size_t i = 0; i < c.columns.size(); ++i) {
        for (std::size_t r = 0; r < rows; ++r) {
          const float expected = c.columns[i] < 0 ? kUntouched : std::bit_cast<float>(words[r * kRowWords + std::size_t(c.columns[i])]);
          ASSERT_EQ(std::bit_cast<std::uint32_t>(out[i][r]), std::bit_cast<std::uint32_t>(expected))
              << c.what << ", " << rows << " rows, plotted " << i << ", row " << r;
        }
        EXPECT_EQ(out[i][rows], kUntouched) << c.what << ": written beyond its rows";
      }
    }
  }
}

}  // namespace
