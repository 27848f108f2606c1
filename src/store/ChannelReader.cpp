// One channel's values picked out of blocks of whole rows.
#include "store/ChannelReader.h"

#include <algorithm>

#include "store/RowStream.h"

namespace dalvo {

// Reads whole rows in blocks through RowStream and keeps the one column that belongs to the
// channel. A bad index leaves the reader invalid, with a count of 0 and nothing to read.
ChannelReader::ChannelReader(const ProcessFile& process, int channel) : process_(process) {
  valid_ = channel >= 0 && channel < process_.valuesPerRow();
  if (valid_) channel_ = process_.channels()[std::size_t(channel)];
}

qint64 ChannelReader::read(qint64 first, qint64 n, std::vector<Sample>& out) {
  if (!valid_ || n <= 0) return 0;
  first = std::max<qint64>(first, 0);
  // Compares with the remainder so that a huge n cannot overflow first + n. With 10 samples, first
  // 8 and n 5, end is 10.
  const qint64 end = n >= count() - first ? count() : first + n;
  RowStream rows(process_, first, end);
  qint64 appended = 0;
  RowBlock block;
  while (rows.next(block)) {
    for (int r = 0; r < block.rows; ++r) out.push_back(block.sample(r, channel_.column));
    appended += block.rows;
  }
  return appended;
}

std::vector<Sample> ChannelReader::readAll() {
  std::vector<Sample> out;
  out.reserve(std::size_t(count()));
  read(0, count(), out);
  return out;
}

}  // namespace dalvo
