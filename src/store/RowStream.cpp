// Block reads of sample rows.
#include "store/RowStream.h"

#include <algorithm>

namespace dalvo {

// Walks a range of sample rows in blocks, reusing one buffer. The constructor clamps the range to
// the point count, opens the sample file only if there are rows to read, and sizes the buffer for
// the largest block; next() then fills it and moves on.
RowStream::RowStream(const ProcessFile& process, qint64 first, qint64 end, qint64 blockBytes) : process_(process) {
  const qint64 count = process_.pointCount();
  end_ = end < 0 ? count : std::min(end, count);
  first = std::max<qint64>(first, 0);
  position_ = std::min(first, end_);
  if (process_.valuesPerRow() == 0) return;  // rows without values: nothing to read
  if (position_ < end_ && !file_.open(process_)) {
    failed_ = true;
    return;
  }
  // 256 values make a 1024-byte row, so a 256 KiB block holds 256 rows.
  blockRows_ = std::max<qint64>(1, blockBytes / process_.rowBytes());
  buffer_.resize(std::size_t(std::min(blockRows_, end_ - position_) * process_.valuesPerRow()));
}

bool RowStream::next(RowBlock& block) {
  if (failed_ || position_ >= end_) return false;
  const qint64 want = std::min(blockRows_, end_ - position_);
  qint64 got = want;
  if (process_.valuesPerRow() > 0) {
    got = file_.readRows(position_, want, buffer_.data());
    if (got <= 0) {
      failed_ = true;
      return false;
    }
  }
  block.firstRow = position_;
  block.rows = int(got);
  block.valuesPerRow = process_.valuesPerRow();
  block.words = buffer_.empty() ? nullptr : buffer_.data();
  // Advances by the rows actually read, so after a short read the next block continues without a
  // gap.
  position_ += got;
  return true;
}

}  // namespace dalvo
