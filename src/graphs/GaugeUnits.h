// The unit a graph's scale values are expressed in, and their conversion when the user picks
// another display unit while the graph is open (the samples are then reloaded in the new unit).
#pragma once
#include <optional>

#include "model/Measurement.h"

namespace dalvo {

// The values of a single-column graph that are held in the display unit.
struct ScaleValues {
  double minRange = 0;
  double scaleMin = 0;
  double scaleMax = 0;
  double lowerBound = 0;
  double upperBound = 0;
};

class GaugeUnits {
 public:
  explicit GaugeUnits(SensorTypeCode type) : family_(UnitFamilyOf(type)) {}

  // Remembers the current setting of the type's family (nothing for types shown as stored).
  void save(const UnitSettings& settings);
  // False when the type has no unit family or its setting did not change; otherwise converts
  // the values from the remembered unit to the current one, remembers it and returns true.
  bool checkChange(const UnitSettings& settings, ScaleValues& values);

 private:
  std::optional<UnitFamily> family_;
  int saved_ = 0;
};

}  // namespace dalvo
