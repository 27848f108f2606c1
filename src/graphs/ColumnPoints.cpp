/*
 * Feeds a range of stored samples, one by one, to a line appender that builds the series.
 */
#include "graphs/ColumnPoints.h"

#include <algorithm>

#include "graphs/ValueLine.h"
#include "store/ProcessStore.h"

namespace dalvo {

int AppendColumnPoints(chart::ChartSeries& series, const ColumnSource& source, int first, int last,
                       const UnitSettings& units) {
  last = static_cast<int>(std::min<qint64>(last, source.file->rowsOnDisk()));
  ValueLineAppender line(series, source.type, units);
  for (int i = first; i < last; ++i) line.add(source.start + i * source.period, source.file->value(i, source.valueIndex));
  // A start beyond the clipped end counts as 0: first 10 with 4 rows gives -6, hence 0.
  return std::max(0, last - first);
}

}  // namespace dalvo
