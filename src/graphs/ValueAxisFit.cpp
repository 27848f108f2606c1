// Fitting the value axis, and the fallback when the scale's limits leave nothing to draw.
#include "graphs/ValueAxisFit.h"

#include <cmath>
#include <limits>

namespace dalvo {

namespace {

AxisRange clippedFit(double lo, double hi, const ValueScale& scale) {
  auto clip = [&](double v) {
    if (v < scale.scaleMin) v = scale.scaleMin;
    if (v > scale.scaleMax) v = scale.scaleMax;
    return v;
  };
  lo = clip(lo);
  hi = clip(hi);
  if (hi - lo < scale.minRange) {
    const double shortfall = scale.minRange - (hi - lo);
    lo -= shortfall / 2;
    hi += shortfall / 2;
  }
  const double margin = (hi - lo) * 0.02;
  return {lo - margin, hi + margin};
}

bool drawable(const AxisRange& r) { return std::isfinite(r.lo) && std::isfinite(r.hi) && r.hi > r.lo; }

}  // namespace

AxisRange FitValueAxis(double lo, double hi, const ValueScale& scale) {
  const AxisRange fitted = clippedFit(lo, hi, scale);
  if (drawable(fitted)) return fitted;
  constexpr double kUnlimited = std::numeric_limits<double>::infinity();
  AxisRange ofValues = clippedFit(lo, hi, {scale.minRange, -kUnlimited, kUnlimited});
  if (!drawable(ofValues)) return fitted;  // the values themselves give no span
  ofValues.scaleIgnored = true;
  return ofValues;
}

}  // namespace dalvo
