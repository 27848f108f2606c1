// Cell texts of stored sample values: converted to the display unit and printed with the number
// of decimals the type and unit call for, or as degrees, minutes and seconds.
#include "model/Measurement.h"
#include "model/NumberFormat.h"
#include "model/SensorCodeSet.h"

#include <cmath>

namespace dalvo {
namespace {

QString whole(float value) { return formatFixed(value, 0); }

// Computed in single precision with truncation, as the instrument's own display does; the added
// half tenth of a second makes the truncated tenths come out rounded.
QString degreesMinutesSeconds(float arcMinutes) {
  float m = arcMinutes;
  QString text;
  if (m < 0) {
    text = QStringLiteral("-");
    m = -m;
  }
  m = m + float(0.0008333333333333334);
  const float degrees = std::trunc(m * float(0.016666666666666666));
  m = m - degrees * 60.0f;
  const float minutes = std::trunc(m);
  const float s = (m - minutes) * 60.0f;
  const float seconds = std::trunc(s);
  const float tenths = std::trunc((s - seconds) * 10.0f);
  text += whole(degrees) + QStringLiteral("° ") + whole(minutes) + QStringLiteral("' ") + whole(seconds) +
          QLatin1Char('.') + whole(tenths) + QLatin1Char('"');
  return text;
}

// Fewer decimals for larger values; every negative value keeps three.
int decimalsByMagnitude(double v) {
  if (v < 100) return 3;
  if (v < 1000) return 2;
  if (v < 10000) return 1;
  return 0;
}

int pressureDecimals(int setting) {
  switch (setting) {
    case 2:
    case 3: return 2;
    case 4: return 3;
    case 5: return 1;
    default: return 0;
  }
}

constexpr CodeSet kThermalResistance{14, 15};
constexpr CodeSet kHumidity{19, {64, 71}, 137};

}  // namespace

QString FormatValue(SensorTypeCode code, float storedValue, const UnitSettings& settings) {
  const double v = ToDisplayUnit(code, storedValue, settings);
  if (IsAngleType(code)) {
    switch (settings.angle) {
      case 1: return formatFixed(v, 4);
      case 2: return formatFixed(v, 2);
      case 3: return degreesMinutesSeconds(storedValue);
      default: return formatFixed(v, decimalsByMagnitude(v));
    }
  }
  if (IsTemperatureType(code) || kThermalResistance.contains(code)) return formatFixed(v, 2);
  if (kHumidity.contains(code)) return formatFixed(v, 1);
  if (IsBarometricType(code)) return formatFixed(v, pressureDecimals(settings.pressure));
  return formatFixed(v, decimalsByMagnitude(v));
}

}  // namespace dalvo
