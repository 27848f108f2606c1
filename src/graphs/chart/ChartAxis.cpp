// A user's range on an axis; the value <-> pixel mapping is PixelMapping's.
#include "graphs/chart/ChartAxis.h"

namespace dalvo::chart {

void ChartAxis::setRange(double min, double max) {
  minimum = min;
  maximum = max;
  automatic = false;
}

}  // namespace dalvo::chart
