// The fixed factors between display units and the conversion of stored values.
#include "model/UnitConversion.h"

namespace dalvo {
namespace {

// The unit each setting means, with every unknown setting mapped where the display rules put it.
enum class Unit { Celsius, Fahrenheit, Pascal, Hectopascal, Kilopascal, MillimetreHg, Millimetre, Inch, Degree, ArcMinute };

Unit unitOf(UnitFamily family, int setting) {
  switch (family) {
    case UnitFamily::Temperature: return setting == 2 ? Unit::Fahrenheit : Unit::Celsius;
    case UnitFamily::Length: return setting == 2 ? Unit::Inch : Unit::Millimetre;
    case UnitFamily::Angle: return setting == 1 || setting == 3 ? Unit::Degree : Unit::ArcMinute;
    case UnitFamily::Pressure:
      switch (setting) {
        case 2:
        case 3: return Unit::Hectopascal;  // hPa and mbar are the same number
        case 4: return Unit::Kilopascal;
        case 5: return Unit::MillimetreHg;
        default: return Unit::Pascal;
      }
  }
  return Unit::Celsius;
}

// Factors between the pressure units, in the order Pa, hPa/mbar, kPa, mmHg (row from, column to).
constexpr double kPressureFactors[4][4] = {
    {1, 0.01, 0.001, 0.007501875},
    {100, 1, 0.1, 0.7501875},
    {1000, 10, 1, 7.501875},
    {133.32267, 1.3332267, 0.13332267, 1},
};

int pressureIndex(Unit u) {
  switch (u) {
    case Unit::Hectopascal: return 1;
    case Unit::Kilopascal: return 2;
    case Unit::MillimetreHg: return 3;
    default: return 0;
  }
}

// The unit a stored value of the family is in.
constexpr int storedSetting(UnitFamily family) { return family == UnitFamily::Angle ? 2 : 1; }

}  // namespace

UnitConversion UnitConversion::between(UnitFamily family, int from, int to) {
  const Unit source = unitOf(family, from);
  const Unit target = unitOf(family, to);
  if (source == target) return {};
  switch (family) {
    case UnitFamily::Temperature: return {target == Unit::Fahrenheit ? Kind::ToFahrenheit : Kind::ToCelsius, 1};
    case UnitFamily::Length: return {Kind::Scale, target == Unit::Inch ? 0.03937 : 25.4};
    case UnitFamily::Angle: return {Kind::Scale, target == Unit::Degree ? 0.016666666667 : 60};
    case UnitFamily::Pressure: return {Kind::Scale, kPressureFactors[pressureIndex(source)][pressureIndex(target)]};
  }
  return {};
}

UnitConversion UnitConversion::toDisplay(SensorTypeCode code, const UnitSettings& settings) {
  const std::optional<UnitFamily> family = UnitFamilyOf(code);
  if (!family) return {};
  return between(*family, storedSetting(*family), UnitSettingOf(settings, *family));
}

UnitConversion UnitConversion::fromDisplay(SensorTypeCode code, const UnitSettings& settings) {
  const std::optional<UnitFamily> family = UnitFamilyOf(code);
  if (!family) return {};
  return between(*family, UnitSettingOf(settings, *family), storedSetting(*family));
}

double ConvertUnit(UnitFamily family, int from, int to, double value) { return UnitConversion::between(family, from, to)(value); }

double ConvertSpan(UnitFamily family, int from, int to, double span) {
  return ConvertUnit(family, from, to, span) - ConvertUnit(family, from, to, 0);
}

double ToDisplayUnit(SensorTypeCode code, double storedValue, const UnitSettings& settings) {
  return UnitConversion::toDisplay(code, settings)(storedValue);
}

double FromDisplayUnit(SensorTypeCode code, double displayValue, const UnitSettings& settings) {
  return UnitConversion::fromDisplay(code, settings)(displayValue);
}

bool HasDisplayConversion(SensorTypeCode code, const UnitSettings& settings) {
  return !UnitConversion::toDisplay(code, settings).identity();
}

}  // namespace dalvo
