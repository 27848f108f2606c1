// Sample loading shared by the graph windows: a block of rows at a time, a column of it at a
// time into each plotted line.
#include "graphs/SampleLoading.h"

#include <algorithm>
#include <limits>

#include "graphs/ColumnTranspose.h"
#include "store/RowStream.h"

namespace dalvo {

std::optional<int> SampleLoading::firstPending(ProcessFile& process, bool reloadAll) {
  // A pair replaced by another program (downloaded again, imported over) is loaded anew.
  const bool replaced = process.refreshPoint() == ProcessFile::Refreshed::Replaced;
  const int point = int(std::min<qint64>(process.storedPoint(), std::numeric_limits<int>::max()));
  if (reloadAll || replaced) return 0;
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
    const SampleTimes times{process.start(), process.period()};
    // A whole load knows how long the lines get; a refresh's few rows grow them as they come.
    if (first == 0)
      for (PlottedColumn& c : columns) c.line.reserve(std::size_t(std::max<qint64>(0, rows.end() - rows.position())));
    std::vector<int> plotted;
    for (const PlottedColumn& c : columns) plotted.push_back(c.column >= 0 && c.column < process.valuesPerRow() ? c.column : -1);
    // Each block's plotted columns are written straight into their lines' room.
    std::vector<float*> rooms(plotted.size());
    RowBlock block;
    while (!(stopped = keepGoing_ && !keepGoing_()) && rows.next(block)) {
      for (std::size_t i = 0; i < plotted.size(); ++i)
        if (plotted[i] >= 0) rooms[i] = columns[i].line.room(block.rows).data();
      transposeColumns(block.words, std::size_t(block.valuesPerRow), std::size_t(block.rows), plotted, rooms);
      for (std::size_t i = 0; i < plotted.size(); ++i)
        if (plotted[i] >= 0) columns[i].line.addRoom(times, block.firstRow);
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
