#include "graphs/ValueAxisFit.h"

namespace dalvo {

AxisRange FitValueAxis(double lo, double hi, const ValueScale& scale) {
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

}  // namespace dalvo
