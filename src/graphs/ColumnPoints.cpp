#include "graphs/ColumnPoints.h"

#include <algorithm>

#include "store/ProcessStore.h"

namespace dalvo {

int AppendColumnPoints(chart::ChartSeries& series, const ColumnSource& source, int first, int last,
                       const UnitSettings& units) {
  last = static_cast<int>(std::min<qint64>(last, source.file->rowsOnDisk()));
  bool gapOpen = false;
  bool lineStarted = false;
  double lastValue = 0;
  for (int i = first; i < last; ++i) {
    const double x = source.start + i * source.period;
    const float raw = source.file->value(i, source.valueIndex);
    if (IsSpecialValue(raw)) {
      gapOpen = true;
      if (lineStarted) series.addNullPoint(x, lastValue);
      continue;
    }
    const double v = ToDisplayUnit(source.type, raw, units);
    lastValue = v;
    if (gapOpen) {
      gapOpen = false;
      series.addNullPoint(x, v);
    }
    series.addPoint(x, v);
    lineStarted = true;
  }
  return std::max(0, last - first);
}

}  // namespace dalvo
