// Limits and scale ends convert as values, the minimal range as a span (a temperature span of
// 2 degC is 3.6 degF, not 35.6).
#include "graphs/GaugeUnits.h"

namespace dalvo {

void GaugeUnits::save(const UnitSettings& settings) {
  if (family_) saved_ = UnitSettingOf(settings, *family_);
}

bool GaugeUnits::checkChange(const UnitSettings& settings, ScaleValues& v) {
  if (!family_) return false;
  const int current = UnitSettingOf(settings, *family_);
  if (current == saved_) return false;
  v.minRange = ConvertSpan(*family_, saved_, current, v.minRange);
  for (double* value : {&v.scaleMin, &v.scaleMax, &v.lowerBound, &v.upperBound})
    *value = ConvertUnit(*family_, saved_, current, *value);
  saved_ = current;
  return true;
}

}  // namespace dalvo
