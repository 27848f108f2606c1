// Linear mapping between axis values and pixels; a vertical axis grows upwards.
#include "graphs/chart/ChartAxis.h"

namespace dalvo::chart {

void ChartAxis::setRange(double min, double max) {
  minimum = min;
  maximum = max;
  automatic = false;
}

double ChartAxis::valueToPixel(double value) const {
  const double span = maximum - minimum;
  if (span == 0) return (start_ + end_) / 2;
  return start_ + (value - minimum) / span * (end_ - start_);
}

double ChartAxis::pixelToValue(double pixel) const {
  const double length = end_ - start_;
  if (length == 0) return minimum;
  return minimum + (pixel - start_) / length * (maximum - minimum);
}

}  // namespace dalvo::chart
