// The plotted columns of a block of sample rows, each written into its own place: how the graphs
// turn rows as stored into the columns their lines keep.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace dalvo {

// For every i with columns[i] >= 0, writes word columns[i] of rows 0 .. rows - 1 of `words`
// (`rowWords` words a row) to out[i][0 .. rows - 1], as floats bit for bit.
void transposeColumns(const std::uint32_t* words, std::size_t rowWords, std::size_t rows,
                      std::span<const int> columns, std::span<float* const> out);

}  // namespace dalvo
