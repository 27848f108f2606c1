// The one mapping between an axis's values and screen pixels, which the axes, the line and the
// marks all place their pixels by: linear from the axis's minimum at its start pixel to its
// maximum at its end pixel (a vertical axis starts at the plot's bottom).
#pragma once
#include <cmath>

namespace dalvo::chart {

class PixelMapping {
 public:
  PixelMapping(double minimum, double maximum, double startPixel, double endPixel)
      : minimum_(minimum), maximum_(maximum), start_(startPixel), end_(endPixel) {
    const double span = maximum - minimum;
    flat_ = span == 0;
    scale_ = flat_ ? 0 : (endPixel - startPixel) / span;
  }

  // An axis whose minimum equals its maximum: every value lies in the middle.
  bool flat() const { return flat_; }
  // Unrounded. A loop over values pays the scale's division once, here.
  double pixel(double value) const { return flat_ ? (start_ + end_) / 2 : start_ + (value - minimum_) * scale_; }
  // The whole pixel a value is drawn at: rounded half away from zero.
  double roundedPixel(double value) const { return std::round(pixel(value)); }
  // As roundedPixel, as an int for pixel arithmetic, and held within ±kFarPixel: far-off values
  // stay out of sight and sums of two stay ints (NaN goes to -kFarPixel).
  int wholePixel(double value) const { return clampedWhole(pixel(value)); }
  double value(double pixel) const {
    const double length = end_ - start_;
    if (length == 0) return minimum_;
    return minimum_ + (pixel - start_) / length * (maximum_ - minimum_);
  }

  static constexpr double kFarPixel = double(1 << 28);
  static int clampedWhole(double p) {
    if (!(p > -kFarPixel)) return -static_cast<int>(kFarPixel);
    if (p > kFarPixel) return static_cast<int>(kFarPixel);
    return p >= 0 ? static_cast<int>(p + 0.5) : -static_cast<int>(0.5 - p);
  }

 private:
  double minimum_, maximum_, start_, end_;
  double scale_;
  bool flat_;
};

}  // namespace dalvo::chart
