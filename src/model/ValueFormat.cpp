// Cell texts of stored sample values: converted to the display unit and printed with the number
// of decimals the type and unit call for, or as degrees, minutes and seconds.
#include "model/ValueTextFormat.h"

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

// The decimals values of the type are printed with in the display unit, when they do not
// depend on the value.
int fixedDecimals(SensorTypeCode code, const UnitSettings& settings, int byMagnitudeRule, int dmsRule) {
  if (IsAngleType(code)) {
    switch (settings.angle) {
      case 1: return 4;
      case 2: return 2;
      case 3: return dmsRule;
      default: return byMagnitudeRule;
    }
  }
  if (IsTemperatureType(code) || kThermalResistance.contains(code)) return 2;
  if (kHumidity.contains(code)) return 1;
  if (IsBarometricType(code)) return pressureDecimals(settings.pressure);
  return byMagnitudeRule;
}

}  // namespace

ValueTextFormat::ValueTextFormat(SensorTypeCode code, const UnitSettings& settings)
    : toDisplay_(UnitConversion::toDisplay(code, settings)),
      decimals_(fixedDecimals(code, settings, kByMagnitude, kDegreesMinutesSeconds)) {}

int ValueTextFormat::decimalsOf(double displayValue) const {
  return decimals_ == kByMagnitude ? decimalsByMagnitude(displayValue) : decimals_;
}

QString ValueTextFormat::text(float storedValue) const {
  if (decimals_ == kDegreesMinutesSeconds) return degreesMinutesSeconds(storedValue);
  const double v = toDisplay_(storedValue);
  return formatFixed(v, decimalsOf(v));
}

void ValueTextFormat::append(QByteArray& out, float storedValue) const {
  if (decimals_ == kDegreesMinutesSeconds) {
    out += degreesMinutesSeconds(storedValue).toUtf8();
    return;
  }
  const double v = toDisplay_(storedValue);
  appendFixed(out, v, decimalsOf(v));
}

QString FormatValue(SensorTypeCode code, float storedValue, const UnitSettings& settings) {
  return ValueTextFormat(code, settings).text(storedValue);
}

}  // namespace dalvo
