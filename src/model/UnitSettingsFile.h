// Reading the display-unit choices from the units file (section Dimensions).
#pragma once
#include <QString>

#include "model/Measurement.h"

namespace dalvo {

// Exact, case-sensitive comparisons; missing keys take the file's documented defaults
// (Temperature "C", AirPressure "mmHg", Length "mm", Inclination "Degree").
UnitSettings ReadUnitSettings(const QString& dimensionsFile);

}  // namespace dalvo
