// One pass over the sample rows of a stored process, in blocks of whole rows read with one file
// read each: what checks, reports and exports walk a process with.
#pragma once
#include <cstdint>
#include <vector>

#include "store/ProcessFile.h"
#include "store/SampleFile.h"

namespace dalvo {

// Consecutive rows of one process as stored; valid until the stream reads its next block.
struct RowBlock {
  qint64 firstRow = 0;
  int rows = 0;
  int valuesPerRow = 0;
  const std::uint32_t* words = nullptr;  // rows × valuesPerRow stored words

  std::uint32_t bits(int row, int column) const { return words[std::size_t(row) * std::size_t(valuesPerRow) + std::size_t(column)]; }
  Sample sample(int row, int column) const { return Sample::of(bits(row, column)); }
};

class RowStream {
 public:
  // Chosen by measurement on the 2-core machine this is built on (bench_alarms, bench_graph_univers;
  // a 65 535 x 256 process, 67 MB, CPU time, medians of 5): reading the file took 15.7 ms in
  // blocks of 16 KiB, 12.1 in 32, 10.6 in 64, 10.2 in 128 and 9.5 in 256 KiB; the limit check
  // 24.7 ms with 32 KiB blocks, 16.4 with 64, 14.6 with 128 and 13.1-13.7 with 256 KiB up to
  // 1 MiB; the graphs' bulk load likewise gained up to 256 KiB and nothing beyond. Fewer system
  // calls and fewer passes over the columns per block outweigh what a smaller block gains from
  // staying in the first-level cache; 256 KiB still sits in the second-level one.
  static constexpr qint64 kBlockBytes = 256 * 1024;

  // Rows [first, end) of `process`, end defaulting to (and never beyond) its point count; a
  // negative `end` means the point count. Blocks hold at most `blockBytes` (at least a row).
  explicit RowStream(const ProcessFile& process, qint64 first = 0, qint64 end = -1, qint64 blockBytes = kBlockBytes);

  // The next block; false at the end or when the file could not be read (see failed()).
  bool next(RowBlock& block);
  // The sample file could not be opened or ended before the rows it was measured to hold.
  bool failed() const { return failed_; }
  // The row the next block starts at.
  qint64 position() const { return position_; }
  qint64 end() const { return end_; }
  double time(qint64 row) const { return process_.sampleTime(row); }
  const ProcessFile& process() const { return process_; }

 private:
  ProcessFile process_;
  SampleFile file_;
  std::vector<std::uint32_t> buffer_;
  qint64 position_ = 0;
  qint64 end_ = 0;
  qint64 blockRows_ = 1;
  bool failed_ = false;
};

}  // namespace dalvo
