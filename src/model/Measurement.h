// The sensor type vocabulary: what a type code measures, in which unit it is stored and shown,
// how its values convert and print, special sample values, sampling periods and channel names.
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "model/ProcessLayout.h"

namespace dalvo {

using SensorTypeCode = std::uint8_t;
using PeriodCode = std::uint8_t;

struct TextContext;

// Display-unit choices. Stored values are always degC, Pa, mm and arc minutes.
struct UnitSettings {
  std::uint8_t temperature = 1;  // 1 degC, 2 degF
  std::uint8_t pressure = 1;     // 1 Pa, 2 hPa, 3 mbar, 4 kPa, 5 mmHg (barometric types 128..135)
  std::uint8_t length = 1;       // 1 mm, 2 inch (types 39..43)
  std::uint8_t angle = 1;        // 1 degrees, 2 arc minutes, 3 degrees-minutes-seconds (57..59)
};

bool IsDisplayableType(SensorTypeCode code);
bool IsTemperatureType(SensorTypeCode code);
bool IsLengthType(SensorTypeCode code);
bool IsAngleType(SensorTypeCode code);
bool IsBarometricType(SensorTypeCode code);

// Texts of a type in the language (and, for units, the display units) of `text`.
QString QuantityName(SensorTypeCode code, const TextContext& text);
QString UnitName(SensorTypeCode code, const TextContext& text);
// "Quantity, unit": a sensor column's second caption line.
QString QuantityAndUnit(SensorTypeCode code, const TextContext& text);
// "Quantity: nominal range" of a displayable type, as the settings dialogs list a sensor; "-" for
// a type that is not shown.
QString TypeAndRangeText(SensorTypeCode code, const TextContext& text);

struct NominalRangeInfo {
  float min = -1000;
  float max = 1000;
  QString text;
};
NominalRangeInfo NominalRange(SensorTypeCode code, const UnitSettings& settings);

double MinScaleSpan(SensorTypeCode code, const UnitSettings& settings);
double ToDisplayUnit(SensorTypeCode code, double storedValue, const UnitSettings& settings);
// The inverse: a value typed in the display unit back into the unit the samples hold.
double FromDisplayUnit(SensorTypeCode code, double displayValue, const UnitSettings& settings);
// True when `settings` show the type in a unit other than the stored one.
bool HasDisplayConversion(SensorTypeCode code, const UnitSettings& settings);

// Fixed factors between display units, for values already held in display units (limits,
// graph scales) when a unit setting changes.
enum class UnitFamily { Temperature, Pressure, Length, Angle };
// Converts `value` from unit setting `from` to `to` of the family (same numbering as
// UnitSettings). For the angle family, degrees-minutes-seconds (3) counts as degrees.
double ConvertUnit(UnitFamily family, int from, int to, double value);
// A difference of two values: temperature spans convert as f(span) - f(0).
double ConvertSpan(UnitFamily family, int from, int to, double span);
// The family whose setting decides how a type is shown; none for types shown as stored.
std::optional<UnitFamily> UnitFamilyOf(SensorTypeCode code);
// The setting of `family` in `settings` (the field of UnitSettings for that family).
int UnitSettingOf(const UnitSettings& settings, UnitFamily family);

QString FormatValue(SensorTypeCode code, float storedValue, const UnitSettings& settings);

// 0 normal, 1 sensor error, 2 no value.
int ClassifyValue(std::uint32_t bits);
bool IsSpecialValue(float value);

double PeriodToDays(PeriodCode code);
QString PeriodText(PeriodCode code);
double ParsePeriodText(const QString& text);
double AddPeriod(PeriodCode code, double t);

// Channel names. `adapter` is the stored adapter byte (hex digits = displayed number),
// `sensor` 0..7. ColumnCaption carries the user's name of the sensor from `text`'s names.
QString ColumnCaption(std::uint8_t adapter, int sensor, const TextContext& text);
// The key of a sensor's name in the names file: A<adapter>D<sensor>, the adapter padded as in
// captions (0A ... 0F).
QString SensorNameKey(std::uint8_t adapter, int sensor);
QString ColumnKey(std::uint8_t adapter, int sensor);
std::uint8_t AdapterNumberToCode(int n);
// Type code of sensor s of adapter n (decimal number as displayed) in `layout`; 255 if absent.
SensorTypeCode SensorTypeOf(const ProcessLayout& layout, int n, int sensor);

}  // namespace dalvo
