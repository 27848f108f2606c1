// Sample loading shared by the graph windows.
#include "graphs/SampleLoading.h"

#include <algorithm>
#include <limits>

#include "store/RowStream.h"

namespace dalvo {

std::optional<int> SampleLoading::firstPending(ProcessFile& process, bool reloadAll) {
  process.refreshPoint();
  const int point = int(std::min<qint64>(process.storedPoint(), std::numeric_limits<int>::max()));
  if (reloadAll) return 0;
  if (point == loaded_) return std::nullopt;
  if (point == unreadableAt_ && !process.samplesReadable()) return std::nullopt;
  return loaded_;
}

GraphLoadResult SampleLoading::load(const ProcessFile& process, int first, std::vector<PlottedColumn>& columns) {
  const int point = int(std::min<qint64>(process.storedPoint(), std::numeric_limits<int>::max()));
  int appended = 0;
  bool failed = process.valuesPerRow() == 0 || !process.samplesReadable();
  bool stopped = false;
  if (!failed) {
    RowStream rows(process, first, point);
    RowBlock block;
    while (!(stopped = keepGoing_ && !keepGoing_()) && rows.next(block)) {
      for (int r = 0; r < block.rows; ++r) {
        const double x = process.sampleTime(block.firstRow + r);
        for (PlottedColumn& c : columns)
          if (c.column >= 0 && c.column < block.valuesPerRow) c.line.add(x, WordToFloat(block.bits(r, c.column)));
      }
      appended += block.rows;
    }
    failed = rows.failed() && appended == 0;
  }
  rowsRead_ += appended;
  if (failed) {
    // Nothing of this load is shown: the rows are read again once the file can be read.
    loaded_ = first;
    unreadableAt_ = point;
    return GraphLoadResult::FileUnreadable;
  }
  unreadableAt_ = -1;
  loaded_ = first + appended;
  if (stopped) return GraphLoadResult::Cancelled;
  // Rows the file does not hold yet are asked for again when the process grows.
  return loaded_ < point ? GraphLoadResult::FileShort : GraphLoadResult::Loaded;
}

}  // namespace dalvo
